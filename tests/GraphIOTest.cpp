// The file front end: suffixes, formats, and the checks made before a reader or writer is called.
#include "support/TestFiles.hpp"
#include "support/TestSupport.hpp"

#include <tessal/GraphIO.hpp>

#include <vardek/logging/Logger.hpp>

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

using namespace tessal;
using namespace tessal::representation;
using tessal::io::GraphIO;

namespace {

// Checks how file names, suffixes and formats map to each other, and in which order reading and
// writing refuse bad input. This helper runs a call and returns the text of the expected
// exception, so the tests can compare whole messages. An exception of another type passes through
// to the test framework, and a call that does not throw yields a text that matches no expected
// message. Passing UNKNOWN as the format asks for it to be taken from the file name.
template <typename Exception>
std::string failure(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch(const Exception& e)
    {
        return e.what();
    }
    return "(no exception of the expected type)";
}

} // namespace

TEST(GraphIO, Tables)
{
    EXPECT_EQ((std::map<Type, std::string>{{UNKNOWN, "UNKNOWN"}, {GEXF, "GEXF"}, {GRAPHML, "GRAPHML"},
                                           {LEMON, "LEMON"}, {YAML, "YAML"}, {GRAPHVIZ, "GRAPHVIZ"}}),
              TypeTxt);
    // Two formats have a second spelling, xml for GEXF and yml for YAML, so the way back from
    // format to suffix has to settle on one.
    EXPECT_EQ((GraphIO::SuffixMap{{"dot", GRAPHVIZ}, {"gexf", GEXF}, {"graphml", GRAPHML}, {"lemon", LEMON},
                                  {"xml", GEXF}, {"yaml", YAML}, {"yml", YAML}}),
              GraphIO::msSuffixes);
    // LEMON and GRAPHVIZ are recognised by suffix but have no reader. Reading such a file
    // therefore fails on the format, not on the name.
    EXPECT_EQ(0u, GraphIO::msReaders.count(LEMON));
    EXPECT_EQ(0u, GraphIO::msReaders.count(GRAPHVIZ));
    EXPECT_EQ(0u, GraphIO::msWriters.count(LEMON));
    EXPECT_EQ(0u, GraphIO::msReaders.count(UNKNOWN));
}

TEST(GraphIO, TypeFromFilename)
{
    struct Case
    {
        std::string name;
        Type type;
    };
    // A dot alone does not make a suffix: nothing after it, upper case, a digit as in bak1, or a
    // dot that belongs to a directory all give UNKNOWN.
    const std::vector<Case> cases = {
        {"graph.gexf", GEXF},    {"graph.xml", GEXF},     {"a.b.yaml", YAML},   {"graph.dot", GRAPHVIZ},
        {"graph.yml", YAML},
        {"graph.lemon", LEMON},  {"g.graphml", GRAPHML},  {"graph", UNKNOWN},   {"graph.", UNKNOWN},
        {"graph.GEXF", UNKNOWN}, {"graph.bak1", UNKNOWN}, {"my.dir/graph", UNKNOWN}, {"", UNKNOWN},
    };
    for(const Case& c : cases)
    {
        // A new capture for each name keeps an earlier message from satisfying the check.
        vardek::logging::ScopedCapture log;
        EXPECT_EQ(c.type, GraphIO::getTypeFromFilename(c.name)) << c.name;
        if(c.type == UNKNOWN)
        {
            EXPECT_TRUE(log.contains(vardek::logging::Debug, "No suffix found in filename '" + c.name + "'")) << c.name;
        }
    }
    vardek::logging::ScopedCapture log;
    GraphIO::getTypeFromFilename("a.b.yaml");
    EXPECT_TRUE(log.contains(vardek::logging::Debug, "Found suffix of filename 'a.b.yaml' : yaml"));
    // A suffix that is well formed but not in the table throws, unlike the names above that count
    // as having none.
    EXPECT_EQ("tessal::GraphIO::getTypeFromSuffix:  unknown suffix 'txt'",
              failure<std::invalid_argument>([] { GraphIO::getTypeFromFilename("graph.txt"); }));
}

TEST(GraphIO, Suffixes)
{
    EXPECT_EQ("gexf", GraphIO::getSuffix(GEXF));
    EXPECT_EQ("graphml", GraphIO::getSuffix(GRAPHML));
    EXPECT_EQ("lemon", GraphIO::getSuffix(LEMON));
    EXPECT_EQ("yaml", GraphIO::getSuffix(YAML));
    EXPECT_EQ("dot", GraphIO::getSuffix(GRAPHVIZ));
    EXPECT_EQ("tessal::GraphIO::getSuffix:  could not retrieve suffix for format 'UNKNOWN'",
              failure<std::runtime_error>([] { GraphIO::getSuffix(UNKNOWN); }));
    EXPECT_EQ(GEXF, GraphIO::getTypeFromSuffix("xml"));
    // Given directly, GEXF is an unknown suffix and throws, while the name graph.GEXF only gives
    // UNKNOWN.
    EXPECT_EQ("tessal::GraphIO::getTypeFromSuffix:  unknown suffix 'GEXF'",
              failure<std::invalid_argument>([] { GraphIO::getTypeFromSuffix("GEXF"); }));
}

TEST(GraphIO, AppendSuffix)
{
    EXPECT_EQ("graph.gexf", GraphIO::appendSuffix("graph", GEXF));
    // A suffix that already stands for the format is kept, even in its second spelling: graph.xml
    // does not become graph.xml.gexf.
    EXPECT_EQ("graph.xml", GraphIO::appendSuffix("graph.xml", GEXF));
    // UNKNOWN is accepted when the name already has a suffix. With the bare name graph it throws,
    // as there is nothing to append.
    EXPECT_EQ("graph.gexf", GraphIO::appendSuffix("graph.gexf", UNKNOWN));
    EXPECT_EQ("graph.bak1.yaml", GraphIO::appendSuffix("graph.bak1", YAML));
    EXPECT_EQ("g.dot", GraphIO::appendSuffix("g", GRAPHVIZ));
    // A suffix of another format is a conflict and is not extended to graph.yaml.gexf.
    EXPECT_EQ("tessal::GraphIO::appendSuffix:  could not append suffix for format 'GEXF' to 'graph.yaml'",
              failure<std::invalid_argument>([] { GraphIO::appendSuffix("graph.yaml", GEXF); }));
    EXPECT_EQ("tessal::GraphIO::appendSuffix:  could not append suffix for format 'UNKNOWN' to 'graph'",
              failure<std::invalid_argument>([] { GraphIO::appendSuffix("graph", UNKNOWN); }));
    EXPECT_EQ("tessal::GraphIO::getTypeFromSuffix:  unknown suffix 'txt'",
              failure<std::invalid_argument>([] { GraphIO::appendSuffix("graph.txt", GEXF); }));
}

TEST(GraphIO, ReadChecksTheFileBeforeTheFormat)
{
    test::TemporaryDirectory dir;
    test::MapGraph graph;
    // LEMON has no reader either, so this message shows that the file's existence is checked
    // first.
    EXPECT_EQ("tessal::GraphIO::read: file '" + dir.file("missing.lemon") + "' does not exist",
              failure<std::invalid_argument>([&] { GraphIO::read(dir.file("missing.lemon"), graph, UNKNOWN); }));

    // The content does not matter, since the reads below end before a reader is called.
    for(const std::string name : {"g.dot", "g.lemon", "g", "g.txt"})
        test::writeFile(dir.file(name), "x");
    EXPECT_EQ("GraphIO: reading format ' GRAPHVIZ' is not supported",
              failure<std::runtime_error>([&] { GraphIO::read(dir.file("g.dot"), graph, UNKNOWN); }));
    EXPECT_EQ("GraphIO: reading format ' LEMON' is not supported",
              failure<std::runtime_error>([&] { GraphIO::read(dir.file("g.lemon"), graph, UNKNOWN); }));
    EXPECT_EQ("tessal::GraphIO::read:  reading from file '" + dir.file("g") +
                  "' failed since filename has no meaningful suffix and no format is given",
              failure<std::invalid_argument>([&] { GraphIO::read(dir.file("g"), graph, UNKNOWN); }));
    EXPECT_EQ("tessal::GraphIO::getTypeFromSuffix:  unknown suffix 'txt'",
              failure<std::invalid_argument>([&] { GraphIO::read(dir.file("g.txt"), graph, UNKNOWN); }));
    // A given format is not checked against the suffix when reading.
    EXPECT_EQ("GraphIO: reading format ' LEMON' is not supported",
              failure<std::runtime_error>([&] { GraphIO::read(dir.file("g.dot"), graph, LEMON); }));
    // GRAPHVIZ alone would give a std::runtime_error, as above. The std::invalid_argument shows
    // that the null graph is noticed before the format.
    EXPECT_THROW(GraphIO::read(dir.file("g.dot"), BaseGraph::Ptr(), UNKNOWN), std::invalid_argument);
}

TEST(GraphIO, WriteChecksTheGraphBeforeTheFormat)
{
    test::TemporaryDirectory dir;
    auto graph = std::make_shared<test::MapGraph>();
    const std::string name = dir.file("g.lemon");
    // The name leads to a format without a writer, yet the empty graph and then the null pointer
    // are what get reported.
    EXPECT_EQ("tessal::GraphIO::write:  trying to write empty graph to '" + name + "'",
              failure<std::invalid_argument>([&] { GraphIO::write(name, graph, UNKNOWN); }));
    EXPECT_EQ("tessal::GraphIO::write:  null pointer given as graph to write to '" + name + "'",
              failure<std::invalid_argument>([&] { GraphIO::write(name, BaseGraph::Ptr(), UNKNOWN); }));

    // One vertex makes the graph non-empty, so the same call now gets as far as the format.
    graph->addVertex(std::make_shared<Vertex>("v"));
    EXPECT_EQ("GraphIO: writing format ' LEMON' is not supported",
              failure<std::runtime_error>([&] { GraphIO::write(name, graph, UNKNOWN); }));
    EXPECT_EQ("tessal::GraphIO::write:  write to file '" + dir.file("g") +
                  "' failed since filename has no meaningful suffix and no format is given",
              failure<std::invalid_argument>([&] { GraphIO::write(dir.file("g"), *graph, UNKNOWN); }));
    // The refused writes must not leave a file behind.
    EXPECT_FALSE(boost::filesystem::exists(name));
}
