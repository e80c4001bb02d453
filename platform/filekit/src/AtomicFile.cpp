// Replacing a file through a temporary file and a rename.
#include <filekit/AtomicFile.hpp>

#include "FileKind.hpp"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace filekit {

namespace {

/// The longest part of the target's name that goes into the temporary name, so that the latter
/// stays within the usual 255-byte limit of a name.
constexpr std::size_t kMaxNamePart = 200;
/// Links followed before giving up, as the system does for a path.
constexpr int kMaxLinks = 40;

/// The process's umask, read without changing it (other threads may be creating files).
mode_t currentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while(std::getline(status, line))
        if(line.compare(0, 6, "Umask:") == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    return 022;
}

std::string directoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

/// The file that replacing `target` must replace: `target` itself, or where its symbolic links
/// lead (a relative link is taken from the link's own directory). `error` is set, and the result
/// empty, when a link cannot be read or there are too many.
std::string followLinks(const std::string& target, int& error)
{
    std::string path = target;
    for(int links = 0;; ++links)
    {
        struct stat info;
        if(::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        if(links == kMaxLinks)
        {
            error = ELOOP;
            return std::string();
        }
        std::vector<char> buffer(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1);
        const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if(length < 0 || static_cast<std::size_t>(length) >= buffer.size())
        {
            error = length < 0 ? errno : ENAMETOOLONG;
            return std::string();
        }
        const std::string next(buffer.data(), static_cast<std::size_t>(length));
        path = next.compare(0, 1, "/") == 0 ? next : directoryOf(path).append(next);
    }
}

} // namespace

AtomicFile::AtomicFile(std::string target, std::string context)
    : mTarget(std::move(target)), mContext(std::move(context))
{
    int error = 0;
    mReplaced = followLinks(mTarget, error);
    if(mReplaced.empty())
        throw std::runtime_error(mContext + ": cannot follow the links of '" + mTarget + "': " + std::strerror(error));
    // Only a regular file is replaced: renaming over a directory fails late, and a device or a
    // FIFO would silently become a regular file.
    struct stat existing;
    const bool exists = ::stat(mReplaced.c_str(), &existing) == 0;
    if(exists && !S_ISREG(existing.st_mode))
        throw std::runtime_error(mContext + ": cannot replace '" + mTarget + "': " + detail::notRegular(existing.st_mode));

    const std::string directory = directoryOf(mReplaced);
    const std::string name = mReplaced.substr(directory.size()).substr(0, kMaxNamePart);
    const std::string text = directory + "." + name + ".tmp-XXXXXX";
    std::vector<char> pattern(text.begin(), text.end());
    pattern.push_back('\0');

    mDescriptor = ::mkstemp(pattern.data());
    if(mDescriptor < 0)
    {
        error = errno;
        throw std::runtime_error(mContext + ": cannot create a temporary file beside '" + mTarget +
                                 "': " + std::strerror(error));
    }
    mTemporary = pattern.data();
    const mode_t mode = exists ? (existing.st_mode & 07777) : (0666 & ~currentUmask());
    if(::fchmod(mDescriptor, mode) != 0)
        fail("cannot set the permissions of", errno);
}

AtomicFile::~AtomicFile()
{
    if(mDescriptor >= 0)
        ::close(mDescriptor);
    if(!mCommitted && !mTemporary.empty())
        ::unlink(mTemporary.c_str());
}

void AtomicFile::fail(const std::string& what, int error)
{
    if(mDescriptor >= 0)
        ::close(mDescriptor);
    mDescriptor = -1;
    ::unlink(mTemporary.c_str());
    mTemporary.clear();
    throw std::runtime_error(mContext + ": " + what + " '" + mTarget + "': " + std::strerror(error));
}

void AtomicFile::write(const char* data, std::size_t size)
{
    if(mDescriptor < 0)
        throw std::runtime_error(mContext + ": '" + mTarget + "' is closed already");
    while(size > 0)
    {
        const ssize_t written = ::write(mDescriptor, data, size);
        if(written < 0)
        {
            if(errno == EINTR)
                continue;
            fail("cannot write", errno);
        }
        if(written == 0)
            fail("cannot write", EIO);
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void AtomicFile::commit()
{
    if(mDescriptor < 0)
        throw std::runtime_error(mContext + ": '" + mTarget + "' is closed already");
    const int descriptor = mDescriptor;
    mDescriptor = -1;
    // A failing close can be the first report of a failed write (network file systems).
    if(::close(descriptor) != 0)
        fail("cannot write", errno);
    if(std::rename(mTemporary.c_str(), mReplaced.c_str()) != 0)
        fail("cannot replace", errno);
    mCommitted = true;
}

void AtomicFile::replace(const std::string& target, std::string_view content, const std::string& context)
{
    AtomicFile file(target, context);
    file.write(content);
    file.commit();
}

} // namespace filekit
