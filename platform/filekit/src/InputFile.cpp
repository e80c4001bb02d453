// Opening regular files for reading.
#include <filekit/InputFile.hpp>

#include "FileKind.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace filekit {

InputFile::InputFile(const std::string& path)
{
    // A device is not even opened (opening one can have effects of its own). Opening without
    // blocking keeps a FIFO put in place meanwhile from waiting for a writer, and the type is
    // checked again on the descriptor itself.
    struct stat info;
    if(::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        throw InputFileError(detail::notRegular(info.st_mode), 0);
    mDescriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if(mDescriptor < 0)
    {
        const int error = errno;
        throw InputFileError(std::strerror(error), error);
    }
    if(::fstat(mDescriptor, &info) != 0)
    {
        const int error = errno;
        ::close(mDescriptor);
        throw InputFileError(std::strerror(error), error);
    }
    if(!S_ISREG(info.st_mode))
    {
        ::close(mDescriptor);
        throw InputFileError(detail::notRegular(info.st_mode), 0);
    }
    const int flags = ::fcntl(mDescriptor, F_GETFL);
    if(flags >= 0)
        ::fcntl(mDescriptor, F_SETFL, flags & ~O_NONBLOCK);
    mSize = static_cast<std::size_t>(info.st_size);
}

InputFile::~InputFile()
{
    ::close(mDescriptor);
}

std::size_t InputFile::read(char* buffer, std::size_t size)
{
    for(;;)
    {
        const ssize_t got = ::read(mDescriptor, buffer, size);
        if(got >= 0)
            return static_cast<std::size_t>(got);
        const int error = errno;
        if(error != EINTR)
            throw InputFileError(std::strerror(error), error);
    }
}

} // namespace filekit
