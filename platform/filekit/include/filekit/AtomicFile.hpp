// A file that is replaced in full or not at all: the new content goes to a unique temporary file
// beside it, which is renamed over it once every write and the close have succeeded.
#ifndef FILEKIT_ATOMIC_FILE_HPP
#define FILEKIT_ATOMIC_FILE_HPP

#include <cstddef>
#include <string>
#include <string_view>

namespace filekit {

/// One replacement of one file. A target that is a symbolic link is followed (also through further
/// links) and the file it names is replaced; the link stays. The temporary file is made with
/// `mkstemp` in the directory of the file replaced (so that the rename stays on one file system),
/// under a name that fits wherever the target's name fits, and gets the permissions of the file it
/// replaces, or those of a new file under the process's umask. Until `commit` succeeds the target
/// is left as it was; a temporary file that is not committed is removed.
class AtomicFile
{
public:
    /// Creates the temporary file for `target`. `context` (the writer's qualified operation name)
    /// starts every error text.
    /// \throws std::runtime_error when the target exists but is not a regular file (a directory,
    ///         a device, a FIFO), when its links cannot be followed, or when the temporary file
    ///         cannot be created (missing or unwritable directory); the text names the target and
    ///         the reason
    AtomicFile(std::string target, std::string context);
    /// Removes the temporary file unless `commit` has succeeded.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    /// Appends `size` bytes to the temporary file.
    /// \throws std::runtime_error when the system does not take all of them (a full disk) or the
    ///         file was committed already; the temporary file is removed then
    void write(const char* data, std::size_t size);
    /// Appends the text.
    /// \throws std::runtime_error as the other form
    void write(std::string_view text) { write(text.data(), text.size()); }

    /// Closes the temporary file and renames it over the file replaced.
    /// \throws std::runtime_error when the close or the rename fails; the target is as it was
    ///         then and the temporary file is removed
    void commit();

    /// The name given to the constructor.
    const std::string& target() const { return mTarget; }
    /// The file that is replaced: the target, or the file its links lead to.
    const std::string& replaced() const { return mReplaced; }
    /// The name of the temporary file (it no longer exists once committed).
    const std::string& temporary() const { return mTemporary; }

    /// Replaces `target` by a file that holds `content`.
    /// \throws std::runtime_error as the constructor, `write` and `commit`
    static void replace(const std::string& target, std::string_view content, const std::string& context);

private:
    [[noreturn]] void fail(const std::string& what, int error);

    std::string mTarget;
    std::string mContext;
    std::string mReplaced;
    std::string mTemporary;
    int mDescriptor = -1;
    bool mCommitted = false;
};

} // namespace filekit

#endif
