// The platform stand-ins: singleton, time, logger with its capture, processes and pkg-config.
#include <vardek/logging/Logger.hpp>
#include <vardek/types/Singleton.hpp>
#include <vardek/types/Time.hpp>
#include <vardek/util/PkgConfig.hpp>
#include <vardek/util/Process.hpp>

#include <gtest/gtest.h>

using namespace vardek;

namespace {

// Checks small platform services one by one: a singleton, a time type, the logger, child processes
// and pkg-config lookups. The logger tests share one process-wide logger, so each saves the sink
// it replaces and puts it back at the end. The process and pkg-config tests run real programs and
// need echo, sh, cat and the libxml-2.0 package on the machine. Counter is the singleton under
// test and counts its own constructions.
class Counter : public types::Singleton<Counter>
{
    friend class types::Singleton<Counter>;
    Counter() { ++constructed; }

public:
    static int constructed;
    int value = 0;
};
int Counter::constructed = 0;

} // namespace

TEST(Singleton, OneInstanceMadeOnFirstUse)
{
    Counter* first = Counter::getInstance();
    first->value = 5;
    EXPECT_EQ(first, Counter::getInstance());
    EXPECT_EQ(5, Counter::getInstance()->value);
    EXPECT_EQ(1, Counter::constructed);
}

TEST(Time, TextAtResolutions)
{
    // Microseconds since the Unix epoch: 1700000000 seconds and a fraction of 123456.
    types::Time t(1700000000123456);
    EXPECT_EQ(1700000000123456, t.count());
    EXPECT_EQ("2023-11-14T22:13:20", t.toString());
    EXPECT_EQ("2023-11-14T22:13:20.123456", t.toString(1000000));
    // The first argument is the number of fraction steps per second: 1000 gives three digits, cut
    // from 123456 to 123, and 1000000 gives six, padded with zeros for 7.
    EXPECT_EQ("2023-11-14T22:13:20.123", t.toString(1000));
    EXPECT_EQ("2023-11-14T22:13:20.000007", types::Time(1700000000000007).toString(1000000));
    EXPECT_EQ("2023-11-14", t.toString(1, "%Y-%m-%d"));
    EXPECT_LE(t.count(), types::Time::now().count());
}

TEST(Logger, CaptureRecordsAndRestores)
{
    using logging::Logger;
    std::vector<std::string> outer;
    // The sink holds a reference to outer, so the previous sink must be back before outer goes out
    // of scope.
    Logger::Sink previous = Logger::getInstance()->setSink([&](const logging::Record& r) { outer.push_back(r.text); });
    {
        logging::ScopedCapture capture;
        Logger::getInstance()->log(logging::Warning, "void f()", "file.cpp", 12, "tessal", "value %d of '%s'", 3, "x");
        // logBuffer() takes the text as it is, so the percent sign is no format directive.
        Logger::getInstance()->logBuffer(logging::Debug, "void g()", "file.cpp", 13, "tessal", "100% plain");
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
    // The capture has ended with its block, so this record reaches the outer sink; being the only
    // one there, it shows that the capture let nothing through.
    Logger::getInstance()->logBuffer(logging::Error, "", "", 0, "tessal", "after");
    EXPECT_EQ(std::vector<std::string>{"after"}, outer);
    Logger::getInstance()->setSink(std::move(previous));
}

TEST(Logger, AThrowingSinkDoesNotReachTheCaller)
{
    using logging::Logger;
    Logger::Sink previous = Logger::getInstance()->setSink([](const logging::Record&) { throw std::runtime_error("x"); });
    EXPECT_NO_THROW(Logger::getInstance()->logBuffer(logging::Error, "", "", 0, "tessal", "t"));
    Logger::getInstance()->setSink(std::move(previous));
}

TEST(Process, RunsWithoutAShell)
{
    util::ProcessResult echoed = util::runProcess({"echo", "$HOME; rm -rf /", "*"});
    EXPECT_TRUE(echoed.succeeded());
    // echo joins its arguments with blanks; the variable, the semicolon and the asterisk come back
    // untouched because no shell has read them.
    EXPECT_EQ("$HOME; rm -rf / *\n", echoed.output);

    util::ProcessResult failed = util::runProcess({"sh", "-c", "echo out; echo err >&2; exit 3"});
    EXPECT_EQ(3, failed.exitStatus);
    EXPECT_EQ("out\n", failed.output);
    EXPECT_EQ("err\n", failed.errorOutput);

    // Standard input is /dev/null, so a program that reads it ends at once.
    EXPECT_EQ("", util::runProcess({"cat"}).output);

    EXPECT_THROW(util::runProcess({"tessal-no-such-program"}), std::runtime_error);
    EXPECT_THROW(util::runProcess({}), std::invalid_argument);
}

TEST(Process, FindExecutable)
{
    EXPECT_EQ("/bin/sh", util::findExecutable("/bin/sh"));
    EXPECT_FALSE(util::findExecutable("sh").empty());
    EXPECT_EQ("", util::findExecutable("tessal-no-such-program"));
    EXPECT_EQ("", util::findExecutable(""));
}

TEST(PkgConfig, VariablesOfKnownPackages)
{
    util::PkgConfig libxml("libxml-2.0");
    EXPECT_FALSE(libxml.getVariable("prefix").empty());
    EXPECT_EQ("fallback", libxml.getVariable("tessal_no_such_variable", "fallback"));
    EXPECT_THROW(util::PkgConfig("tessal-no-such-package"), std::runtime_error);
    // A name that looks like an option is refused like an unknown package.
    EXPECT_THROW(util::PkgConfig("--help"), std::runtime_error);
}
