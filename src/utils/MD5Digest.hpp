// The MD5 digest of a file's contents as text, computed by the system's digest program; the key
// of the solvers' cache of known solutions.
#ifndef TESSAL_UTILS_MD5_DIGEST_HPP
#define TESSAL_UTILS_MD5_DIGEST_HPP

#include <string>

namespace tessal {
namespace utils {

/// Static operations only; never instantiated.
class MD5Digest
{
public:
    MD5Digest() = delete;

    /// The MD5 digest of the contents of `file` as 32 lower-case hexadecimal digits, computed by
    /// "/usr/bin/md5sum" (started with an argument vector, standard input from /dev/null; what it
    /// writes on standard error goes to the process's standard error). The empty text when the
    /// file does not exist, cannot be read or is no regular file (a directory, FIFO or device is
    /// not read). O(size of the file), plus starting one process.
    /// \throws std::runtime_error "tessal::utils::MD5Digest::md5sum: failed to retrieve md5sum
    ///         for <file>" when the digest program cannot be started
    static std::string md5Sum(const std::string& file);
};

} // namespace utils
} // namespace tessal

#endif
