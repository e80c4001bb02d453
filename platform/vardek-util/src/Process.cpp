// Child processes through posix_spawn: argument vectors only, output read through pipes until the
// program itself has ended.
#include <vardek/util/Process.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <limits>
#include <spawn.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// The child receives this environment, so it sees the same variables as the calling process.
extern char** environ;

namespace vardek {
namespace util {

namespace {

/// Closes a file descriptor when it goes out of scope.
struct Fd
{
    int fd = -1;
    ~Fd() { reset(); }
    void reset()
    {
        if(fd >= 0)
            ::close(fd);
        fd = -1;
    }
};

// Pairs init with destroy, so the action list is also released when makePipe or a failed start
// throws.
struct FileActions
{
    posix_spawn_file_actions_t actions;
    FileActions() { posix_spawn_file_actions_init(&actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
};

void makePipe(Fd& readEnd, Fd& writeEnd)
{
    int fds[2];
    // With O_CLOEXEC the child loses these descriptors when its program starts; only the copies
    // made by adddup2 stay open there.
    if(::pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("vardek::util::runProcess: pipe failed: ") + std::strerror(errno));
    readEnd.fd = fds[0];
    writeEnd.fd = fds[1];
}

/// Writes all of `data` to `fd`, ignoring failures: passed-on output is diagnostic.
void writeAll(int fd, const char* data, size_t size)
{
    while(size > 0)
    {
        const ssize_t written = ::write(fd, data, size);
        if(written < 0 && errno == EINTR)
            continue;
        if(written <= 0)
            return;
        data += written;
        size -= static_cast<size_t>(written);
    }
}

/// One output stream of the child, read through a pipe.
struct Stream
{
    Fd pipe;
    std::string* text = nullptr; ///< where what arrives is kept, or nullptr
    size_t limit = std::numeric_limits<size_t>::max(); ///< how much of its end is kept
    uint64_t* total = nullptr;   ///< counts what arrives, or nullptr
    int passOn = -1;             ///< where what arrives is also written, or -1

    void take(const char* data, size_t size)
    {
        if(total)
            *total += size;
        if(passOn >= 0)
            writeAll(passOn, data, size);
        if(!text)
            return;
        text->append(data, size);
        // Cut the front off only once as much again as is kept has piled up, so that keeping a
        // tail costs no more than appending.
        if(text->size() > limit && text->size() - limit >= std::max(limit, size_t(1) << 16))
            text->erase(0, text->size() - limit);
    }

    void finish()
    {
        pipe.reset();
        if(text && text->size() > limit)
            text->erase(0, text->size() - limit);
    }
};

/// A descriptor that becomes readable when the child `pid` has ended, or -1 where the system
/// offers none.
int processDescriptor(pid_t pid)
{
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

/// Reads the pipes until the child `pid` has ended and reaps it; returns its wait status. What is
/// in a pipe when the child has ended is read, then the pipe is closed: a background child of the
/// child that still holds it is not waited for.
int readUntilEnd(pid_t pid, Stream& out, Stream& err)
{
    Fd ended;
    ended.fd = processDescriptor(pid);
    char buffer[65536];
    int status = 0;
    bool reaped = false;
    Stream* streams[] = {&out, &err};
    while(out.pipe.fd >= 0 || err.pipe.fd >= 0)
    {
        pollfd fds[3];
        Stream* polled[3] = {nullptr, nullptr, nullptr};
        nfds_t count = 0;
        for(Stream* stream : streams)
            if(stream->pipe.fd >= 0)
            {
                polled[count] = stream;
                fds[count++] = {stream->pipe.fd, POLLIN, 0};
            }
        if(ended.fd >= 0)
            fds[count++] = {ended.fd, POLLIN, 0};
        // Without a process descriptor, look at the child every 50 ms.
        if(::poll(fds, count, ended.fd >= 0 ? -1 : 50) < 0)
        {
            if(errno == EINTR)
                continue;
            break;
        }
        for(nfds_t i = 0; i < count; ++i)
        {
            if(!polled[i] || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof(buffer));
            if(n < 0 && errno == EINTR)
                continue;
            if(n <= 0)
                polled[i]->finish();
            else
                polled[i]->take(buffer, static_cast<size_t>(n));
        }
        const bool childEnded = ended.fd >= 0 ? (fds[count - 1].revents & (POLLIN | POLLHUP)) != 0
                                              : (reaped = ::waitpid(pid, &status, WNOHANG) == pid);
        if(!childEnded)
            continue;
        // The child has ended: what it wrote is in the pipes now; take that much and no more.
        for(Stream* stream : streams)
        {
            int available = 0;
            if(stream->pipe.fd >= 0 && ::ioctl(stream->pipe.fd, FIONREAD, &available) == 0)
                while(available > 0)
                {
                    const ssize_t n = ::read(stream->pipe.fd, buffer,
                                             std::min(sizeof(buffer), static_cast<size_t>(available)));
                    if(n < 0 && errno == EINTR)
                        continue;
                    if(n <= 0)
                        break;
                    stream->take(buffer, static_cast<size_t>(n));
                    available -= static_cast<int>(n);
                }
            stream->finish();
        }
    }
    out.finish();
    err.finish();
    if(!reaped)
        while(::waitpid(pid, &status, 0) < 0)
        {
            if(errno != EINTR)
                throw std::runtime_error(std::string("vardek::util::runProcess: waitpid failed: ") + std::strerror(errno));
        }
    return status;
}

} // namespace

ProcessResult runProcess(const std::vector<std::string>& arguments, const ProcessOptions& options)
{
    if(arguments.empty())
        throw std::invalid_argument("vardek::util::runProcess: no program given");

    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for(const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    FileActions files;
    posix_spawn_file_actions_addopen(&files.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    ProcessResult result;
    Stream out, err;
    Fd outWrite, errWrite;
    if(options.stdoutFile.empty())
    {
        makePipe(out.pipe, outWrite);
        out.text = &result.output;
        posix_spawn_file_actions_adddup2(&files.actions, outWrite.fd, STDOUT_FILENO);
    }
    else
    {
        posix_spawn_file_actions_addopen(&files.actions, STDOUT_FILENO, options.stdoutFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    if(options.captureStderr)
    {
        makePipe(err.pipe, errWrite);
        err.text = &result.errorOutput;
        err.limit = options.errorOutputLimit;
        err.total = &result.errorOutputSize;
        err.passOn = options.passErrorOutputTo;
        posix_spawn_file_actions_adddup2(&files.actions, errWrite.fd, STDERR_FILENO);
    }
    else
    {
        posix_spawn_file_actions_addopen(&files.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }

    pid_t pid = -1;
    int error = ::posix_spawnp(&pid, argv[0], &files.actions, nullptr, argv.data(), environ);
    outWrite.reset();
    errWrite.reset();
    if(error != 0)
        throw std::runtime_error("vardek::util::runProcess: cannot start '" + arguments[0] + "': " + std::strerror(error));

    const int status = readUntilEnd(pid, out, err);
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return result;
}

std::string findExecutable(const std::string& name)
{
    if(name.empty())
        return "";
    auto executable = [](const std::string& path) {
        struct stat info;
        return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
    };
    if(name.find('/') != std::string::npos)
        return executable(name) ? name : "";
    const char* path = std::getenv("PATH");
    std::string directories = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t begin = 0;
    while(begin <= directories.size())
    {
        size_t end = directories.find(':', begin);
        if(end == std::string::npos)
            end = directories.size();
        std::string candidate = directories.substr(begin, end - begin);
        if(candidate.empty())
            candidate = ".";
        candidate.append("/").append(name);
        if(executable(candidate))
            return candidate;
        begin = end + 1;
    }
    return "";
}

} // namespace util
} // namespace vardek
