// The writer of the YAML-like format: the layout, the stored name, round trips of what the format
// carries, and failed writes.
#include "IoTestElements.hpp"
#include "support/TestSupport.hpp"

#include <tessal/GraphIO.hpp>
#include <tessal/io/YamlReader.hpp>
#include <tessal/io/YamlWriter.hpp>

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <vardek/logging/Logger.hpp>

using namespace tessal;
using namespace tessal::test;

namespace {

/// The lines of `describe` with every edge type read as the plain edge, which is all the format
/// knows of edges, and the attribute texts of a type's prototype.
std::vector<std::string> asCarried(const BaseGraph& graph)
{
    BaseGraph::Ptr carried = lemonGraph();
    // From an original vertex to its copy, so that the copied edges join copies and the original
    // graph is not changed.
    std::map<Vertex::Ptr, Vertex::Ptr> copies;
    for(const Vertex::Ptr& vertex : graph.getAllVertices())
    {
        // The type is looked up by class name, as a reader has to do it: class name and label are
        // all that is taken over from the vertex.
        copies[vertex] = VertexTypeManager::getInstance()->createVertex(vertex->getClassName(), vertex->getLabel(), false);
        carried->addVertex(copies[vertex]);
    }
    // Runs after all vertices are copied, so both ends are found in the map. A road or other
    // special edge becomes a plain Edge with the same label.
    for(const Edge::Ptr& edge : graph.getAllEdges())
        carried->addEdge(
            std::make_shared<Edge>(copies[edge->getSourceVertex()], copies[edge->getTargetVertex()], edge->getLabel()));
    return describe(*carried);
}

} // namespace

TEST(YamlWriter, WritesTheLayout)
{
    BaseGraph::Ptr graph = lemonGraph();
    auto a = std::make_shared<Vertex>("a");
    // Non-ASCII letters, markup characters and quotes: the expected text below has them unescaped.
    auto city = std::make_shared<CityVertex>("Zürich&<\"x\">");
    graph->addVertex(a);
    // city is not added by itself; addEdge brings it in. So a has id 0 and city id 1.
    graph->addEdge(std::make_shared<Edge>(a, city, "ac"));
    graph->addEdge(std::make_shared<Edge>(city, city, ""));

    TemporaryDirectory directory;
    const std::string path = directory.file("g.yaml");
    vardek::logging::ScopedCapture log;
    io::YamlWriter().write(path, graph);
    EXPECT_EQ(std::vector<std::string>{"rendering graph to file '" + path + "'"}, log.texts(vardek::logging::Info));
    // Both sections list the newest element first: city (1) before a (0), and the loop before
    // "ac". An empty label is written as "~", and the ends of an edge are given by node id.
    EXPECT_EQ("nodes:\n"
              "  - id: 1\n"
              "    type: iotest::CityVertex\n"
              "    label: Zürich&<\"x\">\n"
              "  - id: 0\n"
              "    type: tessal::Vertex\n"
              "    label: a\n"
              "edges:\n"
              "  - fromNodeId: 1\n"
              "    toNodeId: 1\n"
              "    label: ~\n"
              "  - fromNodeId: 0\n"
              "    toNodeId: 1\n"
              "    label: ac\n",
              readFile(path));

    // Both section headers are written even when there is nothing to list.
    io::YamlWriter().write(directory.file("empty.yaml"), lemonGraph());
    EXPECT_EQ("nodes:\nedges:\n", readFile(directory.file("empty.yaml")));
}

TEST(YamlWriter, AppendsYmlWhenTheNameHasNeitherSuffixAnywhere)
{
    // The suffix is searched for in the whole path and not just at its end: "g.yml.txt" stays, and
    // so does "dir.yaml/g", where it belongs to the directory.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"g", "g.yml"},           {"g.txt", "g.txt.yml"},       {"g.yaml", "g.yaml"},
        {"g.yml", "g.yml"},       {"g.yml.txt", "g.yml.txt"},   {"a.yaml.bak", "a.yaml.bak"},
        {"dir.yaml/g", "dir.yaml/g"},
    };
    io::YamlWriter writer;
    for(const auto& c : cases)
        EXPECT_EQ(c.second, writer.getStoredFilename(c.first)) << c.first;

    TemporaryDirectory directory;
    BaseGraph::Ptr graph = lemonGraph();
    graph->addVertex(std::make_shared<Vertex>("v"));
    vardek::logging::ScopedCapture log;
    writer.write(directory.file("plain"), graph);
    // The file must exist under the stored name and not also under the name passed in; the log
    // message names the stored one.
    EXPECT_TRUE(boost::filesystem::exists(directory.file("plain.yml")));
    EXPECT_FALSE(boost::filesystem::exists(directory.file("plain")));
    EXPECT_EQ(std::vector<std::string>{"rendering graph to file '" + directory.file("plain.yml") + "'"},
              log.texts(vardek::logging::Info));
    // Through the front end the same bare name gets ".yaml", while the writer by itself appends
    // ".yml". The content is the same either way.
    EXPECT_EQ(directory.file("g.yaml"), io::GraphIO::write(directory.file("g"), graph, representation::YAML));
    EXPECT_EQ(readFile(directory.file("plain.yml")), readFile(directory.file("g.yaml")));
}

TEST(YamlWriter, RoundTripsWhatTheFormatCarries)
{
    struct Case
    {
        std::string name;
        // Fills an empty graph that the loop passes in.
        std::function<void(BaseGraph&)> build;
    };
    // Labels here are single words or empty, since the writer refuses others. The road in the
    // third case comes back as a plain edge, which asCarried() allows for. "a-b" is accepted
    // because "-" matters only at the start of a label.
    const std::vector<Case> cases = {
        {"one vertex", [](BaseGraph& g) { g.addVertex(std::make_shared<Vertex>("alone")); }},
        {"loops and parallel edges", addLoopsAndParallelEdges},
        {"types and one-word labels",
         [](BaseGraph& g) {
             g.addEdge(road(city("Bärn&<so>\"q\"'☺", 5, "m"), std::make_shared<Vertex>("λ"), "A6", 3));
         }},
        {"empty labels: a path of three unlabelled edges",
         [](BaseGraph& g) {
             Vertex::PtrList v;
             for(const char* label : {"", "b", "", "a-b"})
             {
                 v.push_back(std::make_shared<Vertex>(label));
                 g.addVertex(v.back());
             }
             // Joins v[0] to v[3] in a row, so unlabelled vertices and edges are told apart by
             // their ids alone.
             for(int i = 0; i < 3; ++i)
                 g.addEdge(std::make_shared<Edge>(v[i], v[i + 1], ""));
         }},
    };
    for(const Case& c : cases)
    {
        BaseGraph::Ptr original = lemonGraph();
        c.build(*original);
        TemporaryDirectory directory;
        const std::string path = directory.file("g.yaml");
        io::YamlWriter().write(path, original);
        BaseGraph::Ptr copy = lemonGraph();
        io::YamlReader().read(path, copy);
        // The copy is compared with what the format can carry, not with the original, whose edge
        // types and attributes may be lost.
        EXPECT_EQ(asCarried(*original), describe(*copy)) << c.name;

        // The overload that takes a reference must write the same bytes as the one that takes a
        // pointer.
        io::YamlWriter().write(directory.file("reference.yaml"), *original);
        EXPECT_EQ(readFile(path), readFile(directory.file("reference.yaml"))) << c.name;
    }
}

TEST(YamlWriter, AFailedWriteThrowsAndLeavesTheOldFile)
{
    TemporaryDirectory directory;
    BaseGraph::Ptr graph = lemonGraph();
    graph->addVertex(std::make_shared<Vertex>("v"));

    const std::string missing = directory.file("no/such/dir/g");
    vardek::logging::ScopedCapture log;
    // The message holds the name as passed in, without the ".yml" that a successful write would
    // add.
    const std::string text = "failed to open output file '" + missing + "' for graph export";
    EXPECT_EQ(text, thrownText<std::runtime_error>([&] { io::YamlWriter().write(missing, graph); }));
    EXPECT_EQ(std::vector<std::string>{text}, log.texts(vardek::logging::Error));
    // The "rendering graph" message may be logged only once the output could be opened.
    EXPECT_TRUE(log.texts(vardek::logging::Info).empty());

    const std::string taken = directory.file("taken.yaml");
    // A directory in the place of the target: it must be refused, not replaced.
    boost::filesystem::create_directory(taken);
    EXPECT_EQ("failed to open output file '" + taken + "' for graph export",
              thrownText<std::runtime_error>([&] { io::YamlWriter().write(taken, graph); }));
    EXPECT_TRUE(boost::filesystem::is_directory(taken));
    // One entry, the directory "taken.yaml". Neither failure may leave a temporary file.
    EXPECT_EQ(1, std::distance(boost::filesystem::directory_iterator(directory.path()),
                               boost::filesystem::directory_iterator()));
}

// The writer has to check all texts before it replaces the target: the old content must survive
// each refusal.
TEST(YamlWriter, RefusesTextsItsReaderWouldNotGiveBack)
{
    struct Case
    {
        std::string vertexLabel;
        std::string edgeLabel;
        std::string error;
    };
    // Common ending of the messages below; `error` in each case is the text after the writer's own
    // prefix.
    const std::string after = "; the format carries single words only";
    // One text is wrong in each case, so the message shows which element was refused. The NUL case
    // gives its length, 4, because a plain literal would end before the NUL; the message shows it
    // as a backslash and "0", while tab and newline appear raw. "anodes:" is refused because a
    // section word counts anywhere in the text.
    const std::vector<Case> cases = {
        {"two words", "e", "vertex 0 has the label 'two words', which holds whitespace or a NUL byte" + after},
        {"v", "line\nend", "edge 0 has the label 'line\nend', which holds whitespace or a NUL byte" + after},
        {"tab\t", "e", "vertex 0 has the label 'tab\t', which holds whitespace or a NUL byte" + after},
        {std::string("nul\0", 4), "e",
         "vertex 0 has the label 'nul\\0', which holds whitespace or a NUL byte" + after},
        {"~", "e", "vertex 0 has the label '~', which is \"~\", which stands for the empty text" + after},
        {"v", "-x", "edge 0 has the label '-x', which starts with \"-\", which starts a record" + after},
        {"anodes:", "e",
         "vertex 0 has the label 'anodes:', which holds \"nodes:\" or \"edges:\", which start a section" + after},
        {"v", "edges:", "edge 0 has the label 'edges:', which holds \"nodes:\" or \"edges:\", which start a section" + after},
    };
    TemporaryDirectory directory;
    const std::string path = directory.file("g.yaml");
    writeFile(path, "old\n");
    for(const Case& c : cases)
    {
        BaseGraph::Ptr graph = lemonGraph();
        auto vertex = std::make_shared<Vertex>(c.vertexLabel);
        graph->addVertex(vertex);
        // Vertex and loop are the first of their kind in a new graph, hence id 0 in the messages.
        graph->addEdge(std::make_shared<Edge>(vertex, vertex, c.edgeLabel));
        EXPECT_EQ("tessal::io::YamlWriter::write: " + c.error,
                  thrownText<std::runtime_error>([&] { io::YamlWriter().write(path, graph); }));
        EXPECT_EQ("old\n", readFile(path));
    }
    // After eight refused writes g.yaml is the one entry; a temporary file would make it more.
    EXPECT_EQ(1, std::distance(boost::filesystem::directory_iterator(directory.path()),
                               boost::filesystem::directory_iterator()));
}
