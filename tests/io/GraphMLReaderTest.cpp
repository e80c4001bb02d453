// The GraphML reader: the sample files, adding to a graph, failures that leave the graph alone.
#include "FormatCases.hpp"
#include "IoTestElements.hpp"
#include "support/TestSupport.hpp"

#include <tessal/GraphIO.hpp>
#include <tessal/io/GraphMLReader.hpp>
#include <tessal/io/GraphMLWriter.hpp>

#include <boost/uuid/uuid_io.hpp>
#include <gtest/gtest.h>
#include <libxml/xmlerror.h>
#include <set>
#include <vardek/logging/Logger.hpp>

using namespace tessal;
using namespace tessal::test;

namespace {

class GraphMLValidFile : public ::testing::TestWithParam<FormatCase>
{};

class GraphMLInvalidFile : public ::testing::TestWithParam<FormatCase>
{};

} // namespace

TEST_P(GraphMLValidFile, ReadsWhatItsExpectationSays)
{
    const FormatCase& file = GetParam();
    BaseGraph::Ptr graph = lemonGraph();
    vardek::logging::ScopedCapture log;
    StderrCapture stderrText;
    io::GraphMLReader().read(file.path, graph);
    EXPECT_EQ(file.description, describe(*graph));
    EXPECT_EQ(file.warnings, log.texts(vardek::logging::Warning));
    EXPECT_EQ("", stderrText.text());
}

INSTANTIATE_TEST_SUITE_P(Samples, GraphMLValidFile, ::testing::ValuesIn(formatCases("graphml/valid", ".graphml")),
                         caseName);

TEST_P(GraphMLInvalidFile, FailsAndLeavesTheGraphAlone)
{
    const FormatCase& file = GetParam();
    ASSERT_FALSE(file.error.empty()) << "the expectation of " << file.name << " names no error";
    BaseGraph::Ptr graph = lemonGraph();
    graph->addVertex(std::make_shared<Vertex>("keep"));
    auto observer = std::make_shared<RecordingObserver>();
    graph->addObserver(observer);

    vardek::logging::ScopedCapture log;
    StderrCapture stderrText;
    const std::string error = thrownText<std::runtime_error>([&] { io::GraphMLReader().read(file.path, graph); });
    EXPECT_TRUE(file.errorMatches(error)) << error;
    EXPECT_EQ(std::vector<std::string>{"vertex tessal::Vertex 'keep'"}, describe(*graph));
    EXPECT_TRUE(observer->events.empty());
    EXPECT_TRUE(log.texts(vardek::logging::Warning).empty());
    EXPECT_EQ("", stderrText.text());
}

INSTANTIATE_TEST_SUITE_P(Samples, GraphMLInvalidFile,
                         ::testing::ValuesIn(formatCases("graphml/invalid", ".graphml")), caseName);

TEST(GraphMLReader, AddsToTheGraphAndRestoresUuids)
{
    BaseGraph::Ptr graph = lemonGraph();
    graph->addVertex(std::make_shared<Vertex>("there before"));
    const std::string path = dataPath("graphml/valid/plain.graphml");
    io::GraphMLReader reader;
    reader.read(path, graph);
    reader.read(path, *graph);

    EXPECT_EQ(7u, graph->getAllVertices().size());
    EXPECT_EQ(8u, graph->getAllEdges().size());
    std::multiset<std::string> uuids;
    for(const Vertex::Ptr& vertex : graph->getAllVertices())
        if(vertex->getLabel() == "b")
            uuids.insert(boost::uuids::to_string(vertex->getUuid()));
    for(const Edge::Ptr& edge : graph->getAllEdges())
        if(edge->getLabel() == "loop")
            uuids.insert(boost::uuids::to_string(edge->getUuid()));
    EXPECT_EQ((std::multiset<std::string>{"3f2504e0-4f89-41d3-9a0c-0305e82c3302",
                                          "3f2504e0-4f89-41d3-9a0c-0305e82c3302",
                                          "3f2504e0-4f89-41d3-9a0c-0305e82c3311",
                                          "3f2504e0-4f89-41d3-9a0c-0305e82c3311"}),
              uuids);
}

TEST(GraphMLReader, ElementsWithoutClassGetTheRegistrysDefaultType)
{
    VertexTypeManager* vertices = VertexTypeManager::getInstance();
    EdgeTypeManager* edges = EdgeTypeManager::getInstance();
    vertices->setDefaultType(CityVertex::kType);
    edges->setDefaultType(RoadEdge::kType);
    BaseGraph::Ptr graph = lemonGraph();
    io::GraphMLReader().read(dataPath("graphml/valid/foreign-tool.graphml"), graph);
    vertices->setDefaultType("tessal::Vertex");
    edges->setDefaultType("tessal::Edge");

    ASSERT_EQ(3u, graph->getAllVertices().size());
    for(const Vertex::Ptr& vertex : graph->getAllVertices())
        EXPECT_EQ(CityVertex::kType, vertex->getClassName());
    ASSERT_EQ(3u, graph->getAllEdges().size());
    for(const Edge::Ptr& edge : graph->getAllEdges())
        EXPECT_EQ(RoadEdge::kType, edge->getClassName());
}

TEST(GraphMLReader, FilesThatCannotBeReadThrow)
{
    TemporaryDirectory directory;
    BaseGraph::Ptr graph = lemonGraph();
    const std::string missing = directory.file("missing.graphml");
    EXPECT_EQ("tessal::io::GraphMLReader::read: cannot open '" + missing + "': No such file or directory",
              thrownText<std::runtime_error>([&] { io::GraphMLReader().read(missing, graph); }));
    EXPECT_EQ("tessal::io::GraphMLReader::read: cannot open '" + directory.path() + "': not a regular file but a directory",
              thrownText<std::runtime_error>([&] { io::GraphMLReader().read(directory.path(), graph); }));
    EXPECT_TRUE(graph->empty());
}

namespace {
void otherGenericHandler(void*, const char*, ...) {}
void otherStructuredHandler(void*, xmlErrorPtr) {}
} // namespace

TEST(GraphMLReader, GivesLibxml2sMessageHandlersBack)
{
    int genericContext = 0;
    int structuredContext = 0;
    xmlSetGenericErrorFunc(&genericContext, &otherGenericHandler);
    xmlSetStructuredErrorFunc(&structuredContext, &otherStructuredHandler);
    BaseGraph::Ptr graph = lemonGraph();
    EXPECT_THROW(io::GraphMLReader().read(dataPath("graphml/invalid/broken-utf16.graphml"), graph), std::runtime_error);
    io::GraphMLReader().read(dataPath("graphml/valid/plain.graphml"), graph);
    EXPECT_EQ(&otherGenericHandler, xmlGenericError);
    EXPECT_EQ(&genericContext, xmlGenericErrorContext);
    EXPECT_EQ(&otherStructuredHandler, xmlStructuredError);
    EXPECT_EQ(&structuredContext, xmlStructuredErrorContext);
    xmlSetGenericErrorFunc(nullptr, nullptr);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
}

TEST(GraphMLReader, AnExceptionOfAnotherKindPassesOnAndLeavesTheGraph)
{
    TemporaryDirectory directory;
    const std::string path = directory.file("secret.graphml");
    writeFile(path, "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\"><graph>\n"
                    "<node id=\"a\"><data key=\"1\">fine</data></node>\n"
                    "<node id=\"s\"><data key=\"0\">iotest::SecretVertex</data>"
                    "<data key=\"iotest::SecretVertex-attribute-0\">x</data></node>\n"
                    "</graph></graphml>\n");
    BaseGraph::Ptr graph = lemonGraph();
    int thrown = 0;
    try
    {
        io::GraphMLReader().read(path, graph);
    }
    catch(int value)
    {
        thrown = value;
    }
    EXPECT_EQ(42, thrown);
    EXPECT_TRUE(graph->empty());
}

TEST(GraphMLReader, ElementsThatTheGraphRejectsAreSkipped)
{
    // An observer that fails for the vertex "b" and the edge "loop": the reader logs each failure
    // and goes on with the next element.
    BaseGraph::Ptr graph = lemonGraph();
    auto observer = std::make_shared<RecordingObserver>();
    observer->hook = [](const std::string& event) {
        if(event == "added v:b" || event == "added e:loop")
            throw std::runtime_error("not wanted: " + event);
    };
    graph->addObserver(observer);
    vardek::logging::ScopedCapture log;
    io::GraphMLReader().read(dataPath("graphml/valid/plain.graphml"), graph);

    EXPECT_EQ((std::vector<std::string>{"Failed to extract node from graphml: not wanted: added v:b",
                                        "Failed to extract edge from graphml: not wanted: added e:loop"}),
              log.texts(vardek::logging::Warning));
    // The backend had stored "b" before its observers were told, so it stays; the failed edge
    // is taken out again.
    EXPECT_EQ(3u, graph->getAllVertices().size());
    EXPECT_EQ(3u, graph->getAllEdges().size());
}

TEST(GraphMLReader, IsTheFrontEndsReaderAndWriter)
{
    using namespace representation;
    EXPECT_NE(nullptr, std::dynamic_pointer_cast<io::GraphMLReader>(io::GraphIO::msReaders.at(GRAPHML)));
    EXPECT_NE(nullptr, std::dynamic_pointer_cast<io::GraphMLWriter>(io::GraphIO::msWriters.at(GRAPHML)));

    BaseGraph::Ptr graph = lemonGraph();
    io::GraphIO::read(dataPath("graphml/valid/plain.graphml"), graph, UNKNOWN);
    EXPECT_EQ(readLines(dataPath("graphml/valid/plain.expected")), describe(*graph));
}
