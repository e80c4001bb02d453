// Starting external programs without a shell, and finding them on the search path.
#ifndef VARDEK_UTIL_PROCESS_HPP
#define VARDEK_UTIL_PROCESS_HPP

#include <string>
#include <vector>

namespace vardek {
namespace util {

struct ProcessOptions
{
    /// When not empty, standard output goes to this file (created or truncated, mode 0644)
    /// instead of being collected.
    std::string stdoutFile;
    /// Collect standard error in `ProcessResult::errorOutput`; otherwise it is discarded.
    bool captureStderr = true;
};

struct ProcessResult
{
    /// The exit status when the program exited, otherwise -1 (killed by a signal).
    int exitStatus = -1;
    std::string output;
    std::string errorOutput;

    bool succeeded() const { return exitStatus == 0; }
};

/// Runs `arguments[0]` (looked up on PATH when it holds no "/") with `arguments` as its argument
/// vector, standard input from /dev/null, and waits for it.
/// \throws std::invalid_argument when `arguments` is empty
/// \throws std::runtime_error when the program cannot be started (the text names it and why)
ProcessResult runProcess(const std::vector<std::string>& arguments,
                         const ProcessOptions& options = ProcessOptions());

/// The full path of the executable `name` found on PATH (or `name` itself when it holds a "/" and
/// is executable); the empty text when there is none.
std::string findExecutable(const std::string& name);

} // namespace util
} // namespace vardek

#endif
