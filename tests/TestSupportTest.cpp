// The test support's own guarantees that the other tests rely on: a changed environment comes
// back as it was, and a file that cannot be read or written fails the test instead of reading as
// empty.
#include "support/ScopedEnvironment.hpp"
#include "support/TestFiles.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace tessal {
namespace test {
namespace {

// Checks that scoped changes to environment variables are undone and that the file helpers keep
// bytes exact and throw on failure. This helper keeps an unset variable (nullopt) apart from an
// empty one, which the restore checks need.
std::optional<std::string> variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(ScopedEnvironmentTest, EveryChangedVariableGetsBackWhatItHadBeforeTheFirstChange)
{
    // Sets a known start, so the result does not depend on the environment the tests run in.
    ScopedEnvironment outer({{"TESSAL_TEST_SET", "before"}, {"TESSAL_TEST_UNSET", "before"}});
    ASSERT_EQ(variable("TESSAL_TEST_NEW"), std::nullopt);
    {
        ScopedEnvironment environment({{"TESSAL_TEST_SET", "first"}, {"TESSAL_TEST_NEW", "new"}});
        // The second change to this variable: leaving the block must bring back "before", not
        // "first".
        environment.set("TESSAL_TEST_SET", "second");
        environment.unset("TESSAL_TEST_UNSET");
        EXPECT_EQ(variable("TESSAL_TEST_SET"), "second");
        EXPECT_EQ(variable("TESSAL_TEST_NEW"), "new");
        EXPECT_EQ(variable("TESSAL_TEST_UNSET"), std::nullopt);
    }
    EXPECT_EQ(variable("TESSAL_TEST_SET"), "before");
    EXPECT_EQ(variable("TESSAL_TEST_UNSET"), "before");
    EXPECT_EQ(variable("TESSAL_TEST_NEW"), std::nullopt);

    const std::optional<std::string> path = variable("PATH");
    {
        ScopedPath unset(nullptr);
        EXPECT_EQ(variable("PATH"), std::nullopt);
        // Destroyed before the object above, so PATH first becomes unset again and then gets its
        // first value back.
        ScopedPath set("/nonexistent");
        EXPECT_EQ(variable("PATH"), "/nonexistent");
    }
    EXPECT_EQ(variable("PATH"), path);
    // POSIX does not allow '=' in a variable name.
    EXPECT_EQ(thrownText<std::runtime_error>([] { setEnvironmentVariable("A=B", "x"); }),
              "cannot set A=B: Invalid argument");
}

TEST(TestFilesTest, FilesAreReadAndWrittenWholeAndFailuresThrow)
{
    TemporaryDirectory directory;
    const std::string path = directory.file("bytes");
    // The length is explicit because the zero byte would otherwise end the text after "a". Lines
    // split at \n only, so \r stays in the first line, and the last line needs no newline.
    const std::string bytes("a\0b\r\nc\nlast", 11);
    writeFile(path, bytes);
    EXPECT_EQ(readFile(path), bytes);
    EXPECT_EQ(readLines(path), (std::vector<std::string>{std::string("a\0b\r", 4), "c", "last"}));
    writeFile(path, "");
    EXPECT_EQ(readFile(path), "");

    writeFile(directory.file("tool"), "#!/bin/sh\n", 0755);
    struct stat info;
    ASSERT_EQ(::stat(directory.file("tool").c_str(), &info), 0);
    // The mask drops the file type bits from st_mode.
    EXPECT_EQ(info.st_mode & 07777, 0755u);

    // The parent directory does not exist, so writing fails as well as reading.
    const std::string missing = directory.file("missing/file");
    EXPECT_EQ(thrownText<std::runtime_error>([&] { readFile(missing); }), "cannot read " + missing);
    EXPECT_EQ(thrownText<std::runtime_error>([&] { readLines(missing); }), "cannot read " + missing);
    EXPECT_EQ(thrownText<std::runtime_error>([&] { writeFile(missing, "x"); }), "cannot write " + missing);
    EXPECT_EQ(thrownText<std::runtime_error>([&] { writeFile(missing, "x", 0644); }), "cannot write " + missing);
}

} // namespace
} // namespace test
} // namespace tessal
