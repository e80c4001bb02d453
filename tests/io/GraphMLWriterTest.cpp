// The GraphML writer: the exact layout, the key list, round trips through the reader, and writes
// that fail without harming the file they were to replace.
#include "IoTestElements.hpp"
#include "support/TestSupport.hpp"

#include <tessal/GraphIO.hpp>
#include <tessal/io/GraphMLReader.hpp>
#include <tessal/io/GraphMLWriter.hpp>

#include <boost/filesystem.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

using namespace tessal;
using namespace tessal::test;

namespace {

// Writes graphs as GraphML and checks the text, the directory around it and what the reader makes
// of it. The round trips build a graph from a table of cases, write it, read it into a second
// graph and compare both by description and by UUID. Other tests compare a whole file literally or
// count its lines, which fixes the order of keys, nodes and edges. The failure tests start from an
// existing file and require that it keeps its content and that nothing else is left beside it.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    size_t start = 0;
    // Only text that ends in a newline counts as a line: "a\nb" gives just "a". The written files
    // end with a newline, so nothing of them is lost here.
    for(size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start))
    {
        result.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

/// The names in a directory.
std::set<std::string> entries(const std::string& directory)
{
    std::set<std::string> names;
    // The iterator also returns names that start with a dot, so a forgotten temporary file would
    // show up whatever its name.
    for(const auto& entry : boost::filesystem::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

/// Every element's UUID with its type and label, and every edge's UUIDs with its ends' UUIDs.
std::multiset<std::string> identities(const BaseGraph& graph)
{
    // Edges are tied to the UUIDs of their ends and not to labels, so an edge attached to the
    // wrong one of two vertices with equal labels is noticed.
    std::multiset<std::string> result;
    for(const Vertex::Ptr& vertex : graph.getAllVertices())
        result.insert("vertex " + boost::uuids::to_string(vertex->getUuid()));
    for(const Edge::Ptr& edge : graph.getAllEdges())
        result.insert("edge " + boost::uuids::to_string(edge->getUuid()) + " from " +
                      boost::uuids::to_string(edge->getSourceVertex()->getUuid()) + " to " +
                      boost::uuids::to_string(edge->getTargetVertex()->getUuid()));
    return result;
}

struct RoundTrip
{
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores, as GoogleTest demands.
    std::string name;
    // Receives an empty graph and fills it.
    std::function<void(BaseGraph&)> build;
};

const std::vector<RoundTrip>& roundTrips()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<RoundTrip> cases = {
        {"Empty", [](BaseGraph&) {}},
        {"OneVertex", [](BaseGraph& g) { g.addVertex(std::make_shared<Vertex>("alone")); }},
        {"SelfLoopAndParallelEdges", addLoopsAndParallelEdges},
        {"TypedWithAttributes",
         [](BaseGraph& g) {
             // The values are chosen to stress the attributes: markup characters, quotes and a
             // letter outside ASCII here, and an empty text in the next line.
             auto bern = city("Bern", 134000, "Bärn & <so> \"quoted\"");
             auto thun = city("Thun", 43000, "");
             auto plain = std::make_shared<Vertex>("plain");
             // The vertices are not added one by one, because addEdge brings the ends of an edge
             // into the graph.
             g.addEdge(road(bern, thun, "A6", 4));
             g.addEdge(road(thun, bern, "", 0));
             g.addEdge(road(thun, thun, "ring", 2));
             g.addEdge(std::make_shared<Edge>(plain, bern, "plain edge"));
             auto town = std::make_shared<TownAndCountryVertex>("Town & Country");
             town->population = 77;
             town->motto = "&";
             g.addEdge(std::make_shared<Edge>(town, bern));
         }},
        {"AwkwardLabels",
         [](BaseGraph& g) {
             Vertex::PtrList vertices;
             // Each label breaks a different shortcut. A parser turns a bare carriage return into
             // a newline, so "\r" survives only if it is written as a character reference; "]]>"
             // may not stand literally in XML text; "&amp; stays text" has to be escaped once more
             // or it comes back as "&"; and the blank and empty labels must not be trimmed or
             // taken for missing.
             for(const char* label : {"a & b", "<tag attr=\"v\">", "it's", "Zürich ☺ λ 北京", "", " ", "  two  blanks ",
                                      "two\nlines", "tab\there", "]]>", "&amp; stays text",
                                      "carriage\rreturn", "crlf\r\n"})
             {
                 // Kept in a list as well, since the edges below pick their ends by position: 3 is
                 // the label with several scripts and 4 the empty one.
                 vertices.push_back(std::make_shared<Vertex>(label));
                 g.addVertex(vertices.back());
             }
             g.addEdge(std::make_shared<Edge>(vertices[0], vertices[1], "\"<&>\""));
             g.addEdge(std::make_shared<Edge>(vertices[3], vertices[4], " "));
         }},
    };
    return cases;
}

class GraphMLRoundTrip : public ::testing::TestWithParam<RoundTrip>
{};

} // namespace

TEST_P(GraphMLRoundTrip, ReadsBackWhatWasWritten)
{
    TemporaryDirectory directory;
    const std::string path = directory.file("graph.graphml");
    BaseGraph::Ptr original = lemonGraph();
    GetParam().build(*original);
    io::GraphMLWriter().write(path, original);

    BaseGraph::Ptr copy = lemonGraph();
    // Created after the write, so what it collects comes from the reader alone.
    vardek::logging::ScopedCapture log;
    io::GraphMLReader().read(path, copy);
    EXPECT_TRUE(log.texts(vardek::logging::Warning).empty());
    // The descriptions compare what the elements contain, and the identities add the UUIDs, so a
    // copy with the right labels but new UUIDs still fails.
    EXPECT_EQ(describe(*original), describe(*copy));
    EXPECT_EQ(identities(*original), identities(*copy));
}

// The last argument names each test after its case, which gives for example
// Graphs/GraphMLRoundTrip.ReadsBackWhatWasWritten/Empty instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Graphs, GraphMLRoundTrip, ::testing::ValuesIn(roundTrips()),
                         [](const ::testing::TestParamInfo<RoundTrip>& info) { return info.param.name; });

TEST(GraphMLWriter, WritesTheExactLayout)
{
    BaseGraph::Ptr graph = lemonGraph();
    auto first = std::make_shared<Vertex>("first");
    auto second = std::make_shared<Vertex>("se\"c<o>nd & co");
    auto edge = std::make_shared<Edge>(second, first, "e");
    // Fixed UUIDs, because the file contains them and the expected text has to be known in
    // advance.
    first->setUuid("00000000-0000-4000-8000-000000000001");
    second->setUuid("00000000-0000-4000-8000-000000000002");
    edge->setUuid("00000000-0000-4000-8000-000000000003");
    graph->addVertex(first);
    graph->addVertex(second);
    graph->addEdge(edge);

    TemporaryDirectory directory;
    const std::string path = directory.file("exact.graphml");
    io::GraphMLWriter().write(path, graph);

    // Every key is declared once for nodes and once for edges, in the order 0, 1, 2. That makes
    // six blocks of three lines; key 0 defaults to the library's base type and the other two to an
    // empty text.
    std::string keys;
    for(const char* domain : {"node", "edge"})
        keys += std::string("  <key id=\"0\" for=\"") + domain + "\" attr.name=\"class\" attr.type=\"string\">\n" +
                "    <default>tessal::" + (domain[0] == 'n' ? "Vertex" : "Edge") + "</default>\n  </key>\n";
    for(const char* id : {"1", "2"})
        for(const char* domain : {"node", "edge"})
            keys += std::string("  <key id=\"") + id + "\" for=\"" + domain + "\" attr.name=\"" +
                    (id[0] == '1' ? "label" : "uuid") + "\" attr.type=\"string\">\n    <default></default>\n  </key>\n";
    // The vertex added last is written first but keeps its id 1, and the edge refers to these ids
    // and not to UUIDs. Quotes stay as they are in element text, while "<", ">" and "&" are
    // escaped. The id of the graph differs between graph objects and is therefore asked for.
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\"  "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
        " xsi:schemaLocation=\"http://graphml.graphdrawing.org/xmlns "
        "http://graphml.graphdrawing.org/xmlns/1.0/graphml.xsd\">\n" +
        keys + "\n  <graph id=\"" + std::to_string(graph->getId()) + "\" edgedefault=\"directed\">\n" +
        "    <node id=\"1\">\n"
        "      <data key=\"0\">tessal::Vertex</data>\n"
        "      <data key=\"1\">se\"c&lt;o&gt;nd &amp; co</data>\n"
        "      <data key=\"2\">00000000-0000-4000-8000-000000000002</data>\n"
        "    </node>\n"
        "    <node id=\"0\">\n"
        "      <data key=\"0\">tessal::Vertex</data>\n"
        "      <data key=\"1\">first</data>\n"
        "      <data key=\"2\">00000000-0000-4000-8000-000000000001</data>\n"
        "    </node>\n"
        "\n"
        "    <edge id=\"0\"     source=\"1\"     target=\"0\">\n"
        "      <data key=\"0\">tessal::Edge</data>\n"
        "      <data key=\"1\">e</data>\n"
        "      <data key=\"2\">00000000-0000-4000-8000-000000000003</data>\n"
        "    </edge>\n"
        "\n"
        "  </graph>\n"
        "</graphml>\n";
    EXPECT_EQ(expected, readFile(path));
}

TEST(GraphMLWriter, BlockSizesFollowTheTypesAndTheirAttributes)
{
    struct Case
    {
        std::string name;
        std::function<void(BaseGraph&)> build;
        size_t lines;
        std::vector<std::string> attributeKeys;
    };
    // Shared by several cases and captured by reference, so the build functions may run only while
    // this test is active.
    auto a = std::make_shared<Vertex>("a");
    auto b = std::make_shared<Vertex>("b");
    // Three lines for each edge attribute that does not come from the test's own types. It is
    // computed so that the expected size follows the types the library registers.
    size_t libraryKeyLines = 0;
    for(const Attribute& attribute : EdgeTypeManager::getInstance()->getKnownAttributes({}))
        if(attribute.className.rfind("iotest::", 0) != 0)
            libraryKeyLines += 3;
    // The terms of each sum follow the file from top to bottom. For "plain" these are 3 header
    // lines, the blank and the graph tag, 18 lines for the six common keys, 3 vertices and 2 edges
    // of 5 lines each, a blank after either group and 2 closing tags: 3 + 2 + 18 + 15 + 1 + 10 + 1
    // + 2 = 52.
    const std::vector<Case> cases = {
        {"plain",
         [&](BaseGraph& g) {
             g.addEdge(std::make_shared<Edge>(a, b));
             g.addEdge(std::make_shared<Edge>(b, b));
             g.addVertex(std::make_shared<Vertex>("c"));
         },
         4 + 18 + 1 + 3 * 5 + 1 + 2 * 5 + 1 + 2,
         {}},
        // Two attribute lines per city, one per road; three key lines per known attribute.
        {"typed",
         [&](BaseGraph& g) {
             auto x = city("x", 1, "m");
             g.addEdge(road(x, a, "r", 1));
             g.addEdge(std::make_shared<Edge>(a, x));
         },
         4 + 18 + 9 + 1 + 2 * 5 + 2 + 1 + 2 * 5 + 1 + 1 + 2,
         {"iotest::CityVertex-attribute-0", "iotest::CityVertex-attribute-1", "iotest::RoadEdge-attribute-0"}},
        // Without edges, the keys of every registered edge type's attributes are declared, those
        // of the types that the library registers itself included.
        {"no edges", [&](BaseGraph& g) { g.addVertex(a); }, 4 + 18 + 3 + libraryKeyLines + 1 + 5 + 1 + 1 + 2,
         {"iotest::RoadEdge-attribute-0"}},
    };
    for(const Case& c : cases)
    {
        BaseGraph::Ptr graph = lemonGraph();
        c.build(*graph);
        TemporaryDirectory directory;
        const std::string path = directory.file("g.graphml");
        io::GraphMLWriter().write(path, graph);
        const std::vector<std::string> written = lines(readFile(path));
        EXPECT_EQ(c.lines, written.size()) << c.name;
        // Keeps the order of the file and any repeated key, so a key declared twice fails the
        // comparison.
        std::vector<std::string> keys;
        // The id is what stands between the first two quotes of the line.
        for(const std::string& line : written)
            if(line.find("<key id=\"iotest::") != std::string::npos)
                keys.push_back(line.substr(line.find('"') + 1, line.find('"', line.find('"') + 1) - line.find('"') - 1));
        EXPECT_EQ(c.attributeKeys, keys) << c.name;
    }
}

TEST(GraphMLWriter, DeclaresTheAttributesOfEveryVertexTypeForAGraphWithoutVertices)
{
    io::GraphMLWriter writer;
    // The empty first list stands for every registered vertex type, whereas the second names a
    // single edge type. That is why the attributes of the vertex types appear and the one of
    // RoadEdge does not.
    const std::string keys = writer.generateKeyList({}, {"tessal::Edge"}, 0);
    EXPECT_NE(std::string::npos,
              keys.find("<key id=\"iotest::CityVertex-attribute-1\" for=\"node\" attr.name=\"population\""));
    EXPECT_NE(std::string::npos, keys.find("<key id=\"iotest::SecretVertex-attribute-0\" for=\"node\""));
    EXPECT_EQ(std::string::npos, keys.find("RoadEdge"));
}

TEST(GraphMLWriter, AFailedWriteLeavesTheOldFile)
{
    TemporaryDirectory directory;
    const std::string path = directory.file("kept.graphml");
    writeFile(path, "the old content\n");

    BaseGraph::Ptr graph = lemonGraph();
    graph->addVertex(std::make_shared<Vertex>("fine"));
    // Writing this vertex throws in the middle of the output, and the type's own message has to
    // reach the caller unchanged.
    graph->addVertex(std::make_shared<SecretVertex>("cannot be written"));
    EXPECT_EQ("the secret stays in memory",
              thrownText<std::runtime_error>([&] { io::GraphMLWriter().write(path, graph); }));
    EXPECT_EQ("the old content\n", readFile(path));
    // The old name alone: the temporary file of the failed write is gone too.
    EXPECT_EQ(std::set<std::string>{"kept.graphml"}, entries(directory.path()));

    // The temporary file is created beside the target, so a missing directory is noticed there,
    // before any output exists.
    const std::string missing = directory.file("no/such/dir/g.graphml");
    EXPECT_EQ("tessal::io::GraphMLWriter::write: cannot create a temporary file beside '" + missing +
                  "': No such file or directory",
              thrownText<std::runtime_error>([&] { io::GraphMLWriter().write(missing, lemonGraph()); }));

    // A directory in the place of the target must be refused and must survive, even though the
    // graph to write is empty and could not fail by itself.
    boost::filesystem::create_directory(directory.file("taken.graphml"));
    EXPECT_EQ("tessal::io::GraphMLWriter::write: cannot replace '" + directory.file("taken.graphml") +
                  "': not a regular file but a directory",
              thrownText<std::runtime_error>(
                  [&] { io::GraphMLWriter().write(directory.file("taken.graphml"), lemonGraph()); }));
    EXPECT_TRUE(boost::filesystem::is_directory(directory.file("taken.graphml")));
    EXPECT_EQ((std::set<std::string>{"kept.graphml", "taken.graphml"}), entries(directory.path()));
}

TEST(GraphMLWriter, RefusesTextsThatXmlCannotCarry)
{
    // Such a file would be refused by every reader, ours included: the write fails instead and
    // leaves the old file.
    TemporaryDirectory directory;
    const std::string path = directory.file("kept.graphml");
    writeFile(path, "the old content\n");
    // In order: a control character that XML 1.0 excludes, a byte that never occurs in UTF-8, a
    // lead byte without its continuation, the UTF-8 form of a surrogate, and a NUL. The last needs
    // its length of 12, because the string would otherwise end at the NUL and become a harmless
    // "nul ".
    for(const std::string& label : {std::string("bell\x07"), std::string("\xff"), std::string("cut \xc3"),
                                    std::string("surrogate \xed\xa0\x80"), std::string("nul \0 inside", 12)})
    {
        BaseGraph::Ptr graph = lemonGraph();
        graph->addVertex(std::make_shared<Vertex>(label));
        EXPECT_THROW(io::GraphMLWriter().write(path, graph), std::runtime_error) << label;
        EXPECT_EQ("the old content\n", readFile(path));
    }
    EXPECT_EQ(std::set<std::string>{"kept.graphml"}, entries(directory.path()));
}

TEST(GraphMLWriter, TheFrontEndAndTheReferenceOverloadWriteTheSameFile)
{
    BaseGraph::Ptr graph = lemonGraph();
    auto a = std::make_shared<Vertex>("a");
    graph->addEdge(std::make_shared<Edge>(a, std::make_shared<Vertex>("b"), "ab"));
    TemporaryDirectory directory;

    // One graph object serves all three files, since the id of the graph is part of the output and
    // a second object would change it.
    io::GraphMLWriter().write(directory.file("pointer.graphml"), graph);
    io::GraphMLWriter().write(directory.file("reference.graphml"), *graph);
    // The front end adds the extension to "g" and returns the full name; the directory and its
    // slash are cut off for the comparison.
    EXPECT_EQ("g.graphml", io::GraphIO::write(directory.file("g"), graph, representation::GRAPHML)
                               .substr(directory.path().size() + 1));
    EXPECT_EQ(readFile(directory.file("pointer.graphml")), readFile(directory.file("reference.graphml")));
    EXPECT_EQ(readFile(directory.file("pointer.graphml")), readFile(directory.file("g.graphml")));
    // The two ends came in with their edge, and writing has neither removed nor replaced them.
    EXPECT_EQ(2u, graph->getAllVertices().size());
    EXPECT_TRUE(graph->contains(a));
}
