// Replacing a file through a temporary file: permissions, and failures that leave the old file.
#include "IoTestElements.hpp"
#include "support/TestSupport.hpp"

#include <tessal/io/AtomicFile.hpp>

#include <boost/filesystem.hpp>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace tessal;
using namespace tessal::test;

namespace {

// Checks AtomicFile on real files: new content is written to a temporary file beside the target
// and takes its place on commit. The tests look at the target's content and mode and count the
// directory's entries, which shows up a temporary file left behind. A failing write is provoked by
// lowering the process's own file size limit for a while.
mode_t modeOf(const std::string& path)
{
    struct stat info;
    EXPECT_EQ(0, ::stat(path.c_str(), &info));
    return info.st_mode & 07777;
}

size_t entryCount(const std::string& directory)
{
    size_t count = 0;
    // A default-constructed iterator marks the end. Names with a leading dot are counted too,
    // which matters as the temporary file has one.
    for(auto it = boost::filesystem::directory_iterator(directory); it != boost::filesystem::directory_iterator(); ++it)
        ++count;
    return count;
}

/// Limits the size of files this process may write, so that writes beyond it fail (EFBIG).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &mSaved);
        // The default action of SIGXFSZ ends the process; ignored, the write fails with an error
        // that can be tested.
        mHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = mSaved;
        // Only the soft limit is lowered, so the destructor may raise it again without privileges.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &mSaved);
        std::signal(SIGXFSZ, mHandler);
    }

private:
    rlimit mSaved;
    void (*mHandler)(int);
};

} // namespace

TEST(AtomicFile, ReplacesTheFileAndKeepsItsPermissions)
{
    TemporaryDirectory directory;
    const std::string path = directory.file("file.txt");
    // A fixed mask makes the mode of a new file predictable: 0666 without 022 is 0644.
    const mode_t mask = ::umask(022);
    io::AtomicFile::replace(path, "first\n", "test");
    EXPECT_EQ("first\n", readFile(path));
    EXPECT_EQ(0644u, modeOf(path));

    ::chmod(path.c_str(), 0600);
    io::AtomicFile::replace(path, "second\n", "test");
    ::umask(mask);
    EXPECT_EQ("second\n", readFile(path));
    EXPECT_EQ(0600u, modeOf(path));
    EXPECT_EQ(1u, entryCount(directory.path()));
}

TEST(AtomicFile, NothingChangesUntilTheCommit)
{
    TemporaryDirectory directory;
    const std::string path = directory.file("file.txt");
    writeFile(path, "old\n");
    {
        io::AtomicFile file(path, "test");
        file.write("new\n");
        EXPECT_EQ("old\n", readFile(path));
        EXPECT_EQ("new\n", readFile(file.temporary()));
        // Six varying characters end the temporary name, so they are cut off before comparing.
        EXPECT_EQ(directory.path() + "/.file.txt.tmp-", file.temporary().substr(0, file.temporary().size() - 6));
    }
    EXPECT_EQ("old\n", readFile(path));
    EXPECT_EQ(1u, entryCount(directory.path()));
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndNoTemporary)
{
    TemporaryDirectory directory;
    const std::string path = directory.file("file.txt");
    writeFile(path, "old\n");
    std::string error;
    {
        // Declared before the file, the limit outlasts it and is lifted before the checks below.
        FileSizeLimit limit(1024);
        io::AtomicFile file(path, "test");
        error = thrownText<std::runtime_error>([&] { file.write(std::string(4096, 'x')); });
        EXPECT_EQ("test: '" + path + "' is closed already",
                  thrownText<std::runtime_error>([&] { file.commit(); }));
    }
    EXPECT_EQ("test: cannot write '" + path + "': File too large", error);
    EXPECT_EQ("old\n", readFile(path));
    EXPECT_EQ(1u, entryCount(directory.path()));
}

TEST(AtomicFile, TheTemporaryNameFitsALongTargetName)
{
    TemporaryDirectory directory;
    // 250 characters plus ".", ".tmp-" and six more would make 262, above the usual limit of 255
    // for a file name.
    const std::string path = directory.file(std::string(250, 'n'));
    io::AtomicFile::replace(path, "long\n", "test");
    EXPECT_EQ("long\n", readFile(path));
}
