// The digest of file contents through /usr/bin/md5sum, and what unreadable files give.
#include "support/TestFiles.hpp"
#include "support/TestSupport.hpp"

#include <tessal/utils/MD5Digest.hpp>

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <sys/stat.h>

using tessal::test::TemporaryDirectory;
using tessal::test::writeFile;
using tessal::utils::MD5Digest;

TEST(MD5Digest, DigestsTheContentsInLowerCaseHexadecimal)
{
    TemporaryDirectory directory;
    struct Case
    {
        std::string content;
        std::string digest;
    };
    const Case cases[] = {
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc\n", "0bee89b07a248e27c83fc3d5951213c1"},
    };
    for(const Case& c : cases)
    {
        const std::string path = directory.file("contents");
        writeFile(path, c.content);
        EXPECT_EQ(c.digest, MD5Digest::md5Sum(path)) << "contents '" << c.content << "'";
    }
}

// Names that md5sum could take for options, or that it escapes in its output, give the digest.
TEST(MD5Digest, NamesThatLookLikeOptionsOrNeedEscapingGiveTheDigest)
{
    TemporaryDirectory directory;
    for(const std::string name : {"-", "--help", "back\\slash", "line\nfeed", "blank name"})
    {
        const std::string path = directory.file(name);
        writeFile(path, "abc");
        EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", MD5Digest::md5Sum(path)) << "name '" << name << "'";
    }
    // Relative names that start with "-" are files, not options or standard input.
    writeFile(directory.file("-b"), "abc");
    const boost::filesystem::path cwd = boost::filesystem::current_path();
    boost::filesystem::current_path(directory.path());
    const std::string dashB = MD5Digest::md5Sum("-b");
    const std::string dash = MD5Digest::md5Sum("-");
    boost::filesystem::current_path(cwd);
    EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", dashB);
    EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", dash);
}

TEST(MD5Digest, AFileThatCannotBeReadGivesTheEmptyText)
{
    TemporaryDirectory directory;
    EXPECT_EQ("", MD5Digest::md5Sum(directory.file("missing")));
    EXPECT_EQ("", MD5Digest::md5Sum(directory.path())); // a directory
    EXPECT_EQ("", MD5Digest::md5Sum(""));
    // Nor is any other file that is not a regular one read: md5sum would wait for a FIFO's
    // writer, and read /dev/zero without end.
    ASSERT_EQ(0, ::mkfifo(directory.file("fifo").c_str(), 0600));
    EXPECT_EQ("", MD5Digest::md5Sum(directory.file("fifo")));
    EXPECT_EQ("", MD5Digest::md5Sum("/dev/zero"));
}
