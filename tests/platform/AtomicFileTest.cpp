// Replacing a file through a temporary file: permissions, links, targets that are no regular
// file, and failures that leave the old file.
#include "support/TestFiles.hpp"
#include "support/TestSupport.hpp"

#include <filekit/AtomicFile.hpp>

#include <boost/filesystem.hpp>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using filekit::AtomicFile;
using tessal::test::FileSizeLimit;
using tessal::test::readFile;
using tessal::test::TemporaryDirectory;
using tessal::test::thrownText;
using tessal::test::writeFile;

namespace {

// Follows links, so for a link this is the mode of the file it names. The mask drops the file type
// bits: 0100644 becomes 0644.
mode_t modeOf(const std::string& path)
{
    struct stat info;
    EXPECT_EQ(0, ::stat(path.c_str(), &info));
    return info.st_mode & 07777;
}

size_t entryCount(const std::string& directory)
{
    size_t count = 0;
    // Hidden entries are counted too, which matters because the temporary files start with a dot.
    for(auto it = boost::filesystem::directory_iterator(directory); it != boost::filesystem::directory_iterator(); ++it)
        ++count;
    return count;
}

} // namespace

TEST(AtomicFile, ReplacesTheFileAndKeepsItsPermissions)
{
    TemporaryDirectory directory;
    const std::string path = directory.file("file.txt");
    // The umask belongs to the whole process, so it is fixed here to make the expected mode
    // independent of the environment and put back afterwards. A new file then gets 0666 without
    // 022, which is 0644.
    const mode_t mask = ::umask(022);
    AtomicFile::replace(path, "first\n", "test");
    EXPECT_EQ("first\n", readFile(path));
    EXPECT_EQ(0644u, modeOf(path));

    ::chmod(path.c_str(), 0600);
    // Under this umask a new file would get 0644, so the 0600 found below can only come from the
    // file that was replaced.
    AtomicFile::replace(path, "second\n", "test");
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
        // The inner block ends without commit(), so the destructor has to drop the new text and
        // remove the temporary file.
        AtomicFile file(path, "test");
        file.write("new\n");
        EXPECT_EQ("old\n", readFile(path));
        EXPECT_EQ("new\n", readFile(file.temporary()));
        // The last six characters vary from run to run and are cut off before comparing. The
        // temporary file lies beside its target and so on the same file system, without which a
        // rename could not replace the target in one step.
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
        // Declared before the file, the limit is still in force when the file is destroyed, and it
        // is gone before the checks after the block.
        FileSizeLimit limit(1024);
        AtomicFile file(path, "test");
        error = thrownText<std::runtime_error>([&] { file.write(std::string(4096, 'x')); });
        // A failed write closes the file for good, so a caller that swallows the first error still
        // cannot commit half a text.
        EXPECT_EQ("test: '" + path + "' is closed already",
                  thrownText<std::runtime_error>([&] { file.commit(); }));
    }
    // The message names the target the caller asked for, not the temporary file.
    EXPECT_EQ("test: cannot write '" + path + "': File too large", error);
    EXPECT_EQ("old\n", readFile(path));
    EXPECT_EQ(1u, entryCount(directory.path()));
}

TEST(AtomicFile, TheTemporaryNameFitsALongTargetName)
{
    TemporaryDirectory directory;
    // The usual pattern adds 12 characters, a dot, ".tmp-" and six more, which would make 262 here
    // and pass the common limit of 255, so the target's name cannot go into the temporary name in
    // full.
    const std::string path = directory.file(std::string(250, 'n'));
    AtomicFile::replace(path, "long\n", "test");
    EXPECT_EQ("long\n", readFile(path));
}

TEST(AtomicFile, ALinkStaysAndTheFileItNamesIsReplaced)
{
    // An absolute link, a relative link into another directory, and a link to that link.
    TemporaryDirectory directory;
    boost::filesystem::create_directory(directory.file("data"));
    const std::string real = directory.file("data/graph.txt");
    writeFile(real, "old\n");
    ::chmod(real.c_str(), 0640);
    ASSERT_EQ(0, ::symlink(real.c_str(), directory.file("absolute").c_str()));
    ASSERT_EQ(0, ::symlink("data/graph.txt", directory.file("relative").c_str()));
    // Following this one takes two steps, from "chained" to "relative" and on to data/graph.txt.
    ASSERT_EQ(0, ::symlink("relative", directory.file("chained").c_str()));
    for(const char* link : {"absolute", "relative", "chained"})
    {
        const std::string path = directory.file(link);
        AtomicFile file(path, "test");
        // The temporary file is made next to the real file, not next to the link.
        EXPECT_EQ(directory.path() + "/data/.graph.txt.tmp-", file.temporary().substr(0, file.temporary().size() - 6));
        // Each round writes its own text, so what an earlier round left cannot pass for success.
        file.write(std::string("through ") + link + "\n");
        file.commit();
        EXPECT_TRUE(boost::filesystem::is_symlink(path)) << link;
        EXPECT_EQ(std::string("through ") + link + "\n", readFile(real)) << link;
        EXPECT_EQ(0640u, modeOf(real)) << link;
    }
    EXPECT_EQ(1u, entryCount(directory.file("data")));

    // A dangling link: the file it names is made.
    ASSERT_EQ(0, ::symlink("data/new.txt", directory.file("dangling").c_str()));
    AtomicFile::replace(directory.file("dangling"), "new\n", "test");
    EXPECT_EQ("new\n", readFile(directory.file("data/new.txt")));
    EXPECT_TRUE(boost::filesystem::is_symlink(directory.file("dangling")));

    // A link to itself never reaches a file, so following it must end in an error instead of going
    // round forever.
    ASSERT_EQ(0, ::symlink("loop", directory.file("loop").c_str()));
    EXPECT_EQ("test: cannot follow the links of '" + directory.file("loop") + "': Too many levels of symbolic links",
              thrownText<std::runtime_error>([&] { AtomicFile::replace(directory.file("loop"), "x", "test"); }));
}

TEST(AtomicFile, ATargetThatIsNoRegularFileIsRefusedAndStays)
{
    TemporaryDirectory directory;
    boost::filesystem::create_directory(directory.file("folder"));
    ASSERT_EQ(0, ::mkfifo(directory.file("fifo").c_str(), 0600));
    ASSERT_EQ(0, ::symlink("folder", directory.file("link-to-folder").c_str()));
    struct Case
    {
        std::string target;
        std::string reason;
    };
    // The reason describes what a link leads to, while the message keeps the path as the caller
    // gave it.
    const std::vector<Case> cases = {
        {directory.file("folder"), "not a regular file but a directory"},
        {directory.file("link-to-folder"), "not a regular file but a directory"},
        {directory.file("fifo"), "not a regular file but a FIFO"},
        {"/dev/full", "not a regular file but a character device"},
        {"/dev/null", "not a regular file but a character device"},
    };
    for(const Case& c : cases)
        EXPECT_EQ("test: cannot replace '" + c.target + "': " + c.reason,
                  thrownText<std::runtime_error>([&] { AtomicFile::replace(c.target, "x", "test"); }));
    EXPECT_TRUE(boost::filesystem::is_directory(directory.file("folder")));
    // The folder, the FIFO and the link; the devices lie outside this directory.
    EXPECT_EQ(3u, entryCount(directory.path()));
}
