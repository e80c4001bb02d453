// A file that is replaced in full or not at all: the new content goes to a unique temporary file
// beside it, which is renamed over it once every write and the close have succeeded.
#ifndef TESSAL_IO_ATOMIC_FILE_HPP
#define TESSAL_IO_ATOMIC_FILE_HPP

#include <cstddef>
#include <string>

namespace tessal {
namespace io {

/// One replacement of one file. The temporary file is made with `mkstemp` in the target's
/// directory (so that the rename stays on one file system) and gets the permissions of the file it
/// replaces, or those of a new file under the process's umask. Until `commit` succeeds the target
/// is left as it was; a temporary file that is not committed is removed.
class AtomicFile
{
public:
    /// Creates the temporary file for `target`. `context` (the writer's qualified operation name)
    /// starts every error text.
    /// \throws std::runtime_error when the temporary file cannot be created (missing or
    ///         unwritable directory); the text names the target and the system's reason
    AtomicFile(std::string target, std::string context);
    /// Removes the temporary file unless `commit` has succeeded.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    /// Appends `size` bytes to the temporary file.
    /// \throws std::runtime_error when the system does not take all of them (a full disk) or the
    ///         file was committed already
    void write(const char* data, size_t size);
    /// Appends the text.
    /// \throws std::runtime_error as the other form
    void write(const std::string& text) { write(text.data(), text.size()); }

    /// Closes the temporary file and renames it over the target.
    /// \throws std::runtime_error when the close or the rename fails (the target is a directory,
    ///         say); the target is as it was then and the temporary file is removed
    void commit();

    const std::string& target() const { return mTarget; }
    /// The name of the temporary file (it no longer exists once committed).
    const std::string& temporary() const { return mTemporary; }

    /// Replaces `target` by a file that holds `content`.
    /// \throws std::runtime_error as the constructor, `write` and `commit`
    static void replace(const std::string& target, const std::string& content, const std::string& context);

private:
    [[noreturn]] void fail(const std::string& what, int error);

    std::string mTarget;
    std::string mContext;
    std::string mTemporary;
    int mDescriptor = -1;
    bool mCommitted = false;
};

} // namespace io
} // namespace tessal

#endif
