// The reader of the YAML-like format: the sample files, clearing the graph, parse errors and
// files that cannot be opened.
#include "FormatCases.hpp"
#include "IoTestElements.hpp"
#include "support/TestSupport.hpp"

#include <tessal/GraphIO.hpp>
#include <tessal/io/YamlReader.hpp>
#include <tessal/io/YamlWriter.hpp>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vardek/logging/Logger.hpp>

using namespace tessal;
using namespace tessal::test;

namespace {

/// A LEMON graph that holds one vertex, "there before", to see that reading clears it.
BaseGraph::Ptr filledGraph()
{
    BaseGraph::Ptr graph = lemonGraph();
    graph->addVertex(std::make_shared<Vertex>("there before"));
    return graph;
}

class YamlValidFile : public ::testing::TestWithParam<FormatCase>
{};

class YamlInvalidFile : public ::testing::TestWithParam<FormatCase>
{};

} // namespace

TEST_P(YamlValidFile, ReadsWhatItsExpectationSays)
{
    const FormatCase& file = GetParam();
    BaseGraph::Ptr graph = filledGraph();
    vardek::logging::ScopedCapture log;
    io::YamlReader().read(file.path, graph);
    EXPECT_EQ(file.description, describe(*graph));
    EXPECT_EQ(std::vector<std::string>{"importing graph from file '" + file.path + "'"},
              log.texts(vardek::logging::Info));
    EXPECT_TRUE(log.texts(vardek::logging::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(Samples, YamlValidFile, ::testing::ValuesIn(formatCases("yaml/valid", ".yaml")), caseName);

TEST_P(YamlInvalidFile, FailsWithItsTextAndLeavesTheGraph)
{
    const FormatCase& file = GetParam();
    ASSERT_FALSE(file.error.empty()) << "the expectation of " << file.name << " names no error";
    BaseGraph::Ptr graph = filledGraph();
    vardek::logging::ScopedCapture log;
    const std::string error = thrownText<std::runtime_error>([&] { io::YamlReader().read(file.path, graph); });
    EXPECT_TRUE(file.errorMatches(error)) << error;
    EXPECT_EQ(file.description, describe(*graph));
    // Parse errors are logged with the text they throw.
    const std::vector<std::string> errors = log.texts(vardek::logging::Error);
    if(error.compare(0, 24, "tessal::io::YamlReader: ") == 0)
        EXPECT_EQ(std::vector<std::string>{error}, errors);
    else
        EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Samples, YamlInvalidFile, ::testing::ValuesIn(formatCases("yaml/invalid", ".yaml")),
                         caseName);

TEST(YamlReader, AFileThatCannotBeOpenedThrowsAndLeavesTheGraph)
{
    TemporaryDirectory directory;
    ASSERT_EQ(0, ::mkfifo(directory.file("fifo.yaml").c_str(), 0600)); // no writer: reading it would block
    const std::vector<std::pair<std::string, std::string>> cases = {
        {directory.file("missing.yaml"), "no such file"},
        {directory.path(), "not a regular file but a directory"},
        {directory.file("fifo.yaml"), "not a regular file but a FIFO"},
        {"/dev/zero", "not a regular file but a character device"},
    };
    for(const auto& [where, reason] : cases)
    {
        const std::string& path = where; // a structured binding cannot be captured by the lambda
        BaseGraph::Ptr graph = filledGraph();
        vardek::logging::ScopedCapture log;
        const std::string text = "failed to open input file '" + path + "' for graph import - " + reason;
        EXPECT_EQ(text, thrownText<std::runtime_error>([&] { io::YamlReader().read(path, graph); }));
        EXPECT_EQ(std::vector<std::string>{text}, log.texts(vardek::logging::Error));
        EXPECT_EQ(std::vector<std::string>{"vertex tessal::Vertex 'there before'"}, describe(*graph));
    }
}

TEST(YamlReader, IsTheFrontEndsReaderAndWriter)
{
    using namespace representation;
    EXPECT_NE(nullptr, std::dynamic_pointer_cast<io::YamlReader>(io::GraphIO::msReaders.at(YAML)));
    EXPECT_NE(nullptr, std::dynamic_pointer_cast<io::YamlWriter>(io::GraphIO::msWriters.at(YAML)));

    BaseGraph::Ptr graph = filledGraph();
    io::GraphIO::read(dataPath("yaml/valid/written.yaml"), *graph, UNKNOWN);
    EXPECT_EQ(readLines(dataPath("yaml/valid/written.expected")), describe(*graph));
}
