// Child processes through posix_spawn: argument vectors only, output read through pipes.
#include <vardek/util/Process.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/stat.h>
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

/// Reads both pipes until both are closed, so that neither child stream can block the child.
void drain(Fd& out, std::string* outText, Fd& err, std::string* errText)
{
    char buffer[65536];
    while(out.fd >= 0 || err.fd >= 0)
    {
        pollfd fds[2];
        // Closed pipes are left out of the poll set. When standard output goes to a file, out is
        // -1 from the start and only stderr is read.
        nfds_t count = 0;
        if(out.fd >= 0)
            fds[count++] = {out.fd, POLLIN, 0};
        if(err.fd >= 0)
            fds[count++] = {err.fd, POLLIN, 0};
        if(::poll(fds, count, -1) < 0)
        {
            if(errno == EINTR)
                continue;
            break;
        }
        for(nfds_t i = 0; i < count; ++i)
        {
            // POLLHUP can arrive without POLLIN once the writer is gone; the read below then
            // returns 0 and closes the pipe.
            if(!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            ssize_t n = ::read(fds[i].fd, buffer, sizeof(buffer));
            if(n < 0 && errno == EINTR)
                continue;
            // Slots shift when one pipe is closed, stderr then being in slot 0, so the stream is
            // matched by descriptor and not by index.
            Fd& fd = fds[i].fd == out.fd ? out : err;
            std::string* text = fds[i].fd == out.fd ? outText : errText;
            // End of file and read errors both close the pipe, which is what lets the outer loop
            // end.
            if(n <= 0)
                fd.reset();
            else if(text)
                text->append(buffer, static_cast<size_t>(n));
        }
    }
}

} // namespace

ProcessResult runProcess(const std::vector<std::string>& arguments, const ProcessOptions& options)
{
    if(arguments.empty())
        throw std::invalid_argument("vardek::util::runProcess: no program given");

    std::vector<char*> argv;
    // The pointers refer to the caller's strings, which must stay unchanged until the spawn
    // returns.
    for(const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // The argument vector has to end with a null pointer.
    argv.push_back(nullptr);

    FileActions files;
    posix_spawn_file_actions_addopen(&files.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    Fd outRead, outWrite, errRead, errWrite;
    if(options.stdoutFile.empty())
    {
        makePipe(outRead, outWrite);
        posix_spawn_file_actions_adddup2(&files.actions, outWrite.fd, STDOUT_FILENO);
    }
    else
    {
        posix_spawn_file_actions_addopen(&files.actions, STDOUT_FILENO, options.stdoutFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    if(options.captureStderr)
    {
        makePipe(errRead, errWrite);
        posix_spawn_file_actions_adddup2(&files.actions, errWrite.fd, STDERR_FILENO);
    }
    else
    {
        posix_spawn_file_actions_addopen(&files.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }

    pid_t pid = -1;
    // posix_spawnp returns its error number, which is why the message uses error and not errno.
    int error = ::posix_spawnp(&pid, argv[0], &files.actions, nullptr, argv.data(), environ);
    // The parent must drop its own write ends before draining: while one is open, the pipe never
    // reports end of file and drain would wait forever.
    outWrite.reset();
    errWrite.reset();
    if(error != 0)
        throw std::runtime_error("vardek::util::runProcess: cannot start '" + arguments[0] + "': " + std::strerror(error));

    ProcessResult result;
    // Draining comes before waitpid, because a child with a full pipe blocks and would never exit.
    drain(outRead, &result.output, errRead, &result.errorOutput);

    int status = 0;
    while(::waitpid(pid, &status, 0) < 0)
    {
        if(errno != EINTR)
            throw std::runtime_error(std::string("vardek::util::runProcess: waitpid failed: ") + std::strerror(errno));
    }
    // Exit code 3 gives 3; death by signal gives -1, which no exit status (0 to 255) can equal.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string findExecutable(const std::string& name)
{
    if(name.empty())
        return "";
    auto executable = [](const std::string& path) {
        struct stat info;
        // The regular-file test matters because directories usually carry the execute bit too.
        return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
    };
    if(name.find('/') != std::string::npos)
        return executable(name) ? name : "";
    const char* path = std::getenv("PATH");
    std::string directories = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t begin = 0;
    // The "<=" lets a trailing empty entry count: for "/bin:" the second round starts at 5, the
    // size, and yields an empty directory.
    while(begin <= directories.size())
    {
        size_t end = directories.find(':', begin);
        if(end == std::string::npos)
            end = directories.size();
        std::string directory = directories.substr(begin, end - begin);
        // An empty PATH entry stands for the current directory.
        if(directory.empty())
            directory = ".";
        std::string candidate = directory + "/" + name;
        if(executable(candidate))
            return candidate;
        begin = end + 1;
    }
    return "";
}

} // namespace util
} // namespace vardek
