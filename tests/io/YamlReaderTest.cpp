// The reader of the YAML-like format: clearing the graph, parse errors and files that cannot be
// opened (its sample files are read in SampleFilesTest.cpp).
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
    // `describe` gives "vertex tessal::Vertex 'there before'" for it, the line to look for when a
    // read should have left the graph alone.
    BaseGraph::Ptr graph = lemonGraph();
    graph->addVertex(std::make_shared<Vertex>("there before"));
    return graph;
}

} // namespace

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
        // NOLINTNEXTLINE(performance-inefficient-string-concatenation): the expected text, once a case
        const std::string text = "failed to open input file '" + path + "' for graph import - " + reason;
        EXPECT_EQ(text, thrownText<std::runtime_error>([&] { io::YamlReader().read(path, graph); }));
        EXPECT_EQ(std::vector<std::string>{text}, log.texts(vardek::logging::Error));
        EXPECT_EQ(std::vector<std::string>{"vertex tessal::Vertex 'there before'"}, describe(*graph));
    }
}

TEST(YamlReader, IsTheFrontEndsReaderAndWriter)
{
    using namespace representation;
    // The cast gives null if the table holds another class; at() throws if it holds no entry at
    // all.
    EXPECT_NE(nullptr, std::dynamic_pointer_cast<io::YamlReader>(io::GraphIO::msReaders.at(YAML)));
    EXPECT_NE(nullptr, std::dynamic_pointer_cast<io::YamlWriter>(io::GraphIO::msWriters.at(YAML)));

    BaseGraph::Ptr graph = filledGraph();
    // Uses the overload that takes a reference. The graph is filled first, so this path has to
    // clear it too.
    io::GraphIO::read(dataPath("yaml/valid/written.yaml"), *graph, UNKNOWN);
    EXPECT_EQ(readLines(dataPath("yaml/valid/written.expected")), describe(*graph));
}
