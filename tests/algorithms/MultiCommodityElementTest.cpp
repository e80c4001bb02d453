// The multi-commodity vertex and edge: their texts, setters and errors, the stored attribute texts
// (Boost's own text archives, byte for byte), texts that are refused, clones, the registries, and
// the problem data carried through graph files.
#include "support/TestFiles.hpp"
#include "support/TestSupport.hpp"

#include <tessal/EdgeTypeManager.hpp>
#include <tessal/GraphIO.hpp>
#include <tessal/VertexTypeManager.hpp>
#include <tessal/algorithms/MultiCommodityEdge.hpp>
#include <tessal/algorithms/MultiCommodityVertex.hpp>

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/set.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>
#include <boost/version.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <locale>
#include <sstream>

using namespace tessal;
using tessal::algorithms::MultiCommodityEdge;
using tessal::algorithms::MultiCommodityVertex;
using tessal::test::TemporaryDirectory;
using tessal::test::thrownText;

namespace {

// Builds small example elements and checks them by comparing exact texts. The helpers give one
// edge and one vertex with known values, and fieldsOf turns an element into a string, so a test
// can take it before a failing call and compare it afterwards. Stored texts are checked against
// literals and against an archive that Boost writes from the same values in the same order. The
// parameterized fixture at the end sends a small graph through a file once per format and compares
// sorted descriptions of both graphs. The two type registries and the global locale outlive a
// single test, so a test that changes the locale has to put it back.
std::string header()
{
    return "22 serialization::archive " + std::to_string(boost::archive::BOOST_ARCHIVE_VERSION());
}

/// What Boost's own archive writes for the values, once closed, without its closing line end.
template <typename... Values>
std::string boostArchive(const Values&... values)
{
    // The stream is declared outside the inner block because it must outlive the archive, whose
    // destructor writes the final line end. Taking the string inside the block would miss that
    // character, and the pop_back below would then cut off part of the last value.
    std::ostringstream text;
    {
        boost::archive::text_oarchive archive(text);
        // The braces of an initializer list guarantee left-to-right evaluation, so the values
        // reach the archive in argument order. Each comma expression yields a 0 that merely fills
        // the list.
        static_cast<void>(std::initializer_list<int>{(archive << values, 0)...});
    }
    std::string written = text.str();
    EXPECT_EQ('\n', written.back());
    written.pop_back();
    return written;
}

/// The edge of the examples: capacity 10, two commodities with capacities 5 and 0, costs 1 and
/// 2.5, flows 2 and 0.
MultiCommodityEdge::Ptr exampleEdge(const std::string& label = "e")
{
    // The constructor gives each of the two commodities capacity 0, cost 1 and flow 0. The setters
    // below change only one entry per list, which leaves cost 1 for commodity 0 and capacity 0 and
    // flow 0 for commodity 1. The edge has no end vertices yet; tests that need them set them.
    auto edge = std::make_shared<MultiCommodityEdge>(2, label);
    edge->setCapacityUpperBound(10);
    edge->setCommodityCapacityUpperBound(0, 5);
    edge->setCommodityCost(1, 2.5);
    edge->setCommodityFlow(0, 2);
    return edge;
}

/// The vertex of the examples: labelled v, supplies 3 and -3.
MultiCommodityVertex::Ptr exampleVertex(const std::string& label = "v")
{
    // Transit minimums and maximums keep their starting values, 0 and 4294967295, and no commodity
    // set has an in-flow bound.
    auto vertex = std::make_shared<MultiCommodityVertex>(2, label);
    vertex->setCommoditySupplyDemand(0, 3);
    vertex->setCommoditySupplyDemand(1, -3);
    return vertex;
}

/// Every field of a vertex as one text.
std::string fieldsOf(const MultiCommodityVertex& vertex)
{
    std::ostringstream text;
    // toString covers the label, the supplies and the transit bounds but not the in-flow bounds of
    // commodity sets, so these are appended. Without them a changed map would go unnoticed in
    // before-and-after comparisons.
    text << vertex.toString() << " in-flow:";
    for(const auto& entry : vertex.getCommoditiesInFlowBounds())
    {
        text << " {";
        for(uint32_t commodity : entry.first)
            text << " " << commodity;
        text << " } (" << entry.second.first << ", " << entry.second.second << ")";
    }
    return text.str();
}

/// Every field of an edge as one text.
std::string fieldsOf(const MultiCommodityEdge& edge)
{
    std::ostringstream text;
    // toString prints one row per flow, so costs beyond the last flow would not show; the costs
    // are therefore listed again in full. The stream's default precision is six significant
    // digits, so costs that differ only further down give the same text. Label and end vertices
    // are not part of it.
    text << edge.toString() << "costs:";
    for(double cost : edge.getCommodityCosts())
        text << " " << cost;
    text << " sub-capacities:";
    for(const auto& entry : edge.getSubCapacityUpperBounds())
    {
        text << " {";
        for(uint32_t commodity : entry.first)
            text << " " << commodity;
        text << " } " << entry.second;
    }
    return text.str();
}

// Number punctuation that groups whole digits by three with commas, so a stream using it prints
// 1234567 as 1,234,567. Installed globally, it shows up in the output of any new stream that has
// not been given a locale of its own.
struct GroupingPunctuation : std::numpunct<char>
{
    char do_thousands_sep() const override { return ','; }
    // The string holds the character with value 3, not the digit '3', because the facet reads each
    // character as a group size. The last size repeats for all remaining digits.
    std::string do_grouping() const override { return "\3"; }
};

} // namespace

TEST(MultiCommodityElements, TextsOfTheExamples)
{
    EXPECT_EQ("MultiCommodityEdge: UB:10\n"
              " #0: cost: 1, ub: 5, flow: 2\n"
              " #1: cost: 2.5, ub: 0, flow: 0\n",
              exampleEdge()->toString());
    // 4294967295 is the largest uint32_t and the starting value of the maximum, standing for no
    // upper limit.
    EXPECT_EQ("v(MultiCommodityVertex) supply/demand: [3,-3]\n"
              "         min-trans-flow: [0,0]\n"
              "         max-trans-flow: [4294967295,4294967295]",
              exampleVertex()->toString());

    // Without commodities; the label appears in neither text form of the edge but in the indented
    // form of both.
    EXPECT_EQ("MultiCommodityEdge: UB:0\n", MultiCommodityEdge("plain").toString());
    EXPECT_EQ("(MultiCommodityVertex) supply/demand: []\n"
              "         min-trans-flow: []\n"
              "         max-trans-flow: []",
              MultiCommodityVertex().toString());
    // With an indent argument the text shrinks to the spaces and a name: the label if there is
    // one, as here, otherwise the class name, as for the unlabelled vertex on the next line.
    EXPECT_EQ("  e", exampleEdge()->toString(2));
    EXPECT_EQ("    MultiCommodityVertex", MultiCommodityVertex().toString(4));
    EXPECT_EQ("MultiCommodityEdge", MultiCommodityEdge().getClassName());
    EXPECT_EQ("MultiCommodityVertex", MultiCommodityVertex().getClassName());
}

// Pins the starting values that the example builders and the expected texts of other tests rely
// on. Costs start at 1 rather than 0, and transit maximums start at the largest value rather than
// 0, so a fresh vertex does not block flow.
TEST(MultiCommodityElements, CountingConstructorsAndSetters)
{
    const MultiCommodityEdge edge(3);
    EXPECT_EQ((std::vector<uint32_t>{0, 0, 0}), edge.getCommodityCapacityUpperBounds());
    EXPECT_EQ((std::vector<double>{1.0, 1.0, 1.0}), edge.getCommodityCosts());
    EXPECT_EQ((std::vector<uint32_t>{0, 0, 0}), edge.getCommodityFlows());
    EXPECT_EQ(0u, edge.getCapacityUpperBound());
    EXPECT_TRUE(edge.getSubCapacityUpperBounds().empty());

    const MultiCommodityVertex vertex(3);
    EXPECT_EQ((std::vector<int32_t>{0, 0, 0}), vertex.getCommoditySupplyDemands());
    EXPECT_EQ((std::vector<uint32_t>{0, 0, 0}), vertex.getCommodityMinTransFlows());
    EXPECT_EQ((std::vector<uint32_t>{4294967295u, 4294967295u, 4294967295u}), vertex.getCommodityMaxTransFlows());
    EXPECT_TRUE(vertex.getCommoditiesInFlowBounds().empty());

    auto a = std::make_shared<MultiCommodityVertex>(1, "a");
    auto b = std::make_shared<MultiCommodityVertex>(1, "b");
    // The edge gets its end vertices directly and needs no graph. The checks compare pointers, so
    // the edge must refer to these very vertices and not to copies.
    const MultiCommodityEdge ab(a, b, 1, "ab");
    EXPECT_EQ(a, ab.getSourceVertex());
    EXPECT_EQ(b, ab.getTargetVertex());
    EXPECT_EQ("ab", ab.getLabel());
}

TEST(MultiCommodityElements, PerCommodityAccessOutsideTheListsThrowsAndChangesNothing)
{
    MultiCommodityEdge::Ptr edge = exampleEdge();
    const std::string before = fieldsOf(*edge);
    // With two commodities the valid indices are 0 and 1, so 2 is the first one outside. The
    // setters do not grow the lists.
    EXPECT_THROW(edge->setCommodityCapacityUpperBound(2, 1), std::out_of_range);
    EXPECT_THROW(edge->setCommodityCost(2, 1), std::out_of_range);
    EXPECT_THROW(edge->setCommodityFlow(7, 1), std::out_of_range);
    EXPECT_THROW(edge->getCommodityFlow(2), std::out_of_range);
    EXPECT_EQ(before, fieldsOf(*edge));
    // An edge built without a count has empty lists, so even index 0 is out of range.
    EXPECT_THROW(MultiCommodityEdge().setCommodityCapacityUpperBound(0, 1), std::out_of_range);

    MultiCommodityVertex::Ptr vertex = exampleVertex();
    EXPECT_THROW(vertex->setCommoditySupplyDemand(2, 1), std::out_of_range);
    EXPECT_THROW(vertex->setCommodityMinTransFlow(2, 1), std::out_of_range);
    EXPECT_THROW(vertex->setCommodityMaxTransFlow(2, 1), std::out_of_range);
    // A newly built example serves as the reference here, since this vertex was not altered
    // between its creation and the failing calls.
    EXPECT_EQ(fieldsOf(*exampleVertex()), fieldsOf(*vertex));
}

TEST(MultiCommodityElements, InFlowBoundsOfCommoditySets)
{
    MultiCommodityVertex vertex(2, "v");
    vertex.setCommoditiesMaxInFlow({0, 1}, 5);
    // Setting only the maximum creates the entry with minimum 0. The minimum set next goes into
    // the same entry and keeps the 5, giving {2, 5}.
    EXPECT_EQ((MultiCommodityVertex::InFlowBoundsMap{{{0, 1}, {0, 5}}}), vertex.getCommoditiesInFlowBounds());
    vertex.setCommoditiesMinInFlow({0, 1}, 2);
    EXPECT_EQ((MultiCommodityVertex::InFlowBoundsMap{{{0, 1}, {2, 5}}}), vertex.getCommoditiesInFlowBounds());
    // Sets are ordered: {1, 0} is the same set.
    vertex.setCommoditiesMinInFlow({1, 0}, 3);
    EXPECT_EQ((MultiCommodityVertex::InFlowBoundsMap{{{0, 1}, {3, 5}}}), vertex.getCommoditiesInFlowBounds());
    // A new set by its minimum has no maximum.
    vertex.setCommoditiesMinInFlow({1}, 4);
    EXPECT_EQ((MultiCommodityVertex::InFlowBounds{4, 4294967295u}), vertex.getCommoditiesInFlowBounds().at({1}));
}

TEST(MultiCommodityElements, AttributeTextsAreBoostsOwnArchives)
{
    const MultiCommodityEdge::Ptr edge = exampleEdge();
    EXPECT_EQ(boostArchive(uint32_t(10), edge->getCommodityCapacityUpperBounds(), edge->getCommodityCosts(),
                           edge->getCommodityFlows()),
              edge->serializeAttributes());
    // Read in groups, this is capacity 10, then three lists that each start with a count and an
    // item version: "2 0 5 0" holds capacities 5 and 0, the next group costs 1 and 2.5, and the
    // last "2 0 2 0" flows 2 and 0. The order of the groups is part of the format, so reordering
    // them would break reading stored files.
    EXPECT_EQ(header() + " 10 2 0 5 0 2 0 1.00000000000000000e+00 2.50000000000000000e+00 2 0 2 0",
              edge->serializeAttributes());
    // Without commodities: the capacity and three empty lists.
    EXPECT_EQ(header() + " 0 0 0 0 0 0 0", MultiCommodityEdge().serializeAttributes());

    const MultiCommodityVertex::Ptr vertex = exampleVertex();
    // Supplies, minimums and maximums each appear as count, item version and values. The four
    // closing zeros are the empty map: two numbers of class information, then count 0 and item
    // version 0.
    EXPECT_EQ(header() + " 2 0 3 -3 2 0 0 0 2 0 4294967295 4294967295 0 0 0 0", vertex->serializeAttributes());
    vertex->setCommoditiesMinInFlow({0}, 1);
    vertex->setCommoditiesMaxInFlow({0}, 4);
    vertex->setCommoditiesMinInFlow({1}, 2);
    // After the map's "0 0 2 0", the first entry is "0 0" class information of the pair, "1 0 0"
    // for the set {0}, "0 0" class information of the bounds, then 1 and 4. Boost writes class
    // information only when a type first occurs in an archive, so the second entry is just "1 0 1"
    // for the set {1} and its bounds 2 and 4294967295.
    EXPECT_EQ(header() + " 2 0 3 -3 2 0 0 0 2 0 4294967295 4294967295 0 0 2 0 0 0 1 0 0 0 0 1 4 1 0 1 2 4294967295",
              vertex->serializeAttributes());
    EXPECT_EQ(boostArchive(vertex->getCommoditySupplyDemands(), vertex->getCommodityMinTransFlows(),
                           vertex->getCommodityMaxTransFlows(), vertex->getCommoditiesInFlowBounds()),
              vertex->serializeAttributes());
#if BOOST_VERSION == 107400
    // Elsewhere the expected archive version comes from the library through header(). Here the
    // whole text is written out, so that with this Boost release a mistake shared by both sides of
    // the comparison would still show.
    EXPECT_EQ("22 serialization::archive 18 10 2 0 5 0 2 0 1.00000000000000000e+00 2.50000000000000000e+00 2 0 2 0",
              edge->serializeAttributes());
    EXPECT_EQ("22 serialization::archive 18 2 0 3 -3 2 0 0 0 2 0 4294967295 4294967295 0 0 2 0 0 0 1 0 0 0 0 1 4 1 0 1 "
              "2 4294967295",
              vertex->serializeAttributes());
#endif
}

TEST(MultiCommodityElements, TextsDoNotFollowTheGlobalLocale)
{
    // A new stream takes on the global locale at construction, so the change must come before the
    // calls under test. The locale object owns the facet passed with new and deletes it; global()
    // returns the former locale for restoring.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new GroupingPunctuation));
    MultiCommodityEdge edge(1);
    edge.setCapacityUpperBound(1234567);
    edge.setCommodityCost(0, 1234.5);
    const std::string storedEdge = edge.serializeAttributes();
    const std::string shownEdge = edge.toString();
    MultiCommodityVertex vertex(1, "v");
    vertex.setCommoditySupplyDemand(0, -1234567);
    const std::string storedVertex = vertex.serializeAttributes();
    const std::string shownVertex = vertex.toString();
    MultiCommodityVertex read;
    read.deserializeAttributes(header() + " 1 0 7654321 1 0 0 1 0 1000000 0 0 0 0");
    // The results are collected first and checked only after the old locale is back, so a failing
    // check or a later test does not run with grouped digits.
    std::locale::global(previous);

    // If the global locale leaked in, the capacity would be written as 1,234,567, which is not a
    // number an archive can read back. The cost 1234.5 appears in scientific form with 17 digits
    // after the point.
    EXPECT_EQ(header() + " 1234567 1 0 0 1 0 1.23450000000000000e+03 1 0 0", storedEdge);
    EXPECT_EQ("MultiCommodityEdge: UB:1234567\n #0: cost: 1234.5, ub: 0, flow: 0\n", shownEdge);
    EXPECT_EQ(header() + " 1 0 -1234567 1 0 0 1 0 4294967295 0 0 0 0", storedVertex);
    EXPECT_NE(std::string::npos, shownVertex.find("[-1234567]"));
    EXPECT_EQ((std::vector<int32_t>{7654321}), read.getCommoditySupplyDemands());
    EXPECT_EQ((std::vector<uint32_t>{1000000}), read.getCommodityMaxTransFlows());
}

TEST(MultiCommodityElements, ReadingGivesBackWhatWasWritten)
{
    MultiCommodityVertex::Ptr vertex = exampleVertex();
    vertex->setCommodityMinTransFlow(1, 7);
    vertex->setCommodityMaxTransFlow(0, 9);
    vertex->setCommoditiesMinInFlow({0}, 1);
    vertex->setCommoditiesMaxInFlow({0}, 4);
    vertex->setCommoditiesMaxInFlow({0, 1}, 8);
    // The reader starts with five commodities and a bound for the set {3}, so the checks below
    // also show that reading replaces the lists and the map instead of merging into them. Its
    // label stays, as the text does not carry it.
    MultiCommodityVertex readVertex(5, "other");
    readVertex.setCommoditiesMinInFlow({3}, 3);
    readVertex.deserializeAttributes(vertex->serializeAttributes());
    EXPECT_EQ(vertex->getCommoditySupplyDemands(), readVertex.getCommoditySupplyDemands());
    EXPECT_EQ(vertex->getCommodityMinTransFlows(), readVertex.getCommodityMinTransFlows());
    EXPECT_EQ(vertex->getCommodityMaxTransFlows(), readVertex.getCommodityMaxTransFlows());
    EXPECT_EQ(vertex->getCommoditiesInFlowBounds(), readVertex.getCommoditiesInFlowBounds());
    EXPECT_EQ("other", readVertex.getLabel());

    // The edge's sub-capacity map is no part of the text: the reading edge keeps its own.
    MultiCommodityEdge::Ptr edge = exampleEdge();
    edge->setSubCapacityUpperBound({0, 1}, 4);
    edge->setCommodityCost(0, 0.1);
    MultiCommodityEdge readEdge(1);
    readEdge.setSubCapacityUpperBound({0}, 9);
    readEdge.deserializeAttributes(edge->serializeAttributes());
    EXPECT_EQ(edge->getCapacityUpperBound(), readEdge.getCapacityUpperBound());
    EXPECT_EQ(edge->getCommodityCapacityUpperBounds(), readEdge.getCommodityCapacityUpperBounds());
    // Doubles are compared for exact equality, which holds because 17 significant digits are
    // enough to identify a double uniquely.
    EXPECT_EQ(edge->getCommodityCosts(), readEdge.getCommodityCosts()); // 0.1 exactly, 17 digits
    EXPECT_EQ(edge->getCommodityFlows(), readEdge.getCommodityFlows());
    EXPECT_EQ((MultiCommodityEdge::SubCapacityMap{{{0}, 9}}), readEdge.getSubCapacityUpperBounds());
}

TEST(MultiCommodityElements, ListsOfDifferentLengthsAreTakenAsTheyAre)
{
    // Three flows, two costs and one capacity: the text form shows one line per flow and "-" where
    // a shorter list has no entry.
    MultiCommodityEdge edge;
    // After the capacity 4 come "1 0 6" for one capacity, "2 0 1.5e+00 3.0e+00" for two costs and
    // "3 0 1 2 3" for three flows. Each list has its own count, and reading does not require the
    // counts to agree.
    edge.deserializeAttributes(header() + " 4 1 0 6 2 0 1.5e+00 3.0e+00 3 0 1 2 3");
    EXPECT_EQ("MultiCommodityEdge: UB:4\n"
              " #0: cost: 1.5, ub: 6, flow: 1\n"
              " #1: cost: 3, ub: -, flow: 2\n"
              " #2: cost: -, ub: -, flow: 3\n",
              edge.toString());
    // Writing keeps the three different lengths and brings the costs into the usual 17-digit form.
    EXPECT_EQ(header() + " 4 1 0 6 2 0 1.50000000000000000e+00 3.00000000000000000e+00 3 0 1 2 3",
              edge.serializeAttributes());
}

TEST(MultiCommodityElements, ReadsTextsOfOlderArchiveVersions)
{
    // Up to archive version 3 collections carry no item version.
    MultiCommodityEdge edge;
    // Version 3 gives capacity 7 and then only count and value per list: "1 5", "1 2.0e+00", "1
    // 3". Reading it by the newer rule would take the 5 for an item version and shift everything
    // after it.
    edge.deserializeAttributes("22 serialization::archive 3 7 1 5 1 2.0e+00 1 3");
    EXPECT_EQ("MultiCommodityEdge: UB:7\n #0: cost: 2, ub: 5, flow: 3\n", edge.toString());
    // From version 4 on a 0 follows each count. This text also has a closing line end and a cost
    // written as plain 2, both of which are accepted. The same edge is reused, so the earlier
    // values must be replaced.
    edge.deserializeAttributes("22 serialization::archive 17 8 1 0 5 1 0 2 1 0 4\n");
    EXPECT_EQ("MultiCommodityEdge: UB:8\n #0: cost: 2, ub: 5, flow: 4\n", edge.toString());

    MultiCommodityVertex vertex;
    vertex.deserializeAttributes("22 serialization::archive 4 1 0 -2 1 0 1 1 0 9 0 0 1 0 0 0 1 0 0 0 0 1 9");
    EXPECT_EQ((std::vector<int32_t>{-2}), vertex.getCommoditySupplyDemands());
    EXPECT_EQ((MultiCommodityVertex::InFlowBoundsMap{{{0}, {1, 9}}}), vertex.getCommoditiesInFlowBounds());
}

TEST(MultiCommodityElements, RefusedTextsLeaveTheElementsAsTheyWere)
{
    // Derived from the library in use, so the case stays one version ahead after a Boost upgrade.
    const std::string newer = std::to_string(boost::archive::BOOST_ARCHIVE_VERSION() + 1);
    // A valid remainder for two commodities: capacities 5 and 0, costs 1 and 2, flows 0 and 0.
    // Cases that end with it can only be refused for what stands before it.
    const std::string tail = " 2 0 5 0 2 0 1 2 2 0 0 0";
    const std::vector<std::pair<std::string, std::string>> edgeCases = {
        {"wrong signature", "22 serialization::archivf 18 10" + tail},
        {"newer archive version", "22 serialization::archive " + newer + " 10" + tail},
        {"empty text", ""},
        {"header only", "22 serialization::archive 18"},
        {"capacity not a number", "22 serialization::archive 18 x" + tail},
        {"capacity beyond 32 bits", "22 serialization::archive 18 4294967296" + tail},
        {"too few flows", "22 serialization::archive 18 10 2 0 5 0 2 0 1 2 2 0 0"},
        {"a cost that is no number", "22 serialization::archive 18 10 2 0 5 0 2 0 1 y 2 0 0 0"},
        // Counts and lengths far beyond the text are refused before anything is allocated.
        {"huge count", "22 serialization::archive 18 10 4000000000 0 5 0"},
        {"huge count of the last list", "22 serialization::archive 18 10 2 0 5 0 2 0 1 2 4000000000 0 0 0"},
        {"negative count", "22 serialization::archive 18 10 -1 0 5 0"},
        {"huge signature length", "4000000000 serialization::archive 18 10" + tail},
        {"negative signature length", "-1 serialization::archive 18 10" + tail},
    };
    for(const auto& c : edgeCases)
    {
        MultiCommodityEdge::Ptr edge = exampleEdge();
        const std::string before = fieldsOf(*edge);
        EXPECT_THROW(edge->deserializeAttributes(c.second), boost::archive::archive_exception) << c.first;
        // A failed read must not leave a partly filled edge. In "too few flows" the capacities and
        // the costs 1 and 2 are readable before the text runs out; had they been stored at once,
        // the cost 2.5 of the example would now be 2.
        EXPECT_EQ(before, fieldsOf(*edge)) << c.first;
    }

    // The edge's text has its capacity 10 where a vertex expects the number of supplies, and costs
    // with decimal points where whole numbers are due. 2147483648 is one above the largest
    // int32_t. In "a map entry missing" the count says 2 but only one entry follows.
    const std::vector<std::pair<std::string, std::string>> vertexCases = {
        {"an edge's text", exampleEdge()->serializeAttributes()},
        {"a supply beyond 32 bits", header() + " 1 0 2147483648 1 0 0 1 0 0 0 0 0 0"},
        {"map missing", header() + " 1 0 1 1 0 0 1 0 0"},
        {"a map entry missing", header() + " 1 0 1 1 0 0 1 0 0 0 0 2 0 0 0 1 0 0 0 0 1 4"},
        {"huge map count", header() + " 1 0 1 1 0 0 1 0 0 0 0 4000000000 0 0 0 1 0 0 0 0 1 4"},
        {"huge set count", header() + " 1 0 1 1 0 0 1 0 0 0 0 1 0 0 0 4000000000 0 0 0 0 1 4"},
        {"huge count", header() + " 4000000000 0 1"},
    };
    for(const auto& c : vertexCases)
    {
        MultiCommodityVertex::Ptr vertex = exampleVertex();
        // Gives the vertex a map entry, so that a refused text which had already cleared or
        // replaced the map would be noticed.
        vertex->setCommoditiesMinInFlow({1}, 2);
        const std::string before = fieldsOf(*vertex);
        EXPECT_THROW(vertex->deserializeAttributes(c.second), boost::archive::archive_exception) << c.first;
        EXPECT_EQ(before, fieldsOf(*vertex)) << c.first;
    }
}

TEST(MultiCommodityElements, ClonesCarryEveryField)
{
    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    MultiCommodityVertex::Ptr a = exampleVertex("a");
    a->setCommoditiesMaxInFlow({1}, 3);
    auto b = std::make_shared<MultiCommodityVertex>(2, "b");
    MultiCommodityEdge::Ptr edge = exampleEdge();
    edge->setSourceVertex(a);
    edge->setTargetVertex(b);
    edge->setSubCapacityUpperBound({1}, 2);
    graph->addEdge(edge);

    // getClone returns a raw pointer that the caller must delete, hence the unique_ptr.
    std::unique_ptr<Edge> clone(edge->getClone());
    // The cast fails if the clone were only a plain Edge, and the assertion then ends the test
    // before the null pointer is used.
    auto* copied = dynamic_cast<MultiCommodityEdge*>(clone.get());
    ASSERT_NE(nullptr, copied);
    EXPECT_EQ(fieldsOf(*edge), fieldsOf(*copied));
    EXPECT_EQ("MultiCommodityEdge", copied->getClassName());
    // A clone stands for the same element: it keeps the UUID and the id within the graph. It also
    // refers to the same vertex objects, as the pointer comparisons below show.
    EXPECT_EQ(edge->getUuid(), copied->getUuid());
    EXPECT_EQ("e", copied->getLabel());
    EXPECT_EQ(edge->getId(graph->getId()), copied->getId(graph->getId()));
    EXPECT_EQ(a, copied->getSourceVertex());
    EXPECT_EQ(b, copied->getTargetVertex());
    // The per-commodity lists are the clone's own, so giving it flow 9 leaves the original at 2.
    copied->setCommodityFlow(0, 9);
    EXPECT_EQ(2u, edge->getCommodityFlow(0));

    std::unique_ptr<Vertex> vertexClone(a->getClone());
    auto* copiedVertex = dynamic_cast<MultiCommodityVertex*>(vertexClone.get());
    ASSERT_NE(nullptr, copiedVertex);
    EXPECT_EQ(fieldsOf(*a), fieldsOf(*copiedVertex));
    EXPECT_EQ(a->getUuid(), copiedVertex->getUuid());
    EXPECT_EQ(a->getId(graph->getId()), copiedVertex->getId(graph->getId()));
}

TEST(MultiCommodityElements, TheRegistriesHoldBothTypesWithTheirAttributes)
{
    // Both managers are shared instances, so what is registered here is visible to the other tests
    // of the program.
    VertexTypeManager* vertices = VertexTypeManager::getInstance();
    EdgeTypeManager* edges = EdgeTypeManager::getInstance();
    EXPECT_TRUE(MultiCommodityEdge::msRegistration);
    EXPECT_EQ(std::vector<std::string>{"edge_attributes"}, edges->getAttributeNames("MultiCommodityEdge"));
    EXPECT_EQ(std::vector<std::string>{"vertex_attributes"}, vertices->getAttributeNames("MultiCommodityVertex"));

    // Prototypes without commodities; created elements are copies of their own.
    auto vertex = std::dynamic_pointer_cast<MultiCommodityVertex>(vertices->createVertex("MultiCommodityVertex", "c", true));
    ASSERT_NE(nullptr, vertex);
    EXPECT_EQ("c", vertex->getLabel());
    EXPECT_TRUE(vertex->getCommoditySupplyDemands().empty());
    auto edge = std::dynamic_pointer_cast<MultiCommodityEdge>(edges->createEdge("MultiCommodityEdge", vertex, vertex, "l", true));
    ASSERT_NE(nullptr, edge);
    EXPECT_EQ(vertex, edge->getSourceVertex());
    EXPECT_EQ(header() + " 0 0 0 0 0 0 0", edges->getAttributeValues(edge).at(0).second);
    edge->setCapacityUpperBound(4);
    // The created edge now has capacity 4, yet the registry's edge still gives zeros: changing a
    // created element must not alter what later ones are copied from.
    EXPECT_EQ(header() + " 0 0 0 0 0 0 0",
              dynamic_cast<MultiCommodityEdge&>(*edges->edgeByType("MultiCommodityEdge", true)).serializeAttributes());

    // The callbacks of "vertex_attributes": to text, from text, and print (the text again).
    Attribute attribute;
    attribute.className = "MultiCommodityVertex";
    attribute.memberName = "vertex_attributes";
    // Class name and member name together select the callbacks.
    const io::AttributeSerializationCallbacks callbacks = vertices->getAttributeSerializationCallbacks(attribute);
    // The callbacks are member function pointers invoked through the base type, so the element is
    // held as a Vertex. It is the same object as vertex, which is why the supplies can be checked
    // through either pointer.
    Vertex::Ptr element = vertex;
    (element.get()->*callbacks.deserializeFunction)(exampleVertex()->serializeAttributes());
    EXPECT_EQ((std::vector<int32_t>{3, -3}), vertex->getCommoditySupplyDemands());
    EXPECT_EQ(exampleVertex()->serializeAttributes(), (element.get()->*callbacks.serializeFunction)());
    EXPECT_EQ(exampleVertex()->serializeAttributes(), (element.get()->*callbacks.printFunction)());

    // The type is already in the registry, so registering it again must throw instead of replacing
    // the entry.
    EXPECT_EQ("tessal::EdgeTypeManager::registerType: type 'MultiCommodityEdge' is already registered",
              thrownText<std::runtime_error>([&] { edges->registerType<MultiCommodityEdge, Edge>(true); }));
    EXPECT_EQ("tessal::VertexTypeManager::registerType: type 'MultiCommodityVertex' is already registered",
              thrownText<std::runtime_error>([&] { vertices->registerType<MultiCommodityVertex, Vertex>(true); }));
}

// Fixture whose parameter is the file format; each TEST_P runs once per format, with a fixture
// object of its own.
class MultiCommodityFiles : public ::testing::TestWithParam<representation::Type>
{
protected:
    /// s -> t with two commodities, a loop at t, and a plain edge t -> s.
    BaseGraph::Ptr build() const
    {
        BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
        MultiCommodityVertex::Ptr s = exampleVertex("s");
        s->setCommoditiesMinInFlow({0, 1}, 1);
        s->setCommoditiesMaxInFlow({1}, 6);
        auto t = std::make_shared<MultiCommodityVertex>(2, "t");
        t->setCommodityMinTransFlow(0, 2);
        t->setCommodityMaxTransFlow(1, 8);
        MultiCommodityEdge::Ptr st = exampleEdge("st");
        st->setSourceVertex(s);
        st->setTargetVertex(t);
        st->setCommodityCost(0, 0.1);
        graph->addEdge(st);
        auto loop = std::make_shared<MultiCommodityEdge>(t, t, 2, "tt");
        // The largest uint32_t as a flow checks that no format narrows the value or turns it
        // negative on the way.
        loop->setCommodityFlow(1, 4294967295u);
        graph->addEdge(loop);
        // A plain edge beside the special ones makes sure that both types can share a file and
        // come back with their own class.
        graph->addEdge(std::make_shared<Edge>(t, s, "ts"));
        return graph;
    }

    /// "<label> <class> <attribute text>" per element, sorted.
    static std::vector<std::string> describe(const BaseGraph& graph)
    {
        std::vector<std::string> lines;
        for(const Vertex::Ptr& vertex : graph.getAllVertices())
        {
            auto mc = std::dynamic_pointer_cast<MultiCommodityVertex>(vertex);
            lines.push_back(vertex->getLabel() + " " + vertex->getClassName() + " " + (mc ? mc->serializeAttributes() : ""));
        }
        for(const Edge::Ptr& edge : graph.getAllEdges())
        {
            auto mc = std::dynamic_pointer_cast<MultiCommodityEdge>(edge);
            // Edges are identified by the labels of their end vertices. This tells them apart here
            // because s->t, t->t and t->s each occur once.
            lines.push_back(edge->getSourceVertex()->getLabel() + "->" + edge->getTargetVertex()->getLabel() + " " +
                            edge->getClassName() + " " + (mc ? mc->serializeAttributes() : ""));
        }
        // Sorting makes the comparison independent of the order in which a graph lists its
        // elements, which may differ after reading.
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    TemporaryDirectory directory;
};

TEST_P(MultiCommodityFiles, ProblemDataSurviveAWriteAndARead)
{
    BaseGraph::Ptr graph = build();
    // The path returned by write is used for reading, not the name passed in.
    const std::string file = io::GraphIO::write(directory.file("flow"), graph, GetParam());
    BaseGraph::Ptr read = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    // UNKNOWN gives the reader no format, so it has to find out by itself what was written.
    io::GraphIO::read(file, read, representation::UNKNOWN);
    EXPECT_EQ(describe(*graph), describe(*read));
    // Two vertices and three edges. The fixed number keeps two equally incomplete descriptions
    // from passing as equal.
    EXPECT_EQ(5u, describe(*read).size());

    // The file holds the archive texts themselves.
    const std::string content = test::readFile(file);
    // The cost 0.1 has no exact binary form, so its 17 decimals end in 6. Finding this exact text
    // shows that it is stored without rounding or reformatting.
    EXPECT_NE(std::string::npos, content.find(header() + " 10 2 0 5 0 2 0 1.00000000000000006e-01")) << content;
}

INSTANTIATE_TEST_SUITE_P(Formats, MultiCommodityFiles, ::testing::Values(representation::GEXF, representation::GRAPHML),
                         [](const ::testing::TestParamInfo<representation::Type>& info) {
                             // The returned name becomes the last part of the test's name, and
                             // GoogleTest requires these names to be unique. A third format would
                             // also be called GraphML here, so adding one means extending this
                             // choice.
                             return info.param == representation::GEXF ? std::string("GEXF") : std::string("GraphML");
                         });
