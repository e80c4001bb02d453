// The GraphML reader: adding to a graph, failures that leave the graph alone (its sample files are
// read in SampleFilesTest.cpp).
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

// Reads sample and generated GraphML files into fresh or partly filled graphs and checks the
// elements, warnings and exceptions that result. Two kinds of trouble are kept apart: a file that
// cannot be opened or parsed, or an element type that throws something unusual, ends the read with
// the graph unchanged, while an element that the graph itself rejects costs a warning and the read
// goes on. The later tests repeat this with files of several megabytes, built by padding small
// texts with a comment. Some tests change process-wide state, such as default types and libxml2
// handlers, and put it back before they end.
TEST(GraphMLReader, AddsToTheGraphAndRestoresUuids)
{
    BaseGraph::Ptr graph = lemonGraph();
    graph->addVertex(std::make_shared<Vertex>("there before"));
    const std::string path = dataPath("graphml/valid/plain.graphml");
    io::GraphMLReader reader;
    // The same file goes in twice, once through the pointer overload and once through the
    // reference overload. It holds 3 vertices and 4 edges, so with the vertex from before the
    // graph ends at 1 + 3 + 3 = 7 vertices and 4 + 4 = 8 edges.
    reader.read(path, graph);
    reader.read(path, *graph);

    EXPECT_EQ(7u, graph->getAllVertices().size());
    EXPECT_EQ(8u, graph->getAllEdges().size());
    // A multiset, because both reads restore the same UUIDs: a set would merge the pairs and hide
    // whether the second copy kept its UUID.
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
    // The managers are singletons, so a changed default type applies to the whole process and not
    // just to this reader.
    VertexTypeManager* vertices = VertexTypeManager::getInstance();
    EdgeTypeManager* edges = EdgeTypeManager::getInstance();
    vertices->setDefaultType(CityVertex::kType);
    edges->setDefaultType(RoadEdge::kType);
    BaseGraph::Ptr graph = lemonGraph();
    io::GraphMLReader().read(dataPath("graphml/valid/foreign-tool.graphml"), graph);
    // Put back before the first ASSERT, which leaves the test at once when it fails and would
    // otherwise pass the changed defaults on to later tests.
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
    // A directory can exist and still not be readable as a file, so it gets a message of its own
    // rather than a system error text.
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
    // Only the addresses of these two matter: they differ, so contexts that were mixed up on the
    // way back would be noticed.
    int genericContext = 0;
    int structuredContext = 0;
    xmlSetGenericErrorFunc(&genericContext, &otherGenericHandler);
    xmlSetStructuredErrorFunc(&structuredContext, &otherStructuredHandler);
    BaseGraph::Ptr graph = lemonGraph();
    // One read that throws and one that succeeds, because the handlers have to come back on both
    // ways out of the reader.
    EXPECT_THROW(io::GraphMLReader().read(dataPath("graphml/invalid/broken-utf16.graphml"), graph), std::runtime_error);
    io::GraphMLReader().read(dataPath("graphml/valid/plain.graphml"), graph);
    EXPECT_EQ(&otherGenericHandler, xmlGenericError);
    EXPECT_EQ(&genericContext, xmlGenericErrorContext);
    EXPECT_EQ(&otherStructuredHandler, xmlStructuredError);
    EXPECT_EQ(&structuredContext, xmlStructuredErrorContext);
    // libxml2 keeps these pointers globally. Without the reset they would still point to the local
    // contexts after the test has returned.
    xmlSetGenericErrorFunc(nullptr, nullptr);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
}

TEST(GraphMLReader, AnExceptionOfAnotherKindPassesOnAndLeavesTheGraph)
{
    TemporaryDirectory directory;
    const std::string path = directory.file("secret.graphml");
    // The node "a" is in order and stands before the one whose attribute throws. The graph must
    // still be empty afterwards, which shows that nodes are not added while the file is still
    // being worked through.
    writeFile(path, "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\"><graph>\n"
                    "<node id=\"a\"><data key=\"1\">fine</data></node>\n"
                    "<node id=\"s\"><data key=\"0\">iotest::SecretVertex</data>"
                    "<data key=\"iotest::SecretVertex-attribute-0\">x</data></node>\n"
                    "</graph></graphml>\n");
    BaseGraph::Ptr graph = lemonGraph();
    // Starts at a value other than 42, so a read that throws nothing fails the comparison below.
    // The exception is a plain int, which a handler for std::exception does not catch.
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
    // The hook runs inside the graph's own add call, so its exception reaches the reader from
    // there and not from parsing.
    observer->hook = [](const std::string& event) {
        if(event == "added v:b" || event == "added e:loop")
            throw std::runtime_error("not wanted: " + event);
    };
    graph->addObserver(observer);
    vardek::logging::ScopedCapture log;
    io::GraphMLReader().read(dataPath("graphml/valid/plain.graphml"), graph);

    // The node's warning comes before the edge's, as the vertices are added first.
    EXPECT_EQ((std::vector<std::string>{"Failed to extract node from graphml: not wanted: added v:b",
                                        "Failed to extract edge from graphml: not wanted: added e:loop"}),
              log.texts(vardek::logging::Warning));
    // The backend had stored "b" before its observers were told, so it stays; the failed edge
    // is taken out again.
    EXPECT_EQ(3u, graph->getAllVertices().size());
    // The sample has four edges, and "loop" is the one missing.
    EXPECT_EQ(3u, graph->getAllEdges().size());
}

TEST(GraphMLReader, IsTheFrontEndsReaderAndWriter)
{
    using namespace representation;
    // at() throws when no entry exists for the format, and the cast gives null when the entry is
    // of another class, so either mistake fails the test.
    EXPECT_NE(nullptr, std::dynamic_pointer_cast<io::GraphMLReader>(io::GraphIO::msReaders.at(GRAPHML)));
    EXPECT_NE(nullptr, std::dynamic_pointer_cast<io::GraphMLWriter>(io::GraphIO::msWriters.at(GRAPHML)));

    BaseGraph::Ptr graph = lemonGraph();
    // With UNKNOWN the caller names no format, and the front end has to find the GraphML reader by
    // itself.
    io::GraphIO::read(dataPath("graphml/valid/plain.graphml"), graph, UNKNOWN);
    EXPECT_EQ(readLines(dataPath("graphml/valid/plain.expected")), describe(*graph));
}

namespace {

/// `text` with a comment of 5 MB after its XML declaration, on the same line: a file of several
/// parser buffers that reads as the small one.
std::string padded(const std::string& text)
{
    const size_t end = text.find("?>");
    // XML allows a declaration only at the very start, so the comment has to follow it. In <?xml
    // version="1.0"?> the "?>" is found at 19, which gives 21, the length of the declaration; a
    // text without one gets the comment at position 0.
    const size_t declaration = text.compare(0, 5, "<?xml") == 0 && end != std::string::npos ? end + 2 : 0;
    return text.substr(0, declaration) + "<!--" + std::string(5 << 20, ' ') + "-->" + text.substr(declaration);
}

/// A GraphML text of `count` nodes in two nested groups, each node with an edge to the one before.
std::string manyNodes(size_t count)
{
    // For 5000 this makes 5002 nodes, counting "group" and "inner", and 5000 edges: 4999 between
    // neighbours and the last one from "group" to "n0". That last edge needs a count of at least
    // 1, or its target does not exist.
    std::string text = "<?xml version=\"1.0\"?>\n<graphml><graph><node id=\"group\"><graph>"
                       "<node id=\"inner\"><graph>";
    for(size_t i = 0; i < count; ++i)
    {
        text += "<node id=\"n" + std::to_string(i) + "\"/>";
        // The first node has none before it, and i - 1 would wrap around to a huge number for the
        // unsigned 0.
        if(i > 0)
            text += "<edge source=\"n" + std::to_string(i) + "\" target=\"n" + std::to_string(i - 1) + "\"/>";
    }
    return text + "</graph></node></graph></node><edge source=\"group\" target=\"n0\"/></graph></graphml>\n";
}

} // namespace

TEST(GraphMLReader, ALargeFileReadsAsTheSmallOne)
{
    // Every valid sample, padded; and a graph of many records, in its small and its padded form.
    TemporaryDirectory directory;
    std::vector<std::string> samples;
    for(const FormatCase& file : formatCases("graphml/valid", ".graphml"))
        if(file.name != "utf16") // a UTF-8 comment does not go into it
            samples.push_back(file.path);
    writeFile(directory.file("many.graphml"), manyNodes(5000));
    samples.push_back(directory.file("many.graphml"));
    for(const std::string& small : samples)
    {
        const std::string large = directory.file("large.graphml");
        writeFile(large, padded(readFile(small)));
        BaseGraph::Ptr fromSmall = lemonGraph();
        BaseGraph::Ptr fromLarge = lemonGraph();
        vardek::logging::ScopedCapture smallLog;
        io::GraphMLReader().read(small, fromSmall);
        // Copied before the second read starts, so nothing logged later can get into the
        // expectation.
        std::vector<std::string> expected = smallLog.texts(vardek::logging::Warning);
        // Warnings may name the file they came from, so the small file's path is exchanged for the
        // large one's before the lists are compared.
        for(std::string& warning : expected)
            if(warning.find(small) != std::string::npos)
                warning.replace(warning.find(small), small.size(), large);
        vardek::logging::ScopedCapture largeLog;
        io::GraphMLReader().read(large, fromLarge);
        EXPECT_EQ(describe(*fromSmall), describe(*fromLarge)) << small;
        EXPECT_EQ(expected, largeLog.texts(vardek::logging::Warning)) << small;
        // The order of the start tags, also across the batches the file is handed on in.
        EXPECT_EQ(labels(fromSmall->getAllVertices()), labels(fromLarge->getAllVertices())) << small;
    }
}

TEST(GraphMLReader, ALargeFileThatFailsLeavesTheGraphAlone)
{
    TemporaryDirectory directory;
    const std::string truncated = directory.file("truncated.graphml");
    const std::string many = manyNodes(5000);
    // Dropping 40 characters ends the text in the middle of the last edge, right after "<edge
    // source=". The error therefore appears only after all 5002 nodes have been parsed.
    writeFile(truncated, padded(many.substr(0, many.size() - 40)));
    const std::string secret = directory.file("secret.graphml");
    // The position is looked up in the text of 5000 nodes but used in that of 3000, which works
    // because both are identical up to this node. The 15 is the length of the replaced <node
    // id="n0"/>.
    writeFile(secret, padded(manyNodes(3000).replace(many.find("<node id=\"n0\"/>"), 15,
                                                     "<node id=\"n0\"><data key=\"0\">iotest::SecretVertex</data>"
                                                     "<data key=\"iotest::SecretVertex-attribute-0\">x</data></node>")));
    BaseGraph::Ptr graph = lemonGraph();
    graph->addVertex(std::make_shared<Vertex>("keep"));
    vardek::logging::ScopedCapture log;
    // Position 0 means that the message starts with this text; the line number after it is left
    // open.
    EXPECT_EQ(0u, thrownText<std::runtime_error>([&] { io::GraphMLReader().read(truncated, graph); })
                      .find("tessal::io::GraphMLReader::read: cannot parse '" + truncated + "': line "));
    int thrown = 0;
    try
    {
        io::GraphMLReader().read(secret, graph);
    }
    catch(int value)
    {
        thrown = value;
    }
    EXPECT_EQ(42, thrown);
    EXPECT_EQ(std::vector<std::string>{"vertex tessal::Vertex 'keep'"}, describe(*graph));
    // A read that fails as a whole reports through its exception alone and leaves no warnings
    // about single elements.
    EXPECT_TRUE(log.texts(vardek::logging::Warning).empty());
}

TEST(GraphMLReader, AnAttributeOfAMillionAmpersandsIsReadInOnePass)
{
    // One replacement per "&" took minutes for a file of a few megabytes.
    TemporaryDirectory directory;
    std::string id;
    for(int i = 0; i < 1000000; ++i)
        id += "&amp;";
    writeFile(directory.file("amp.graphml"), "<graphml><graph><node id=\"" + id + "\"/></graph></graphml>");
    BaseGraph::Ptr graph = lemonGraph();
    io::GraphMLReader().read(directory.file("amp.graphml"), graph);
    // Has to be an ASSERT, since the next line takes the first vertex. The node carries no label
    // data, so its id becomes the label.
    ASSERT_EQ(1u, graph->getVertexCount());
    EXPECT_EQ(std::string(1000000, '&'), graph->getAllVertices()[0]->getLabel());
}
