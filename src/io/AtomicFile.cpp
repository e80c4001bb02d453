// Replacing a file through a temporary file and a rename.
#include <tessal/io/AtomicFile.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tessal {
namespace io {

namespace {

/// The longest part of the target's name that goes into the temporary name, so that the latter
/// stays within the usual 255-byte limit of a name.
constexpr size_t kMaxNamePart = 200;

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

/// The permissions that the replacement gets: those of the file it replaces, or those that a file
/// newly created by the process would get.
mode_t replacementMode(const std::string& target)
{
    struct stat info;
    if(::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        return info.st_mode & 07777;
    return 0666 & ~currentUmask();
}

} // namespace

AtomicFile::AtomicFile(std::string target, std::string context)
    : mTarget(std::move(target)), mContext(std::move(context))
{
    const size_t slash = mTarget.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string() : mTarget.substr(0, slash + 1);
    const std::string name = mTarget.substr(directory.size()).substr(0, kMaxNamePart);
    std::vector<char> pattern;
    const std::string text = directory + "." + name + ".tmp-XXXXXX";
    pattern.assign(text.begin(), text.end());
    pattern.push_back('\0');

    mDescriptor = ::mkstemp(pattern.data());
    if(mDescriptor < 0)
    {
        const int error = errno;
        throw std::runtime_error(mContext + ": cannot create a temporary file beside '" + mTarget +
                                 "': " + std::strerror(error));
    }
    mTemporary = pattern.data();
    if(::fchmod(mDescriptor, replacementMode(mTarget)) != 0)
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

void AtomicFile::write(const char* data, size_t size)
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
        size -= static_cast<size_t>(written);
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
    if(std::rename(mTemporary.c_str(), mTarget.c_str()) != 0)
        fail("cannot replace", errno);
    mCommitted = true;
}

void AtomicFile::replace(const std::string& target, const std::string& content, const std::string& context)
{
    AtomicFile file(target, context);
    file.write(content);
    file.commit();
}

} // namespace io
} // namespace tessal
