// The weighted elements: their texts and errors, the stored weight text (Boost's own text archive,
// byte for byte), creation through the registries, and weights carried through graph files.
#include "support/TestFiles.hpp"
#include "support/TestSupport.hpp"

#include <tessal/GraphIO.hpp>
#include <tessal/algorithms/NWeightedEdge.hpp>
#include <tessal/algorithms/NWeightedVertex.hpp>

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/vector.hpp>
#include <boost/version.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <locale>
#include <sstream>

using namespace tessal;
using tessal::test::TemporaryDirectory;
using tessal::test::thrownText;

namespace {

// The value type and count chosen here end up in the class names that the tests expect,
// "tessal::NWeightedVertex_i_2" and "tessal::NWeightedEdge_i_5", so changing a parameter means
// changing those texts as well.
typedef NWeightedVertex<int, 2> WeightedVertex;
typedef NWeightedEdge<int, 5> WeightedEdge;

/// What Boost's text archive writes for `weights` once it is closed, without its closing line end.
std::string boostArchive(const std::vector<int>& weights)
{
    std::ostringstream text;
    {
        // The inner block matters: the archive writes its closing line end in its destructor, so
        // the text may be taken only after the archive is gone.
        boost::archive::text_oarchive archive(text);
        archive << weights;
    }
    std::string written = text.str();
    EXPECT_EQ('\n', written.back());
    written.pop_back();
    return written;
}

// The start of every stored text: the length of the signature (22 characters), the signature, and
// the archive version of the Boost in use. Asking Boost for the version keeps the expectations
// valid when the library changes. After it come the count, the item version and the weights.
std::string header()
{
    return "22 serialization::archive " + std::to_string(boost::archive::BOOST_ARCHIVE_VERSION());
}

/// The message of the range check of `std::vector::at` for `index` in a vector of `size`.
std::string rangeCheckMessage(std::size_t index, std::size_t size)
{
    // The wording of this message belongs to the standard library, so it is produced by a real
    // failing access instead of being written out. The index must lie outside the size, or nothing
    // is thrown.
    return thrownText<std::out_of_range>([&] { static_cast<void>(std::vector<int>(size).at(index)); });
}

// Works for vertices and edges alike. The caller gives the count, because a list that was read may
// be longer or shorter than the type's N; getWeight throws past the end.
template <typename Element>
std::vector<int> weightsOf(const Element& element, std::size_t count)
{
    std::vector<int> weights;
    for(std::size_t i = 0; i < count; ++i)
        weights.push_back(element.getWeight(i));
    return weights;
}

/// A numeric punctuation that groups thousands with a comma, as some locales do.
struct GroupingPunctuation : std::numpunct<char>
{
    char do_thousands_sep() const override { return ','; }
    // Groups of three digits, repeated to the left: a stream that follows this locale prints
    // 1234567 as 1,234,567.
    std::string do_grouping() const override { return "\3"; }
};

} // namespace

TEST(NWeighted, TextsOfAWeightedVertex)
{
    WeightedVertex a({4, -2}, "a");
    EXPECT_EQ("a: [4,-2]", a.toString());
    EXPECT_EQ("[4,-2]", a.stringifyWeights());
    // With an indent the text is the label alone, without the weights.
    EXPECT_EQ("    a", a.toString(4));
    // After the header, 2 is the count, 0 the item version, and 4 and -2 are the weights.
    EXPECT_EQ(header() + " 2 0 4 -2", a.serializeWeights());
    EXPECT_EQ(boostArchive({4, -2}), a.serializeWeights());
#if BOOST_VERSION == 107400
    EXPECT_EQ("22 serialization::archive 18 2 0 4 -2", a.serializeWeights());
#endif

    // Without a label the class name takes its place before the weights.
    WeightedVertex unnamed({4, -2});
    EXPECT_EQ("tessal::NWeightedVertex_i_2: [4,-2]", unnamed.toString());

    const WeightedEdge edge({INT_MIN, INT_MAX, 0, -1, 1});
    EXPECT_EQ("tessal::NWeightedEdge_i_5: [-2147483648,2147483647,0,-1,1]", edge.toString());
    EXPECT_EQ(boostArchive({INT_MIN, INT_MAX, 0, -1, 1}), edge.serializeWeights());

    // The base template can be used by itself. Its weights start at 0, but its class name carries
    // no type or count, and it is not among the registered vertex types.
    const NWeighted<int, 2, Vertex> generic;
    EXPECT_EQ("tessal::NWeighted", generic.getClassName());
    EXPECT_EQ("tessal::NWeighted: [0,0]", generic.toString());
    EXPECT_EQ(0u, VertexTypeManager::getInstance()->getSupportedTypes().count("tessal::NWeighted"));
}

TEST(NWeighted, TextsDoNotFollowTheGlobalLocale)
{
    // Streams take the global locale when they are constructed, so it has to be in place before
    // any text is made or read. The locale owns the facet and deletes it.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new GroupingPunctuation));
    WeightedVertex vertex({1234567, -1000}, "v");
    const std::string stored = vertex.serializeWeights();
    const std::string shown = vertex.toString();
    WeightedVertex read;
    read.deserializeWeights(header() + " 2 0 7654321 2000");
    // The old locale is back before the first check, so neither failure messages nor later tests
    // are printed with grouped digits.
    std::locale::global(previous);

    EXPECT_EQ(header() + " 2 0 1234567 -1000", stored);
    EXPECT_EQ("v: [1234567,-1000]", shown);
    EXPECT_EQ((std::vector<int>{7654321, 2000}), weightsOf(read, 2));
}

TEST(NWeighted, WeightAccessOutsideTheListThrowsAndChangesNothing)
{
    WeightedVertex vertex({4, -2}, "v");
    // The weight comes first and the index second: this tries to store 7 at index 2, the first one
    // past the end of two weights.
    EXPECT_EQ("tessal::NWeighted::setWeights:  dim: is 2, tried access at: 2: " + rangeCheckMessage(2, 2),
              thrownText<std::out_of_range>([&] { vertex.setWeight(7, 2); }));
    EXPECT_EQ("tessal::NWeighted::getWeight: " + rangeCheckMessage(9, 2),
              thrownText<std::out_of_range>([&] { vertex.getWeight(9); }));
    EXPECT_EQ("v: [4,-2]", vertex.toString());

    vertex.setWeight(7, 1);
    EXPECT_EQ(7, vertex.getWeight(1));

    // The message names N, not the length of a list that was read with another count.
    vertex.deserializeWeights(header() + " 3 0 1 2 3");
    // Reading has made the list three long, so the range check reports size 3 while the text
    // before it still says 2.
    EXPECT_EQ("tessal::NWeighted::setWeights:  dim: is 2, tried access at: 5: " + rangeCheckMessage(5, 3),
              thrownText<std::out_of_range>([&] { vertex.setWeight(0, 5); }));
}

TEST(NWeighted, ConstructionFromAListOfTheWrongLength)
{
    EXPECT_EQ("tessal::NWeighted: invalid number of weights: expected 2 got 3",
              thrownText<std::invalid_argument>([] { WeightedVertex({1, 2, 3}); }));
    // An empty list is refused like any other wrong length; it does not stand for weights of 0.
    EXPECT_EQ("tessal::NWeighted: invalid number of weights: expected 5 got 0",
              thrownText<std::invalid_argument>([] { WeightedEdge(std::vector<int>()); }));
    auto a = std::make_shared<Vertex>("a");
    EXPECT_EQ("tessal::NWeighted: invalid number of weights: expected 5 got 4",
              thrownText<std::invalid_argument>([&] { WeightedEdge(a, a, {1, 2, 3, 4}); }));
}

TEST(NWeighted, ReadingTakesTheCountOfTheText)
{
    WeightedVertex vertex({4, -2}, "v");
    // The fixed count binds only the constructors. Reading replaces the whole list, so index 2
    // becomes valid and the next write stores a count of 3.
    vertex.deserializeWeights(header() + " 3 0 5 6 7");
    EXPECT_EQ(7, vertex.getWeight(2));
    EXPECT_EQ("v: [5,6,7]", vertex.toString());
    EXPECT_EQ(header() + " 3 0 5 6 7", vertex.serializeWeights());

    // A count of 0 followed by the item version: an empty list is valid when read, though a
    // constructor would refuse it.
    vertex.deserializeWeights(header() + " 0 0");
    EXPECT_EQ("[]", vertex.stringifyWeights());
    EXPECT_EQ("v: []", vertex.toString());
    EXPECT_EQ(header() + " 0 0", vertex.serializeWeights());
}

TEST(NWeighted, ReadsTextsOfOlderArchiveVersions)
{
    struct Case
    {
        std::string text;
        std::vector<int> weights;
    };
    // The number after the signature is the archive version. In the version 3 text "3 2 8 9" the
    // count 2 is followed directly by the weights 8 and 9, whereas from version 4 on a 0 stands
    // between them.
    const std::vector<Case> cases = {
        {"22 serialization::archive 18 2 0 4 -2", {4, -2}}, // Boost 1.74
        {"22 serialization::archive 17 2 0 -4 2", {-4, 2}},
        {"22 serialization::archive 4 2 0 1 1", {1, 1}},
        {"22 serialization::archive 3 2 8 9", {8, 9}}, // up to version 3 without the item version
        {"22 serialization::archive 18 2 0 4 -2\n", {4, -2}},
        // The archive skips any one character after the signature's length.
        {"22$serialization::archive 18 2 0 7 8", {7, 8}},
    };
    for(const Case& c : cases)
    {
        WeightedVertex vertex;
        vertex.deserializeWeights(c.text);
        EXPECT_EQ(c.weights, weightsOf(vertex, 2)) << c.text;
    }
}

TEST(NWeighted, RefusedTextsLeaveTheWeightsAsTheyWere)
{
    // One above the version of the Boost in use, so this case stays too new with whichever Boost
    // the test is built.
    const std::string newer = std::to_string(boost::archive::BOOST_ARCHIVE_VERSION() + 1);
    // Each pair is a name for the failure message and the text to refuse. 2147483648 is one more
    // than the largest int, and the last case announces 40 weights but holds two.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"wrong signature", "22 serialization::archivf 18 2 0 1 2"},
        {"signature of another length", "21 serialization::archiv 18 2 0 1 2"},
        {"newer archive version", "22 serialization::archive " + newer + " 2 0 1 2"},
        {"too few numbers", "22 serialization::archive 18 3 0 1 2"},
        {"not a number", "22 serialization::archive 18 2 0 1 x"},
        {"a number that is no int", "22 serialization::archive 18 2 0 1 2147483648"},
        {"empty text", ""},
        {"header only", "22 serialization::archive 18"},
        // Counts and lengths far beyond the text are refused before anything is allocated.
        {"huge count", "22 serialization::archive 18 4000000000 0 1 2"},
        {"count beyond 64 bits", "22 serialization::archive 18 99999999999999999999999 0 1 2"},
        {"negative count", "22 serialization::archive 18 -1 0 1 2"},
        {"huge signature length", "4000000000 serialization::archive 18 2 0 1 2"},
        {"huge count after another separator", "22$serialization::archive 18 4000000000 0 1 2"},
        {"huge count in a short text", "22 serialization::archive 18 40 0 1 2"},
    };
    for(const auto& c : cases)
    {
        WeightedVertex vertex({4, -2}, "v");
        EXPECT_THROW(vertex.deserializeWeights(c.second), boost::archive::archive_exception) << c.first;
        // Some texts fail only after a good number, such as "1 x". Had the 1 gone straight into
        // the stored list, it would show here in place of the 4.
        EXPECT_EQ("v: [4,-2]", vertex.toString()) << c.first;
    }
}

TEST(NWeighted, ClonesCarryEverythingAndOwnTheirWeights)
{
    auto a = std::make_shared<Vertex>("a");
    auto b = std::make_shared<Vertex>("b");
    const WeightedEdge edge(a, b, {1, 2, 3, 4, 5}, "ab");
    // getClone hands over a raw pointer that the caller owns, hence the unique_ptr.
    std::unique_ptr<Edge> clone(edge.getClone());
    auto* weighted = dynamic_cast<WeightedEdge*>(clone.get());
    ASSERT_NE(nullptr, weighted);
    EXPECT_EQ("tessal::NWeightedEdge_i_5", clone->getClassName());
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), weightsOf(*weighted, 5));
    EXPECT_EQ("ab", clone->getLabel());
    // A clone keeps the identity of its original and points to the same end vertices; only the
    // weights are its own.
    EXPECT_EQ(edge.getUuid(), clone->getUuid());
    EXPECT_EQ(a, clone->getSourceVertex());
    EXPECT_EQ(b, clone->getTargetVertex());
    // Index 4 holds 5 in both edges; after the clone's is set to 50, the original must still give
    // 5.
    weighted->setWeight(50, 4);
    EXPECT_EQ(5, edge.getWeight(4));

    const WeightedVertex vertex({4, -2}, "v");
    std::unique_ptr<Vertex> vertexClone(vertex.getClone());
    ASSERT_NE(nullptr, dynamic_cast<WeightedVertex*>(vertexClone.get()));
    EXPECT_EQ("v: [4,-2]", vertexClone->toString());

    // A graph's clone copies the elements with getClone.
    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    graph->addEdge(std::make_shared<WeightedEdge>(a, b, std::vector<int>{1, 2, 3, 4, 5}, "ab"));
    BaseGraph::Ptr cloned = graph->clone();
    ASSERT_EQ(1u, cloned->getAllEdges().size());
    // The text is asked for through the base pointer, so the weights appear only if the graph's
    // clone kept the element's derived type.
    EXPECT_EQ("ab: [1,2,3,4,5]", cloned->getAllEdges()[0]->toString());
}

TEST(NWeighted, TheRegistriesHoldBothTypesWithTheirWeightsAttribute)
{
    VertexTypeManager* vertices = VertexTypeManager::getInstance();
    EdgeTypeManager* edges = EdgeTypeManager::getInstance();
    EXPECT_TRUE(WeightedVertex::msRegistration);
    EXPECT_TRUE(WeightedEdge::msRegistration);

    // The prototypes: no label, all weights 0.
    EXPECT_EQ(header() + " 2 0 0 0",
              dynamic_cast<WeightedVertex&>(*vertices->vertexByType("tessal::NWeightedVertex_i_2", true)).serializeWeights());
    EXPECT_EQ(header() + " 5 0 0 0 0 0 0",
              dynamic_cast<WeightedEdge&>(*edges->edgeByType("tessal::NWeightedEdge_i_5", true)).serializeWeights());

    // A created element is a new one: setting its weights leaves the prototype alone.
    auto created = std::dynamic_pointer_cast<WeightedVertex>(vertices->createVertex("tessal::NWeightedVertex_i_2", "c", true));
    ASSERT_NE(nullptr, created);
    created->setWeight(3, 0);
    EXPECT_EQ("c: [3,0]", created->toString());
    // This vertex is created after the weight of "c" was set, so a 3 in its text would mean that
    // the two share weights through the prototype.
    EXPECT_EQ(header() + " 2 0 0 0",
              vertices->getAttributeValues(vertices->createVertex("tessal::NWeightedVertex_i_2", "d", true))[0].second);

    // The callbacks of "weights": to text, from text, and the printed list.
    Attribute attribute;
    attribute.className = "tessal::NWeightedVertex_i_2";
    attribute.memberName = "weights";
    // The callbacks are looked up by class name and member name together.
    const io::AttributeSerializationCallbacks callbacks = vertices->getAttributeSerializationCallbacks(attribute);
    // The callbacks are member pointers applied through the base class, so the element is held as
    // a plain vertex.
    Vertex::Ptr element = created;
    // The element is still "c", whose first weight was set to 3 above; the next call replaces both
    // weights.
    EXPECT_EQ(header() + " 2 0 3 0", (element.get()->*callbacks.serializeFunction)());
    (element.get()->*callbacks.deserializeFunction)(header() + " 2 0 -8 9");
    EXPECT_EQ("[-8,9]", (element.get()->*callbacks.printFunction)());

    // The edge type cannot be registered a second time.
    EXPECT_EQ("tessal::EdgeTypeManager::registerType: type 'tessal::NWeightedEdge_i_5' is already registered",
              thrownText<std::runtime_error>([&] { edges->registerType<WeightedEdge, Edge>(true); }));
}

// Each test of this fixture runs once per file format, with a fresh directory for each run.
class NWeightedFiles : public ::testing::TestWithParam<representation::Type>
{
protected:
    /// s (4, -2) and t (the extremes of int) with an edge s->t of weights 0, 10, 2, -5, 7, a loop
    /// at t with a list of three weights, and a plain edge t->s.
    BaseGraph::Ptr build() const
    {
        BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
        auto s = std::make_shared<WeightedVertex>(std::vector<int>{4, -2}, "s");
        auto t = std::make_shared<WeightedVertex>(std::vector<int>{INT_MIN, INT_MAX}, "t");
        // Only edges are added to the graph; s and t come into it as the ends of this edge.
        graph->addEdge(std::make_shared<WeightedEdge>(s, t, std::vector<int>{0, 10, 2, -5, 7}, "st"));
        auto loop = std::make_shared<WeightedEdge>(t, t, std::vector<int>{1, 1, 1, 1, 1}, "tt");
        // The constructor insists on five weights, so the list of three can only come from
        // reading. It shows that a file carries the count of each element and not that of the
        // type.
        loop->deserializeWeights(header() + " 3 0 1 2 3");
        graph->addEdge(loop);
        graph->addEdge(std::make_shared<Edge>(t, s, "ts"));
        return graph;
    }

    /// "<label> <class> <toString()>" per element, sorted.
    static std::vector<std::string> describe(const BaseGraph& graph)
    {
        std::vector<std::string> lines;
        for(const Vertex::Ptr& vertex : graph.getAllVertices())
            lines.push_back(vertex->getLabel() + " " + vertex->getClassName() + " " + vertex->toString());
        for(const Edge::Ptr& edge : graph.getAllEdges())
            lines.push_back(edge->getSourceVertex()->getLabel() + "->" + edge->getTargetVertex()->getLabel() + " " +
                            edge->getClassName() + " " + edge->toString());
        // Sorting makes the comparison independent of the order in which a graph returns its
        // elements. A space sorts before '-', so the line of vertex s comes before that of edge
        // s->t.
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    TemporaryDirectory directory;
};

TEST_P(NWeightedFiles, WeightsSurviveAWriteAndARead)
{
    BaseGraph::Ptr graph = build();
    // The name passed in has no extension; the name that write returns is the one to read from.
    const std::string file = io::GraphIO::write(directory.file("weighted"), graph, GetParam());
    BaseGraph::Ptr read = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    // UNKNOWN leaves it to the reader to find out the format, so both formats must be recognised
    // without a hint.
    io::GraphIO::read(file, read, representation::UNKNOWN);
    EXPECT_EQ((std::vector<std::string>{"s tessal::NWeightedVertex_i_2 s: [4,-2]",
                                        "s->t tessal::NWeightedEdge_i_5 st: [0,10,2,-5,7]",
                                        "t tessal::NWeightedVertex_i_2 t: [-2147483648,2147483647]",
                                        "t->s tessal::Edge ts",
                                        "t->t tessal::NWeightedEdge_i_5 tt: [1,2,3]"}),
              describe(*read));

    // The file holds the archive texts themselves.
    const std::string content = test::readFile(file);
    EXPECT_NE(std::string::npos, content.find(header() + " 5 0 0 10 2 -5 7")) << content;
}

INSTANTIATE_TEST_SUITE_P(Formats, NWeightedFiles, ::testing::Values(representation::GEXF, representation::GRAPHML),
                         [](const ::testing::TestParamInfo<representation::Type>& info) {
                             // The names become part of the test names and must differ. Everything
                             // but GEXF is called GraphML here, so a third format needs a name of
                             // its own.
                             return info.param == representation::GEXF ? std::string("GEXF") : std::string("GraphML");
                         });
