// Starting external programs without a shell, and finding them on the search path.
#ifndef VARDEK_UTIL_PROCESS_HPP
#define VARDEK_UTIL_PROCESS_HPP

#include <cstddef>
#include <cstdint>
#include <limits>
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
    /// When not negative, what the program writes on standard error is also written to this
    /// descriptor as it arrives (write errors are ignored).
    int passErrorOutputTo = -1;
    /// At most this many bytes of standard error, the last ones, are kept in
    /// `ProcessResult::errorOutput`.
    std::size_t errorOutputLimit = std::numeric_limits<std::size_t>::max();
};

struct ProcessResult
{
    /// The exit status when the program exited, otherwise -1 (ended by a signal).
    int exitStatus = -1;
    /// The signal that ended the program; 0 when it exited.
    int signal = 0;
    std::string output;
    /// Standard error, or its last `ProcessOptions::errorOutputLimit` bytes.
    std::string errorOutput;
    /// How many bytes the program wrote on standard error in all.
    std::uint64_t errorOutputSize = 0;

    bool succeeded() const { return exitStatus == 0; }
};

/// Runs `arguments[0]` (looked up on PATH when it holds no "/") with `arguments` as its argument
/// vector, standard input from /dev/null, and waits for it. The call returns when the program
/// itself has ended, with what it wrote until then: children that it left running in the
/// background and that still hold its output streams are not waited for (what they write later
/// is lost).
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
