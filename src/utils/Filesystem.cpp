// Program look-up on PATH and in-process file copies through filekit::AtomicFile.
#include <tessal/utils/Filesystem.hpp>

#include <tessal/Log.hpp>
#include <filekit/AtomicFile.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace tessal {
namespace utils {

namespace {

/// A regular file (after following links) that the process's effective ids may execute.
bool isExecutableFile(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) == 0;
}

/// Closes a file descriptor when it goes out of scope.
struct Descriptor
{
    int fd;
    ~Descriptor()
    {
        if(fd >= 0)
            ::close(fd);
    }
};

/// Copies `from` into a temporary file beside `to` and renames it over `to`.
/// \throws std::runtime_error naming the reason when a step fails; `to` is then as it was
void copyFile(const std::string& from, const std::string& to)
{
    Descriptor source{::open(from.c_str(), O_RDONLY | O_CLOEXEC)};
    if(source.fd < 0)
        throw std::runtime_error("cannot open '" + from + "': " + std::strerror(errno));
    filekit::AtomicFile target(to, "tessal::utils::Filesystem::copy");
    char buffer[1 << 16];
    for(;;)
    {
        const ssize_t count = ::read(source.fd, buffer, sizeof(buffer));
        if(count < 0 && errno == EINTR)
            continue;
        if(count < 0)
            throw std::runtime_error("cannot read '" + from + "': " + std::strerror(errno));
        if(count == 0)
            break;
        target.write(buffer, static_cast<size_t>(count));
    }
    target.commit();
}

} // namespace

std::string Filesystem::findProgram(const std::string& name)
{
    if(name.empty())
        return "";
    if(name.find('/') != std::string::npos)
        return isExecutableFile(name) ? name : "";
    const char* path = std::getenv("PATH");
    if(!path)
        return "";
    const std::string directories = path;
    size_t begin = 0;
    while(begin <= directories.size())
    {
        size_t end = directories.find(':', begin);
        if(end == std::string::npos)
            end = directories.size();
        std::string candidate = directories.substr(begin, end - begin);
        begin = end + 1;
        if(candidate.empty() || candidate[0] != '/')
            continue;
        if(candidate.back() != '/')
            candidate += '/';
        candidate += name;
        if(isExecutableFile(candidate))
            return candidate;
    }
    return "";
}

bool Filesystem::programExists(const std::string& name)
{
    return !findProgram(name).empty();
}

std::string Filesystem::validateProgramAvailability(const std::string& name)
{
    if(!programExists(name))
        throw std::invalid_argument("tessal::utils::Filesystem::validateAvailability: could not find path to executable: '" +
                                    name + "'");
    return name;
}

void Filesystem::copy(const std::string& from, const std::string& to)
{
    if(from == to)
        return;
    std::string reason;
    try
    {
        copyFile(from, to);
    }
    catch(const std::runtime_error& error)
    {
        reason = error.what();
    }
    if(!reason.empty())
    {
        const std::string failure = "tessal::utils::Filesystem::copy: copying with command: 'cp " + from + " " + to + "' failed";
        TESSAL_LOG_TEXT(Warning, failure + ": " + reason);
        throw std::runtime_error(failure);
    }
}

} // namespace utils
} // namespace tessal
