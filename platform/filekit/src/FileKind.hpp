// Internal to filekit: how a file that is not a regular one is named in messages.
#ifndef FILEKIT_FILE_KIND_HPP
#define FILEKIT_FILE_KIND_HPP

#include <string>
#include <sys/stat.h>

namespace filekit {
namespace detail {

/// "not a regular file but a directory" (a FIFO, a character device, ...) for the file type of
/// `mode`.
inline std::string notRegular(mode_t mode)
{
    const char* kind = S_ISDIR(mode)    ? "a directory"
                       : S_ISFIFO(mode) ? "a FIFO"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                                        : "a special file";
    return std::string("not a regular file but ") + kind;
}

} // namespace detail
} // namespace filekit

#endif
