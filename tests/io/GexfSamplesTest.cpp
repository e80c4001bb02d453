// The GEXF reader on the sample files that say what the library makes of them (tests/data/gexf,
// the files with an ".expected" companion): files of other tools, hand-edited ones, and refusals
// that leave the graph alone.
#include "FormatCases.hpp"
#include "IoTestElements.hpp"
#include "support/TestSupport.hpp"

#include <tessal/io/GexfReader.hpp>

#include <gtest/gtest.h>
#include <vardek/logging/Logger.hpp>

using namespace tessal;
using namespace tessal::test;

namespace {

class GexfValidFile : public ::testing::TestWithParam<FormatCase>
{};

class GexfInvalidFile : public ::testing::TestWithParam<FormatCase>
{};

} // namespace

TEST_P(GexfValidFile, ReadsWhatItsExpectationSays)
{
    const FormatCase& file = GetParam();
    BaseGraph::Ptr graph = lemonGraph();
    // This vertex is there before the read, so it shows up in the comparison unless reading
    // replaces the graph's content.
    graph->addVertex(std::make_shared<Vertex>("replaced"));
    // Both captures must start before the read: the warnings have to match the expectation
    // exactly, and nothing may reach stderr.
    vardek::logging::ScopedCapture log;
    StderrCapture stderrText;
    io::GexfReader().read(file.path, graph);
    EXPECT_EQ(file.description, describe(*graph));
    EXPECT_EQ(file.warnings, log.texts(vardek::logging::Warning));
    EXPECT_EQ("", stderrText.text());
}

// The samples are collected when gtest registers the tests, and each becomes a test of its own,
// named by caseName.
INSTANTIATE_TEST_SUITE_P(Samples, GexfValidFile, ::testing::ValuesIn(formatCases("gexf/valid", ".gexf")), caseName);

TEST_P(GexfInvalidFile, FailsAndLeavesTheGraphAlone)
{
    const FormatCase& file = GetParam();
    // Without an expected error text the match below would have nothing to check, so the test
    // stops here.
    ASSERT_FALSE(file.error.empty()) << "the expectation of " << file.name << " names no error";
    BaseGraph::Ptr graph = lemonGraph();
    graph->addVertex(std::make_shared<Vertex>("keep"));
    auto observer = std::make_shared<RecordingObserver>();
    // Attached after "keep" was added, so that any recorded event comes from the read.
    graph->addObserver(observer);

    vardek::logging::ScopedCapture log;
    StderrCapture stderrText;
    const std::string error = thrownText<std::exception>([&] { io::GexfReader().read(file.path, graph); });
    EXPECT_TRUE(file.errorMatches(error)) << error;
    EXPECT_EQ(std::vector<std::string>{"vertex tessal::Vertex 'keep'"}, describe(*graph));
    // The description above shows only the final state; a reader that added elements and took them
    // back would pass it, but would leave events here.
    EXPECT_TRUE(observer->events.empty());
    EXPECT_EQ(file.warnings, log.texts(vardek::logging::Warning));
    EXPECT_EQ("", stderrText.text());
}

INSTANTIATE_TEST_SUITE_P(Samples, GexfInvalidFile, ::testing::ValuesIn(formatCases("gexf/invalid", ".gexf")),
                         caseName);
