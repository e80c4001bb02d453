// A graph file opened for reading: regular files only, so that a directory, a FIFO or a device
// is refused at once instead of blocking a reader or feeding it without end.
#ifndef FILEKIT_INPUT_FILE_HPP
#define FILEKIT_INPUT_FILE_HPP

#include <cstddef>
#include <stdexcept>
#include <string>

namespace filekit {

/// Why a file could not be opened or read; the text is the reason alone (the system's, or "not
/// a regular file but a directory" and the like), for the reader to put into its own message.
class InputFileError : public std::runtime_error
{
public:
    InputFileError(const std::string& reason, int error) : std::runtime_error(reason), mError(error) {}

    /// The system's error number; 0 for a file that is not a regular one.
    int error() const { return mError; }

private:
    int mError;
};

/// One regular file open for reading; closed when the object goes.
class InputFile
{
public:
    /// Opens `path`. A FIFO is never waited on: it is opened without blocking, found not to be a
    /// regular file and closed again.
    /// \throws InputFileError when the file cannot be opened or is not a regular file
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    /// Reads up to `size` bytes into `buffer`; 0 at the end of the file.
    /// \throws InputFileError when the system fails to read
    std::size_t read(char* buffer, std::size_t size);

    /// The size of the file when it was opened, in bytes.
    std::size_t size() const { return mSize; }

private:
    int mDescriptor = -1;
    std::size_t mSize = 0;
};

} // namespace filekit

#endif
