// GEXF files through io::GraphIO: round trips of typed elements, what the writer puts into the
// file, how the reader maps columns and types, files that are refused, and the stored file names.
#include "GexfTestElements.hpp"
#include "support/TestSupport.hpp"

#include <tessal/GraphIO.hpp>
#include <tessal/io/GexfReader.hpp>
#include <tessal/io/GexfWriter.hpp>
#include <tessal/lemon/DirectedGraph.hpp>

#include <gexf/Reader.hpp>
#include <vardek/logging/Logger.hpp>

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

using namespace tessal;
using namespace tessal::test;
using tessal::io::GraphIO;
using tessal::representation::GEXF;
using tessal::representation::UNKNOWN;
using vardek::logging::ScopedCapture;

namespace {

/// Typed vertices with attributes (one of a subtype that inherits an attribute), a plain vertex
/// whose label needs escaping, one with the empty label, a typed edge, parallel edges and a loop.
BaseGraph::Ptr sampleGraph()
{
    BaseGraph::Ptr graph = lemonGraph();
    auto station = std::make_shared<Station>("Spring Hill");
    // Every attribute value is set to something other than the default, so a value that is lost on
    // the way shows up: a new Station reads back as capacity 0 and a new Pipe as diameter 100.
    station->capacity = "1200";
    auto substation = std::make_shared<Substation>("North");
    substation->capacity = "30";
    substation->serial = "S-7 \"east\"";
    // The two escapes are the UTF-8 bytes of one letter, and the second escape ends at the "r"
    // because that is no hex digit. The tab matters as well: an XML parser turns a literal tab
    // inside an attribute value into a space, so it survives there only as a character reference.
    auto plain = std::make_shared<Vertex>("Z\xC3\xBCrich & <Co>\ttab");
    // The empty label has to come back as an empty label and must not be taken for a missing one.
    auto unnamed = std::make_shared<Vertex>("");
    for(const Vertex::Ptr& vertex : Vertex::PtrList{station, substation, plain, unnamed})
        graph->addVertex(vertex);
    auto pipe = std::make_shared<Pipe>(station, substation, "main");
    pipe->diameter = "350";
    graph->addEdge(pipe);
    // These two edges share both ends and the default type, so only their labels tell them apart.
    // Merging parallel edges would lose one of them.
    graph->addEdge(std::make_shared<Edge>(substation, plain, "first"));
    graph->addEdge(std::make_shared<Edge>(substation, plain, "second"));
    graph->addEdge(std::make_shared<Edge>(plain, plain, "loop"));
    return graph;
}

/// (id, title, type) of each column.
std::vector<std::vector<std::string>> columnRows(const std::vector<gexf::Column>& columns)
{
    std::vector<std::vector<std::string>> rows;
    rows.reserve(columns.size());
    for(const gexf::Column& column : columns)
        rows.push_back({column.id, column.title, column.type});
    return rows;
}

/// The rows of the class and label columns and of the test's own types, without those of the
/// types that the library registers itself while it loads.
std::vector<std::vector<std::string>> testColumnRows(const std::vector<gexf::Column>& columns)
{
    std::vector<std::vector<std::string>> rows;
    // Searching backwards from position 0 can only match at the very start, so rfind(prefix, 0) ==
    // 0 is a test for a prefix. Ids "0" and "1" are the class and label columns.
    for(const std::vector<std::string>& row : columnRows(columns))
        if(row[0] == "0" || row[0] == "1" || row[0].rfind("gexfio::", 0) == 0)
            rows.push_back(row);
    return rows;
}

/// The registered edge types as the reader's warning lists them, each followed by a comma.
std::string supportedEdgeTypes()
{
    // The comma after the last type stays, so types A and B give "A,B,". The expected warning is
    // compared as a whole text and needs exactly this form.
    std::string text;
    for(const std::string& type : EdgeTypeManager::getInstance()->getSupportedTypes())
        text += type + ",";
    return text;
}

class GexfFile : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite. The types go into process-wide managers, and
    // reading or describing Station, Substation and Pipe depends on them being registered there.
    static void SetUpTestSuite() { registerGexfTestTypes(); }

    // GoogleTest builds a new fixture object for each test, so each one starts with its own
    // directory and file names may repeat between tests.
    TemporaryDirectory directory;
};

} // namespace

TEST_F(GexfFile, RoundTripKeepsTypesLabelsAndAttributes)
{
    BaseGraph::Ptr written = sampleGraph();
    // With UNKNOWN the format follows from the file name. The returned name is the one that was
    // really stored, which is why the read below uses it instead of the requested name.
    const std::string name = GraphIO::write(directory.file("net.gexf"), written, UNKNOWN);
    EXPECT_EQ(directory.file("net.gexf"), name);

    BaseGraph::Ptr read = lemonGraph();
    GraphIO::read(name, read, UNKNOWN);
    // Listed in sorted order, to match sorted() below. The substation shows its inherited capacity
    // under the parent's id, and its own serial has index 1 because the numbering goes on after
    // the inherited attribute.
    const std::vector<std::string> vertices = {
        "gexfio::Station 'Spring Hill' gexfio::Station-attribute-0=1200",
        "gexfio::Substation 'North' gexfio::Station-attribute-0=30 gexfio::Substation-attribute-1=S-7 \"east\"",
        "tessal::Vertex ''",
        "tessal::Vertex 'Z\xC3\xBCrich & <Co>\ttab'",
    };
    const std::vector<std::string> edges = {
        "gexfio::Pipe 'main' Spring Hill->North gexfio::Pipe-attribute-0=350",
        "tessal::Edge 'first' North->Z\xC3\xBCrich & <Co>\ttab",
        "tessal::Edge 'loop' Z\xC3\xBCrich & <Co>\ttab->Z\xC3\xBCrich & <Co>\ttab",
        "tessal::Edge 'second' North->Z\xC3\xBCrich & <Co>\ttab",
    };
    // The source graph is held against the same list first, so a mismatch in the next line alone
    // points to the trip through the file and not to the sample.
    EXPECT_EQ(vertices, sorted(describeVertices(*written)));
    EXPECT_EQ(vertices, sorted(describeVertices(*read)));
    EXPECT_EQ(edges, sorted(describeEdges(*read)));

    // New elements with ids of the new graph; the written graph keeps its own.
    for(const Vertex::Ptr& vertex : read->getAllVertices())
    {
        // An element can belong to several graphs and has a separate id in each, so hasId is asked
        // with the id of one graph. Elements shared between the two graphs would fail the second
        // check.
        EXPECT_TRUE(vertex->hasId(read->getId()));
        EXPECT_FALSE(vertex->hasId(written->getId()));
    }
    EXPECT_EQ(4u, written->getAllVertices().size());
}

TEST_F(GexfFile, IsTheFormatOfGexfAndXmlFilesAlsoForPlainGraphObjects)
{
    // at() throws if nothing is registered for the format, and the cast gives null if the entry is
    // of another class, so both mistakes fail the test.
    EXPECT_TRUE(std::dynamic_pointer_cast<io::GexfReader>(GraphIO::msReaders.at(GEXF)));
    EXPECT_TRUE(std::dynamic_pointer_cast<io::GexfWriter>(GraphIO::msWriters.at(GEXF)));

    // A graph that no shared pointer holds goes through the reference overloads.
    tessal::lemon::DirectedGraph plain;
    plain.addVertex(std::make_shared<Station>("only"));
    // The suffix .xml selects GEXF but is not a stored suffix, so .gexf is appended to it rather
    // than put in its place.
    const std::string xml = GraphIO::write(directory.file("g.xml"), plain, UNKNOWN);
    EXPECT_EQ(directory.file("g.xml.gexf"), xml);
    boost::filesystem::copy_file(xml, directory.file("g.yaml"));
    tessal::lemon::DirectedGraph read;
    GraphIO::read(directory.file("g.yaml"), read, GEXF); // a given format is not checked against the suffix
    // The capacity was never set, so the 0 here is what a new Station starts with.
    EXPECT_EQ(std::vector<std::string>{"gexfio::Station 'only' gexfio::Station-attribute-0=0"}, describeVertices(read));
}

TEST_F(GexfFile, WritesIdsOfTheWrittenGraphAndEveryRegisteredColumn)
{
    // Vertex "seven" has id 7 in the written graph and id 0 in another one; "three" has id 3.
    BaseGraph::Ptr graph = lemonGraph();
    // Keeps the vertices alive and reachable by index after most of them have left the graph.
    Vertex::PtrList vertices;
    for(int i = 0; i < 8; ++i)
    {
        vertices.push_back(std::make_shared<Vertex>(i == 7 ? "seven" : i == 3 ? "three" : "gone"));
        graph->addVertex(vertices.back());
    }
    // Ids are not handed out anew after a removal: the two remaining vertices keep 3 and 7.
    // Numbering the nodes by position while writing would give 0 and 1 instead and fail below.
    for(int i : {0, 1, 2, 4, 5, 6})
        graph->removeVertex(vertices[i]);
    BaseGraph::Ptr other = lemonGraph();
    // Gives vertex "seven" a second id, 0, in another graph. Writing an id without regard to the
    // graph being written could then put 0 into the file.
    other->addVertex(vertices[7]);
    graph->addEdge(std::make_shared<Edge>(vertices[7], vertices[3], "seven->three"));

    // Must be in place before the write, because the debug messages compared at the end are logged
    // during it.
    ScopedCapture log;
    const std::string name = GraphIO::write(directory.file("ids"), graph, GEXF);
    EXPECT_EQ(directory.file("ids.gexf"), name);

    // Parses the file into a plain document instead of a graph, so that ids, columns and values
    // can be checked as they stand in the file, without the mapping done by the graph reader.
    const gexf::Document document = gexf::readFile(name);
    ASSERT_EQ(2u, document.nodes().size());
    for(const gexf::Node& node : document.nodes())
    {
        // Makes no assumption about the order of the nodes: the id selects the label to expect. A
        // node "seven" written with id 0 would be expected to be "three" and fail. The edge's
        // target below pins the other id to 3.
        EXPECT_EQ(node.id == "7" ? "seven" : "three", node.label) << node.id;
        EXPECT_EQ("tessal::Vertex", document.nodeValue(node, "0"));
        EXPECT_EQ(node.label, document.nodeValue(node, "1"));
    }
    // An ASSERT rather than an EXPECT, since the next line indexes the first edge and must not run
    // on an empty list.
    ASSERT_EQ(1u, document.edges().size());
    const gexf::Edge& edge = document.edges()[0];
    EXPECT_EQ("0", edge.id);
    EXPECT_EQ("7", edge.source);
    EXPECT_EQ("3", edge.target);
    EXPECT_EQ(1.0, edge.weight);
    EXPECT_EQ(gexf::EdgeType::Directed, edge.type);
    EXPECT_EQ("seven->three", edge.label);
    EXPECT_EQ("tessal::Edge", document.edgeValue(edge, "0"));
    EXPECT_EQ("seven->three", document.edgeValue(edge, "1"));

    // The columns of every registered type, although the graph holds plain elements only. The
    // subtype lists its inherited attribute under the parent's id again; it is declared once.
    typedef std::vector<std::vector<std::string>> Rows;
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas of the list would otherwise split it into several macro arguments.
    EXPECT_EQ((Rows{{"0", "class", "string"},
                    {"1", "label", "string"},
                    {"gexfio::Station-attribute-0", "capacity", "string"},
                    {"gexfio::Substation-attribute-1", "serial", "string"}}),
              testColumnRows(document.nodeColumns()));
    EXPECT_EQ((Rows{{"0", "class", "string"}, {"1", "label", "string"}, {"gexfio::Pipe-attribute-0", "diameter", "string"}}),
              testColumnRows(document.edgeColumns()));

    // Builds the expected messages from the registry itself, in its order, so types registered by
    // the library are covered without being named here.
    std::vector<std::string> expected;
    size_t testAttributes = 0;
    for(const Attribute& attribute : VertexTypeManager::getInstance()->getKnownAttributes({}))
    {
        expected.push_back("Adding custom node attribute: " + attribute.toString());
        // Adds 1 for a match and 0 otherwise.
        testAttributes += attribute.className.rfind("gexfio::", 0) == 0;
    }
    // Three attributes for two columns: Station's capacity, the same capacity listed again for
    // Substation, and serial. The repeated one is therefore logged twice although it is declared
    // once. The check also keeps the comparison below from passing on an empty list.
    ASSERT_EQ(3u, testAttributes);
    std::vector<std::string> logged;
    // Other debug messages may fall into the capture too, so only those with the prefix are
    // compared, in the order in which they were logged.
    for(const std::string& text : log.texts(vardek::logging::Debug))
        if(text.rfind("Adding custom node attribute: ", 0) == 0)
            logged.push_back(text);
    EXPECT_EQ(expected, logged);
}

TEST_F(GexfFile, StoredFileNames)
{
    struct Case
    {
        std::string given;
        std::string stored;
    };
    // Only the end of the last path component counts, and its case matters: a directory named
    // a.gexf does not give "g" a suffix, and .GEXF is not taken for .gexf. A doubled suffix is
    // reduced to one.
    const std::vector<Case> cases = {
        {"g", "g.gexf"},
        {"g.gexf", "g.gexf"},
        {"g.xml", "g.xml.gexf"},
        {"g.gexf.gexf", "g.gexf"},
        {"a.gexf/g.gexf", "a.gexf/g.gexf"},
        {"a.gexf/g", "a.gexf/g.gexf"},
        {"g.GEXF", "g.GEXF.gexf"},
    };
    BaseGraph::Ptr graph = lemonGraph();
    graph->addVertex(std::make_shared<Vertex>("v"));
    for(const Case& c : cases)
    {
        EXPECT_EQ(c.stored, io::GexfWriter().getStoredFilename(c.given)) << c.given;
        // A new directory for each case, because several cases store the same name and a file from
        // an earlier one would satisfy the checks below.
        TemporaryDirectory dir;
        boost::filesystem::create_directory(dir.file("a.gexf"));
        EXPECT_EQ(dir.file(c.stored), GraphIO::write(dir.file(c.given), graph, GEXF)) << c.given;
        EXPECT_TRUE(boost::filesystem::is_regular_file(dir.file(c.stored))) << c.given;
        // When the stored name differs, nothing may be left under the given one. For "g.gexf.gexf"
        // only "g.gexf" exists afterwards.
        EXPECT_EQ(c.given == c.stored, boost::filesystem::exists(dir.file(c.given))) << c.given;
    }
}

namespace {

/// The attribute column declarations of nodes and edges with the given titles, ids "c" and "l".
std::string columns(const std::string& classTitle, const std::string& labelTitle, const std::string& extra = "")
{
    // The ids "c" and "l" differ from the "0" and "1" that the writer uses, so the reader can find
    // these columns only by their titles.
    std::string text;
    for(const char* element : {"node", "edge"})
    {
        text.append("<attributes class=\"").append(element).append("\"><attribute id=\"c\" title=\"");
        text.append(classTitle).append("\"/><attribute id=\"l\" title=\"").append(labelTitle).append("\"/>");
        // The extra declarations go to the node columns only; the edge columns always consist of
        // the two standard ones.
        text.append(element[0] == 'n' ? extra : "").append("</attributes>\n");
    }
    return text;
}

std::string node(const std::string& id, const std::string& type, const std::string& label,
                 const std::string& moreValues = "")
{
    // The label attribute has a fixed text that differs from the column's value, so a result shows
    // which of the two was used. The arguments are inserted unescaped and have to be valid XML
    // text already; moreValues takes whole attvalue elements.
    return "<node id=\"" + id + "\" label=\"gexf label\"><attvalues><attvalue for=\"c\" value=\"" + type +
           "\"/><attvalue for=\"l\" value=\"" + label + "\"/>" + moreValues + "</attvalues></node>\n";
}

std::string edge(const std::string& source, const std::string& target, const std::string& type,
                 const std::string& label)
{
    return "<edge source=\"" + source + "\" target=\"" + target + "\"><attvalues><attvalue for=\"c\" value=\"" + type +
           "\"/><attvalue for=\"l\" value=\"" + label + "\"/></attvalues></edge>\n";
}

struct ReadCase
{
    std::string name;
    std::string body;                   ///< inside <graph>
    std::vector<std::string> vertices;  ///< describeVertices: newest first
    std::vector<std::string> edges;     ///< describeEdges
    std::vector<std::string> warnings;  ///< priority-3 logs, in order
};

std::vector<ReadCase> readCases()
{
    // In the order in which the reader reports them: nodes before edges, class before label.
    const std::string noColumns[] = {"No node attribute 'class' found", "No node attribute 'label' found",
                                     "No edge attribute 'class' found", "No edge attribute 'label' found"};
    std::vector<ReadCase> cases;
    cases.push_back({"without columns the GEXF labels and default types are used",
                     "<nodes><node id=\"a\" label=\"first\"/><node id=\"b\"/></nodes>"
                     "<edges><edge source=\"a\" target=\"b\" label=\"ab\"/></edges>",
                     {"tessal::Vertex ''", "tessal::Vertex 'first'"},
                     {"tessal::Edge 'ab' first->"},
                     {noColumns[0], noColumns[1], noColumns[2], noColumns[3]}});
    cases.push_back({"columns titled CLASS and LABEL",
                     columns("CLASS", "LABEL") + "<nodes>" + node("a", "gexfio::Station", "from column") +
                         node("b", "tessal::Vertex", "b") + "</nodes><edges>" +
                         edge("a", "b", "gexfio::Pipe", "pipe") + "</edges>",
                     {"tessal::Vertex 'b'", "gexfio::Station 'from column' gexfio::Station-attribute-0=0"},
                     {"gexfio::Pipe 'pipe' from column->b gexfio::Pipe-attribute-0=100"},
                     {}});
    // All four warnings are expected although the body has no edges: the columns are looked up
    // whether or not there are elements to use them.
    cases.push_back({"columns titled Class and Label are not recognised",
                     columns("Class", "Label") + "<nodes>" + node("a", "gexfio::Station", "from column") + "</nodes>",
                     {"tessal::Vertex 'gexf label'"},
                     {},
                     {noColumns[0], noColumns[1], noColumns[2], noColumns[3]}});
    // The placeholder has the default type and carries both the unknown type name and the original
    // label in its own label, so the node is kept and edges can still refer to it.
    cases.push_back({"a vertex type that is not registered gives a placeholder",
                     columns("class", "label") + "<nodes>" + node("a", "Foo", "a") + "</nodes>",
                     {"tessal::Vertex 'Instance of unsupported vertex type: Foo: a'"},
                     {},
                     {"Unsupported vertex type: 'Foo' -- will use a placeholder node: "
                      "tessal::VertexTypeManager::vertexByType: type 'Foo' is not registered"}});
    cases.push_back({"an edge type that is not registered gives a placeholder between the same vertices",
                     columns("class", "label") + "<nodes>" + node("a", "tessal::Vertex", "a") +
                         node("b", "tessal::Vertex", "b") + "</nodes><edges>" + edge("a", "b", "Bar", "x") +
                         "</edges>",
                     {"tessal::Vertex 'b'", "tessal::Vertex 'a'"},
                     {"tessal::Edge 'Instance of unsupported edge type: Bar: x' a->b"},
                     {"Unsupported edge type: 'Bar' -- will use a placeholder edge: "
                      "tessal::EdgeTypeManager::edgeByType: type 'Bar' is not registered",
                      "Supported types are: " + supportedEdgeTypes()}});
    // The id Substation-attribute-0 ends up in Station-attribute-0, the attribute the subtype
    // inherits. The empty capacity has to be skipped rather than set, since Station accepts only
    // numbers; it stays at 0.
    cases.push_back(
        {"attributes are restored, also from the subtype's copy of an inherited one; empty values are skipped",
         columns("class", "label",
                 "<attribute id=\"gexfio::Station-attribute-0\" title=\"capacity\"/>"
                 "<attribute id=\"gexfio::Substation-attribute-0\" title=\"capacity\"/>"
                 "<attribute id=\"gexfio::Substation-attribute-1\" title=\"serial\"/>") +
             "<nodes>" +
             node("a", "gexfio::Station", "empty", "<attvalue for=\"gexfio::Station-attribute-0\" value=\"\"/>") +
             node("b", "gexfio::Substation", "legacy",
                  "<attvalue for=\"gexfio::Substation-attribute-0\" value=\"77\"/>"
                  "<attvalue for=\"gexfio::Substation-attribute-1\" value=\"X-1\"/>") +
             "</nodes>",
         {"gexfio::Substation 'legacy' gexfio::Station-attribute-0=77 gexfio::Substation-attribute-1=X-1",
          "gexfio::Station 'empty' gexfio::Station-attribute-0=0"},
         {},
         {}});
    // Both nodes are kept, but the id is resolved after the nodes are read, so the loop runs from
    // "two" to "two" and "one" has no edge.
    cases.push_back({"a repeated node id names its last node",
                     columns("class", "label") + "<nodes>" + node("a", "tessal::Vertex", "one") +
                         node("a", "tessal::Vertex", "two") + "</nodes><edges>" +
                         edge("a", "a", "tessal::Edge", "loop") + "</edges>",
                     {"tessal::Vertex 'two'", "tessal::Vertex 'one'"},
                     {"tessal::Edge 'loop' two->two"},
                     {"Node id 'a' is given to more than one node; edges name the last of them"}});
    // Node c shows the difference between an absent and an empty value: its label column is
    // present but empty, so the label is '' and not "emptied". Node b has a type but no label
    // value and falls back to "typed".
    cases.push_back({"without a value in the class or label column an element has the default type and its GEXF label",
                     columns("class", "label") +
                         "<nodes><node id=\"a\" label=\"by hand\"/>"
                         "<node id=\"b\" label=\"typed\"><attvalues><attvalue for=\"c\" value=\"gexfio::Station\"/>"
                         "</attvalues></node>"
                         "<node id=\"c\" label=\"emptied\"><attvalues><attvalue for=\"l\" value=\"\"/></attvalues></node>"
                         "</nodes><edges><edge source=\"a\" target=\"b\" label=\"hand-made\"/></edges>",
                     {"tessal::Vertex ''", "gexfio::Station 'typed' gexfio::Station-attribute-0=0", "tessal::Vertex 'by hand'"},
                     {"tessal::Edge 'hand-made' by hand->typed"},
                     {}});
    return cases;
}

} // namespace

TEST_F(GexfFile, ReadingMapsColumnsAndTypes)
{
    // The cases are built here, inside the test, because one expected warning lists the registered
    // edge types and needs the registration to have happened.
    for(const ReadCase& c : readCases())
    {
        const std::string path = directory.file("read.gexf");
        writeFile(path, gexfDocument(c.body));
        BaseGraph::Ptr graph = lemonGraph();
        // Made anew in each pass, so the warnings of one case do not count for the next.
        ScopedCapture log;
        GraphIO::read(path, graph, UNKNOWN);
        // Compared unsorted, unlike in the round trip, so the order of the elements is checked as
        // well.
        EXPECT_EQ(c.vertices, describeVertices(*graph)) << c.name;
        EXPECT_EQ(c.edges, describeEdges(*graph)) << c.name;
        EXPECT_EQ(c.warnings, log.texts(vardek::logging::Warning)) << c.name;
    }
}

TEST_F(GexfFile, ReadingReplacesTheGraphWithElementsWhoseAttributesAreRestored)
{
    const std::string path = directory.file("station.gexf");
    writeFile(path, gexfDocument(columns("class", "label",
                                         "<attribute id=\"gexfio::Station-attribute-0\" title=\"capacity\"/>") +
                                 "<nodes>" +
                                 node("s", "gexfio::Station", "S",
                                      "<attvalue for=\"gexfio::Station-attribute-0\" value=\"9\"/>") +
                                 node("t", "tessal::Vertex", "T") + "</nodes><edges>" +
                                 edge("s", "t", "tessal::Edge", "st") + "</edges>"));
    BaseGraph::Ptr graph = lemonGraph();
    auto old = std::make_shared<Vertex>("old");
    graph->addVertex(old);
    graph->addEdge(std::make_shared<Edge>(old, old, "old loop"));
    auto observer = std::make_shared<RecordingObserver>();
    std::string capacityWhenAdded;
    // The event is only a text, so the hook searches the graph for the station at the moment it is
    // announced. It captures local variables by reference and may run only while they exist.
    observer->hook = [&](const std::string& event) {
        if(event == "added v:S")
            for(const Vertex::Ptr& vertex : graph->getAllVertices())
                if(auto station = std::dynamic_pointer_cast<Station>(vertex))
                    capacityWhenAdded = station->capacity;
    };
    // Registered after the old elements were added, so the recorded events begin with the read.
    graph->addObserver(observer);

    GraphIO::read(path, *graph, UNKNOWN);
    // Edges go before the vertices they join and come after them, so no edge is ever announced
    // without its ends.
    EXPECT_EQ((std::vector<std::string>{"removed e:old loop", "removed v:old", "added v:S", "added v:T", "added e:st"}),
              observer->events);
    // Reading 9 inside the hook proves that attributes are set before the vertex enters the graph;
    // an observer would otherwise see the initial 0.
    EXPECT_EQ("9", capacityWhenAdded);
    EXPECT_EQ((std::vector<std::string>{"tessal::Vertex 'T'", "gexfio::Station 'S' gexfio::Station-attribute-0=9"}),
              describeVertices(*graph));
    // The caller's pointer keeps the old vertex alive, but it no longer has an id in this graph.
    EXPECT_FALSE(old->hasId(graph->getId()));
}

TEST_F(GexfFile, RefusedFilesLeaveTheGraphAsItWas)
{
    // A 100,000-deep nesting, an edge to a node that the file does not define, a directory.
    std::string deep = "<?xml version=\"1.0\"?><gexf><graph>";
    for(int i = 0; i < 100000; ++i)
        deep += "<nodes>";
    writeFile(directory.file("deep.gexf"), deep);
    // The first edge is valid and only the second fails, so an edge added before all of them were
    // resolved would show up in the graph.
    writeFile(directory.file("undefined.gexf"),
              gexfDocument("<nodes><node id=\"a\"/></nodes><edges><edge id=\"e1\" source=\"a\" target=\"a\"/>"
                           "<edge id=\"e2\" source=\"a\" target=\"b\"/></edges>"));
    boost::filesystem::create_directory(directory.file("directory.gexf"));

    struct Case
    {
        std::string path;
        std::string message; ///< the whole message, or empty for one that names the file
    };
    const std::vector<Case> cases = {
        {dataPath("gexf/invalid/truncated.gexf"), ""},
        {dataPath("gexf/invalid/invalid-utf8.gexf"), ""},
        {dataPath("gexf/invalid/external-entity.gexf"), ""},
        {dataPath("gexf/invalid/billion-laughs.gexf"), ""},
        {dataPath("gexf/invalid/empty.gexf"), ""},
        {dataPath("gexf/invalid/not-gexf.xml"), ""},
        {directory.file("deep.gexf"), ""},
        {directory.file("directory.gexf"), ""},
        {directory.file("undefined.gexf"), "tessal::io::GexfReader::read: cannot add edge 'e2' of '" +
                                               directory.file("undefined.gexf") +
                                               "' since its target node 'b' is not defined"},
    };
    // The graph is not empty and is shared by all cases, so clearing it too early, in any of them,
    // is noticed.
    BaseGraph::Ptr graph = lemonGraph();
    auto kept = std::make_shared<Vertex>("kept");
    graph->addVertex(kept);
    graph->addEdge(std::make_shared<Edge>(kept, kept, "kept loop"));
    auto observer = std::make_shared<RecordingObserver>();
    graph->addObserver(observer);
    for(const Case& c : cases)
    {
        ScopedCapture log;
        const std::string message = thrownText<std::runtime_error>([&] { GraphIO::read(c.path, graph, UNKNOWN); });
        if(c.message.empty())
        {
            // Only the start of the message, up to the colon after the path, is fixed here; the
            // reason that follows is left open.
            EXPECT_EQ(0u, message.rfind("gexf::readFile: " + c.path + ":", 0)) << message;
        }
        else
        {
            EXPECT_EQ(c.message, message);
        }
        EXPECT_TRUE(log.texts(vardek::logging::Warning).empty()) << c.path;
        // Comparing the lists compares shared pointers, so the very same vertex object has to be
        // there and not one that merely looks alike.
        EXPECT_EQ(Vertex::PtrList{kept}, graph->getAllVertices()) << c.path;
        EXPECT_EQ(1u, graph->getAllEdges().size()) << c.path;
    }
    // Stronger than the checks in the loop: removing the elements and putting them back would
    // restore the counts but leave events behind.
    EXPECT_TRUE(observer->events.empty());
}

TEST_F(GexfFile, AFailingAttributeLeavesTheGraphAsItWas)
{
    // Attributes are restored before the graph is cleared.
    const std::string path = directory.file("bad-capacity.gexf");
    // The station that fails stands between two good vertices, so adding nodes one by one as they
    // are read would leave "A" in the graph.
    writeFile(path, gexfDocument(columns("class", "label",
                                         "<attribute id=\"gexfio::Station-attribute-0\" title=\"capacity\"/>") +
                                 "<nodes>" + node("a", "tessal::Vertex", "A") +
                                 node("b", "gexfio::Station", "B",
                                      "<attvalue for=\"gexfio::Station-attribute-0\" value=\"lots\"/>") +
                                 node("c", "tessal::Vertex", "C") + "</nodes>"));
    BaseGraph::Ptr graph = lemonGraph();
    graph->addVertex(std::make_shared<Vertex>("old"));
    // The exception raised for the capacity reaches the caller with its own type and text, unlike
    // the refused files above, which give a std::runtime_error.
    EXPECT_EQ("Station: capacity 'lots' is not a number",
              thrownText<std::invalid_argument>([&] { GraphIO::read(path, graph, UNKNOWN); }));
    EXPECT_EQ((std::vector<std::string>{"old"}), labels(graph->getAllVertices()));
}
