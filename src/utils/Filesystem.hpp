// File-system helpers of the command-line solvers: finding programs on the executable search
// path and copying files.
#ifndef TESSAL_UTILS_FILESYSTEM_HPP
#define TESSAL_UTILS_FILESYSTEM_HPP

#include <string>

namespace tessal {
namespace utils {

/// Static operations only; never instantiated.
class Filesystem
{
public:
    Filesystem() = delete;

    /// The path under which `name` is started as a program, following the rule of `which`: a
    /// name that contains a slash is taken as a path; any other name is looked for in each
    /// directory of PATH in order, skipping empty and relative entries (they would make the
    /// result depend on the working directory). The first regular file that the process may
    /// execute wins. The empty text when there is none, for an empty name, or without PATH.
    static std::string findProgram(const std::string& name);

    /// True when `findProgram(name)` finds a program.
    static bool programExists(const std::string& name);

    /// `name` itself when `programExists(name)`.
    /// \throws std::invalid_argument "tessal::utils::Filesystem::validateAvailability: could not
    ///         find path to executable: '<name>'" otherwise
    static std::string validateProgramAvailability(const std::string& name);

    /// Copies the file `from` to `to`, replacing `to`. The copy is made in-process into a
    /// temporary file beside `to`, which is renamed over it once complete, so `to` is either the
    /// old file or the whole copy. Equal texts do nothing (the file system is not looked at).
    /// O(size of the file).
    /// \throws std::runtime_error "tessal::utils::Filesystem::copy: copying with command: 'cp
    ///         <from> <to>' failed" when `from` cannot be read or `to` cannot be written (the
    ///         reason is logged with priority 3)
    static void copy(const std::string& from, const std::string& to);
};

} // namespace utils
} // namespace tessal

#endif
