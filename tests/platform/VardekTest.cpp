// The platform stand-ins: singleton, time, logger with its capture, processes and pkg-config.
#include <vardek/logging/Logger.hpp>
#include <vardek/types/Singleton.hpp>
#include <vardek/types/Time.hpp>
#include <vardek/util/PkgConfig.hpp>
#include <vardek/util/Process.hpp>

#include "support/TestSupport.hpp"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace vardek;

namespace {

// Passes itself to Singleton as the template argument. The constructor is private, so the friend
// declaration is what lets Singleton create the instance.
class Counter : public types::Singleton<Counter>
{
    friend class types::Singleton<Counter>;
    Counter() { ++constructed; }

public:
    // Counts constructor runs, so the test can tell one shared instance from several that merely
    // look alike.
    static int constructed;
    int value = 0;
};
int Counter::constructed = 0;

} // namespace

TEST(Singleton, OneInstanceMadeOnFirstUse)
{
    // No other code in this file asks for the Counter, so this call is the first use, and a count
    // of 1 at the end covers the later calls too.
    Counter* first = Counter::getInstance();
    first->value = 5;
    EXPECT_EQ(first, Counter::getInstance());
    EXPECT_EQ(5, Counter::getInstance()->value);
    EXPECT_EQ(1, Counter::constructed);
}

TEST(Time, TextAtResolutions)
{
    // The count is in microseconds since 1970: 1,700,000,000 seconds and 123,456 microseconds. The
    // text is in UTC.
    types::Time t(1700000000123456);
    EXPECT_EQ(1700000000123456, t.count());
    EXPECT_EQ("2023-11-14T22:13:20", t.toString());
    EXPECT_EQ("2023-11-14T22:13:20.123456", t.toString(1000000));
    // The argument is the number of steps per second: 1000 gives three decimals, cut to .123, and
    // 1000000 gives six. The next check shows that 7 microseconds are padded to .000007.
    EXPECT_EQ("2023-11-14T22:13:20.123", t.toString(1000));
    EXPECT_EQ("2023-11-14T22:13:20.000007", types::Time(1700000000000007).toString(1000000));
    EXPECT_EQ("2023-11-14", t.toString(1, "%Y-%m-%d"));
    EXPECT_LE(t.count(), types::Time::now().count());
}

TEST(Logger, CaptureRecordsAndRestores)
{
    using logging::Logger;
    std::vector<std::string> outer;
    // The sink holds a reference to `outer`, so the previous sink has to be put back before the
    // test ends.
    Logger::Sink previous = Logger::getInstance()->setSink([&](const logging::Record& r) { outer.push_back(r.text); });
    {
        logging::ScopedCapture capture;
        // log() fills in a printf-style format, while logBuffer() takes its text as it is. That is
        // why the percent sign in "100% plain" has to come through untouched.
        Logger::getInstance()->log(logging::Warning, "void f()", "file.cpp", 12, "tessal", "value %d of '%s'", 3, "x");
        Logger::getInstance()->logBuffer(logging::Debug, "void g()", "file.cpp", 13, "tessal", "100% plain");
        // Ends the test if a record is missing, because records()[0] is read next.
        ASSERT_EQ(2u, capture.records().size());
        const logging::Record& r = capture.records()[0];
        EXPECT_EQ(logging::Warning, r.priority);
        EXPECT_EQ("void f()", r.function);
        EXPECT_EQ("file.cpp", r.file);
        EXPECT_EQ(12, r.line);
        EXPECT_EQ("tessal", r.category);
        EXPECT_EQ("value 3 of 'x'", r.text);
        EXPECT_TRUE(capture.contains(logging::Debug, "100% plain"));
        EXPECT_EQ(std::vector<std::string>{"100% plain"}, capture.texts(logging::Debug));
    }
    // The capture has gone out of scope, so this record must reach the outer sink again. Finding
    // it there alone also shows that the two captured records were not passed on.
    Logger::getInstance()->logBuffer(logging::Error, "", "", 0, "tessal", "after");
    EXPECT_EQ(std::vector<std::string>{"after"}, outer);
    Logger::getInstance()->setSink(std::move(previous));
}

TEST(Logger, AThrowingSinkDoesNotReachTheCaller)
{
    using logging::Logger;
    Logger::Sink previous = Logger::getInstance()->setSink([](const logging::Record&) { throw std::runtime_error("x"); });
    // Logging must not fail its caller, so the exception from the sink has to be stopped inside
    // the logger.
    EXPECT_NO_THROW(Logger::getInstance()->logBuffer(logging::Error, "", "", 0, "tessal", "t"));
    Logger::getInstance()->setSink(std::move(previous));
}

TEST(Process, RunsWithoutAShell)
{
    // A shell would expand $HOME and the asterisk and run the part after the semicolon. Here echo
    // gets both arguments as plain text and prints them.
    util::ProcessResult echoed = util::runProcess({"echo", "$HOME; rm -rf /", "*"});
    EXPECT_TRUE(echoed.succeeded());
    EXPECT_EQ("$HOME; rm -rf / *\n", echoed.output);

    util::ProcessResult failed = util::runProcess({"sh", "-c", "echo out; echo err >&2; exit 3"});
    EXPECT_EQ(3, failed.exitStatus);
    EXPECT_EQ("out\n", failed.output);
    EXPECT_EQ("err\n", failed.errorOutput);

    // Standard input is /dev/null, so a program that reads it ends at once.
    EXPECT_EQ("", util::runProcess({"cat"}).output);

    // A program that cannot be started is an exception and not an exit status. An empty command is
    // a mistake of the caller and has its own exception type.
    EXPECT_THROW(util::runProcess({"tessal-no-such-program"}), std::runtime_error);
    EXPECT_THROW(util::runProcess({}), std::invalid_argument);
}

TEST(Process, TellsWhichSignalEndedTheProgram)
{
    // $$ is the process id of the shell, so the shell ends itself. The exit status is then -1 and
    // `signal` holds the reason, while a normal exit has signal 0. Output from before the signal
    // is kept.
    const util::ProcessResult aborted = util::runProcess({"sh", "-c", "echo before; kill -ABRT $$"});
    EXPECT_FALSE(aborted.succeeded());
    EXPECT_EQ(-1, aborted.exitStatus);
    EXPECT_EQ(SIGABRT, aborted.signal);
    EXPECT_EQ("before\n", aborted.output);

    const util::ProcessResult exited = util::runProcess({"sh", "-c", "exit 7"});
    EXPECT_EQ(7, exited.exitStatus);
    EXPECT_EQ(0, exited.signal);
}


// A program that leaves a child in the background, holding its output streams, has ended all
// the same: the call returns when the program does, with what the program wrote. (The child
// would touch its marker file 20 seconds later.)
TEST(Process, WaitsForTheProgramNotForChildrenHoldingItsOutput)
{
    tessal::test::TemporaryDirectory directory;
    const std::string marker = directory.file("marker");
    // Runs once with standard output collected in the result and once with it sent to a file,
    // since the child holds a different kind of stream open in each case.
    for(bool toFile : {false, true})
    {
        util::ProcessOptions options;
        if(toFile)
            options.stdoutFile = directory.file("stdout");
        // The background job starts the sleep, notes its process id, waits for it and then touches
        // the marker. Both ids are written down so that the test can end the two processes itself.
        const std::string background = "(sleep 20 & echo $! > '" + directory.file("sleep.pid") + "'; wait; touch '" +
                                       marker + "') & echo $! > '" + directory.file("job.pid") + "'";
        const util::ProcessResult result = util::runProcess({"sh", "-c", "echo out; echo err >&2; " + background}, options);
        // The marker appears only after the sleep is over, so finding it here means that the call
        // lasted that long.
        EXPECT_FALSE(::access(marker.c_str(), F_OK) == 0) << "the call waited for the background child";
        const pid_t sleeping = tessal::test::pidWrittenTo(directory.file("sleep.pid"));
        const pid_t job = tessal::test::pidWrittenTo(directory.file("job.pid"));
        // The ids must be positive before they go to kill(), which takes 0 and negative values as
        // whole groups of processes.
        ASSERT_GT(sleeping, 0);
        // The job is killed first: if the sleep ended first, the job's wait would return and it
        // could touch the marker. sleep.pid is removed because the background job writes it at its
        // own pace, and the next round could otherwise read the old id.
        ASSERT_GT(job, 0);
        ::kill(job, SIGKILL);
        ::kill(sleeping, SIGKILL);
        ::unlink(directory.file("sleep.pid").c_str());
        EXPECT_TRUE(result.succeeded());
        // In the second round the text went to the file, so the result holds none of it. Error
        // output is collected in both rounds.
        EXPECT_EQ(toFile ? "" : "out\n", result.output);
        EXPECT_EQ("err\n", result.errorOutput);
    }
}

TEST(Process, PassesErrorOutputOnAsItArrivesAndKeepsItsTail)
{
    tessal::test::TemporaryDirectory directory;
    const std::string passedOn = directory.file("passed-on");
    const int fd = ::open(passedOn.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    util::ProcessOptions options;
    options.passErrorOutputTo = fd;
    options.errorOutputLimit = 1000;
    // Writes 5 + 3,000,000 + 3 bytes to standard error. That is far more than a pipe holds, so the
    // output has to be read while the program runs, or the program would block.
    const util::ProcessResult result = util::runProcess(
        {"sh", "-c", "printf BEGIN >&2; head -c 3000000 /dev/zero | tr '\\0' a >&2; printf END >&2; echo out"}, options);
    ::close(fd);
    struct stat info;
    ASSERT_EQ(0, ::stat(passedOn.c_str(), &info));
    // The descriptor receives everything. The limit applies only to what the result keeps, and
    // errorOutputSize still counts all 3,000,008 bytes.
    EXPECT_EQ(3000008, info.st_size);
    EXPECT_EQ(3000008u, result.errorOutputSize);
    ASSERT_EQ(1000u, result.errorOutput.size());
    // The last 1000 bytes are 997 times "a" and the three of "END", so it is the beginning that is
    // dropped.
    EXPECT_EQ(std::string(997, 'a') + "END", result.errorOutput);
    EXPECT_EQ("out\n", result.output);

    // Without a limit everything is kept, as before.
    const util::ProcessResult whole = util::runProcess({"sh", "-c", "head -c 200000 /dev/zero >&2"});
    EXPECT_EQ(200000u, whole.errorOutput.size());
    EXPECT_EQ(200000u, whole.errorOutputSize);
}

TEST(Process, FindExecutable)
{
    EXPECT_EQ("/bin/sh", util::findExecutable("/bin/sh"));
    // Where sh is found depends on the machine's PATH, so the test asks only that there is a
    // result. A name that is not found gives an empty string and not an exception.
    EXPECT_FALSE(util::findExecutable("sh").empty());
    EXPECT_EQ("", util::findExecutable("tessal-no-such-program"));
    EXPECT_EQ("", util::findExecutable(""));
}

TEST(PkgConfig, VariablesOfKnownPackages)
{
    // Needs pkg-config and the libxml-2.0 package on the machine that runs the tests.
    util::PkgConfig libxml("libxml-2.0");
    EXPECT_FALSE(libxml.getVariable("prefix").empty());
    EXPECT_EQ("fallback", libxml.getVariable("tessal_no_such_variable", "fallback"));
    EXPECT_THROW(util::PkgConfig("tessal-no-such-package"), std::runtime_error);
    // A name that looks like an option must be refused as a package. Taken as an option, --help
    // would make pkg-config succeed.
    EXPECT_THROW(util::PkgConfig("--help"), std::runtime_error);
}
