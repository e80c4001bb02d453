// Finding programs on the search path and copying files.
#include "support/ScopedEnvironment.hpp"
#include "support/TestFiles.hpp"
#include "support/TestSupport.hpp"

#include <tessal/utils/Filesystem.hpp>
#include <vardek/logging/Logger.hpp>

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tessal::test;
using tessal::utils::Filesystem;

namespace {

/// Runs `call` with `directory` as the working directory.
template <typename Call>
void inDirectory(const std::string& directory, const Call& call)
{
    // The working directory belongs to the whole process, so it is saved as an absolute path and
    // put back after the call; otherwise later relative names would resolve in `directory`.
    const boost::filesystem::path cwd = boost::filesystem::current_path();
    boost::filesystem::current_path(directory);
    call();
    boost::filesystem::current_path(cwd);
}

} // namespace

// Puts one executable file, one plain file and one folder into a directory at the front of PATH,
// so each refusal has a single cause. The system directories stay behind it so that `sh` can still
// be found.
TEST(FilesystemProgram, FindsExecutableRegularFilesOnThePath)
{
    TemporaryDirectory directory;
    writeFile(directory.file("tool"), "#!/bin/sh\n", 0755);
    writeFile(directory.file("plain"), "text", 0644);
    boost::filesystem::create_directory(directory.file("folder"));
    ScopedPath path((directory.path() + ":/usr/bin:/bin").c_str());

    EXPECT_EQ(directory.file("tool"), Filesystem::findProgram("tool"));
    EXPECT_TRUE(Filesystem::programExists("tool"));
    EXPECT_TRUE(Filesystem::programExists("sh"));
    EXPECT_FALSE(Filesystem::programExists("plain"));  // not executable
    EXPECT_FALSE(Filesystem::programExists("folder")); // not a regular file
    EXPECT_FALSE(Filesystem::programExists("tessal-no-such-program"));
    EXPECT_FALSE(Filesystem::programExists(""));
    // A name with a slash is a path, whatever PATH holds.
    EXPECT_TRUE(Filesystem::programExists(directory.file("tool")));
    // A slash skips the search but not the check for an executable file.
    EXPECT_FALSE(Filesystem::programExists(directory.file("plain")));
    EXPECT_EQ("/bin/sh", Filesystem::findProgram("/bin/sh"));
}

TEST(FilesystemProgram, TheFirstDirectoryOfThePathWins)
{
    TemporaryDirectory first, second;
    writeFile(first.file("tool"), "#!/bin/sh\n", 0755);
    writeFile(second.file("tool"), "#!/bin/sh\n", 0755);
    // The second directory is listed first, so creation order cannot decide the result. Its
    // trailing slash must not show in the returned path, which is compared as text.
    ScopedPath path((second.path() + "/:" + first.path()).c_str());
    EXPECT_EQ(second.file("tool"), Filesystem::findProgram("tool"));
}

// Empty and relative entries would find programs in whatever the working directory is.
TEST(FilesystemProgram, EmptyAndRelativePathEntriesAreSkipped)
{
    TemporaryDirectory directory;
    writeFile(directory.file("tool"), "#!/bin/sh\n", 0755);
    // The tool lies in the working directory, so an entry resolved against it, such as "" or ".",
    // would find it. "::/nonexistent" holds two empty entries before an absolute one.
    for(const char* value : {"", ":", ".", "./", "relative/..:", "::/nonexistent"})
    {
        ScopedPath path(value);
        inDirectory(directory.path(), [&] { EXPECT_FALSE(Filesystem::programExists("tool")) << "PATH '" << value << "'"; });
    }
    // With no PATH at all, a fallback to default directories, as execvp has, would find `sh`; the
    // search must find nothing instead.
    ScopedPath unset(nullptr);
    EXPECT_FALSE(Filesystem::programExists("sh"));
    // A relative path with a slash is the caller's own choice.
    inDirectory(directory.path(), [] { EXPECT_TRUE(Filesystem::programExists("./tool")); });
}

TEST(FilesystemProgram, ValidationReturnsTheNameOrNamesTheMissingProgram)
{
    // Runs with the inherited PATH, so glpsol must be installed for this test to pass. The
    // replaced PATH below is confined to the lambda.
    EXPECT_EQ("glpsol", Filesystem::validateProgramAvailability("glpsol"));
    EXPECT_EQ("tessal::utils::Filesystem::validateAvailability: could not find path to executable: 'glpsol'",
              thrownText<std::invalid_argument>([] {
                  ScopedPath path("/nonexistent");
                  Filesystem::validateProgramAvailability("glpsol");
              }));
}

TEST(FilesystemCopy, CopiesAndReplacesTheTarget)
{
    TemporaryDirectory directory;
    std::string content;
    // 7 shares no factor with 256, so the low byte takes all 256 values in every 256 steps: i = 36
    // gives 252, i = 37 gives 259, stored as 3. The first byte is zero, which would cut short a
    // copy made through C strings.
    for(int i = 0; i < 40000; ++i) // several read buffers' worth, with every byte value
        content += static_cast<char>(i * 7);
    writeFile(directory.file("from"), content);
    writeFile(directory.file("to"), "old contents that are longer than nothing");

    Filesystem::copy(directory.file("from"), directory.file("to"));
    EXPECT_EQ(content, readFile(directory.file("to")));
    Filesystem::copy(directory.file("from"), directory.file("new"));
    EXPECT_EQ(content, readFile(directory.file("new")));
    // The same file under another name is copied onto itself unharmed.
    Filesystem::copy(directory.file("from"), directory.path() + "/./from");
    EXPECT_EQ(content, readFile(directory.file("from")));
}

TEST(FilesystemCopy, EqualNamesDoNothingEvenForAMissingFile)
{
    TemporaryDirectory directory;
    // Equal texts count as success before the source is looked at; a missing source under a
    // different target name throws, as the next test shows.
    EXPECT_NO_THROW(Filesystem::copy(directory.file("missing"), directory.file("missing")));
    EXPECT_FALSE(boost::filesystem::exists(directory.file("missing")));
}

TEST(FilesystemCopy, FailuresLeaveTheTargetAsItWas)
{
    TemporaryDirectory directory;
    writeFile(directory.file("from"), "new");
    writeFile(directory.file("to"), "old");
    boost::filesystem::create_directory(directory.file("folder"));
    struct Case
    {
        std::string from;
        std::string to;
    };
    // The first two cases fail on the source, the last two on the target. The cp command itself
    // would put the file inside an existing folder; here that is an error.
    const Case cases[] = {
        {directory.file("missing"), directory.file("to")},
        {directory.file("folder"), directory.file("to")},  // a directory cannot be read as a file
        {directory.file("from"), directory.file("no/such/dir")},
        {directory.file("from"), directory.file("folder")}, // a directory is not replaced
    };
    for(const Case& c : cases)
    {
        // A fresh capture for each case keeps the count below at one warning per failed copy.
        vardek::logging::ScopedCapture capture;
        const std::string failure =
            "tessal::utils::Filesystem::copy: copying with command: 'cp " + c.from + " " + c.to + "' failed";
        EXPECT_EQ(failure, thrownText<std::runtime_error>([&] { Filesystem::copy(c.from, c.to); }));
        // Must be an ASSERT, since the next line reads element 0. There, position 0 means that the
        // warning begins with the exception's text, followed by a colon and further detail.
        ASSERT_EQ(1u, capture.texts(vardek::logging::Warning).size());
        EXPECT_EQ(0u, capture.texts(vardek::logging::Warning)[0].find(failure + ": "));
        EXPECT_EQ("old", readFile(directory.file("to")));
    }
    EXPECT_TRUE(boost::filesystem::is_directory(directory.file("folder")));
    // The three entries are `from`, `to` and `folder`; the iterator leaves out "." and "..", so a
    // leftover or a created `missing` or `no` would raise the count.
    EXPECT_EQ(3, std::distance(boost::filesystem::directory_iterator(directory.path()),
                               boost::filesystem::directory_iterator())); // no temporary file left
}
