// Opening graph files for reading: regular files only, and never waiting on a FIFO.
#include "support/TestFiles.hpp"
#include "support/TestSupport.hpp"

#include <filekit/InputFile.hpp>

#include <boost/filesystem.hpp>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

using filekit::InputFile;
using filekit::InputFileError;
using tessal::test::TemporaryDirectory;

TEST(InputFile, ReadsARegularFileToItsEnd)
{
    TemporaryDirectory directory;
    const std::string path = directory.file("graph.txt");
    tessal::test::writeFile(path, "nodes:\nedges:\n");
    InputFile file(path);
    // Two lines of seven bytes each, line breaks included.
    EXPECT_EQ(14u, file.size());
    // Smaller than the file, so the 14 bytes take at least two reads, and the loop must join the
    // pieces.
    char buffer[8];
    std::string text;
    // A result of 0 means the end of the file. Each round appends just the bytes it got, so short
    // reads do no harm.
    while(const std::size_t got = file.read(buffer, sizeof buffer))
        text.append(buffer, got);
    EXPECT_EQ("nodes:\nedges:\n", text);
}

TEST(InputFile, RefusesWhatIsNoRegularFileWithoutWaiting)
{
    TemporaryDirectory directory;
    boost::filesystem::create_directory(directory.file("folder"));
    ASSERT_EQ(0, ::mkfifo(directory.file("fifo").c_str(), 0600)); // no writer: opening it would block
    // `error` is the errno value when the system refused the path, and 0 when the path exists but
    // is the wrong kind of file.
    struct Case
    {
        std::string path;
        std::string reason;
        int error;
    };
    // /dev/zero would never reach an end if it were read, and the FIFO would block a plain open.
    const std::vector<Case> cases = {
        {directory.file("missing"), "No such file or directory", ENOENT},
        {directory.file("folder"), "not a regular file but a directory", 0},
        {directory.file("fifo"), "not a regular file but a FIFO", 0},
        {"/dev/zero", "not a regular file but a character device", 0},
        {"/dev/null", "not a regular file but a character device", 0},
    };
    for(const Case& c : cases)
    {
        try
        {
            InputFile file(c.path);
            // Reached only if the constructor did not throw. The failure is recorded and the loop
            // goes on, so one run reports on each path.
            ADD_FAILURE() << c.path << " was opened";
        }
        catch(const InputFileError& e)
        {
            EXPECT_EQ(c.reason, e.what()) << c.path;
            EXPECT_EQ(c.error, e.error()) << c.path;
        }
    }
}
