// Hyper-edges: vertices that carry vertex lists; the directed form, clones, meeting and union.
#include "support/TestSupport.hpp"

#include <tessal/DirectedHyperEdge.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace tessal;
using tessal::test::labels;
using tessal::test::MapGraph;
typedef std::vector<std::string> Labels;

namespace {

// Googletest builds a new fixture object for each test, so a, b and c are new vertices every time
// and their ids or lists cannot leak between tests. Their labels equal the member names, which
// lets a list of labels stand for the objects.
class HyperEdges : public ::testing::Test
{
protected:
    Vertex::Ptr a = std::make_shared<Vertex>("a"), b = std::make_shared<Vertex>("b"),
                c = std::make_shared<Vertex>("c");

    // Each call makes a separate hyper-edge labelled "h", so two calls with the same list still
    // give two objects.
    HyperEdge::Ptr over(const Vertex::PtrList& vertices) { return std::make_shared<HyperEdge>(vertices, "h"); }
};

} // namespace

TEST_F(HyperEdges, TextForms)
{
    // The elements are held as Vertex::Ptr, so toString is called through the base class and has
    // to reach the override. An empty label falls back to the class name, and the indent is a
    // count of leading spaces.
    const struct
    {
        Vertex::Ptr element;
        unsigned int indent;
        std::string expected;
    } cases[] = {
        {std::make_shared<HyperEdge>(""), 0, "tessal::HyperEdge"},
        {std::make_shared<HyperEdge>(""), 2, "  tessal::HyperEdge"},
        {std::make_shared<HyperEdge>(Vertex::PtrList{a}, "L"), 0, "L"},
        {std::make_shared<DirectedHyperEdge>(""), 1, " tessal::DirectedHyperEdge"},
        {std::make_shared<DirectedHyperEdge>("L"), 0, "L"},
    };
    for(const auto& c : cases)
    {
        EXPECT_EQ(c.expected, c.element->toString(c.indent));
        // At indent 0 the call without an argument must give the same text, which pins the default
        // of the parameter.
        if(c.indent == 0)
        {
            EXPECT_EQ(c.expected, c.element->toString());
        }
    }
    EXPECT_EQ("tessal::HyperEdge", HyperEdge("").getClassName());
    EXPECT_EQ("tessal::DirectedHyperEdge", DirectedHyperEdge("").getClassName());
}

TEST_F(HyperEdges, VertexListIsACopy)
{
    // The repeated a shows that a vertex list keeps duplicates and their order.
    Vertex::PtrList list{a, b, a};
    HyperEdge edge(list, "h");
    // The edge already has its own copy, so this fourth entry is missing from it until setVertices
    // copies the list again. Clearing the local list afterwards does not reach the edge either.
    list.push_back(c);
    EXPECT_EQ((Labels{"a", "b", "a"}), labels(edge.getVertices()));
    edge.setVertices(list);
    list.clear();
    EXPECT_EQ((Labels{"a", "b", "a", "c"}), labels(edge.getVertices()));
    EXPECT_TRUE(HyperEdge("h").getVertices().empty());
}

TEST_F(HyperEdges, DirectedListsSecondBeforeFirst)
{
    DirectedHyperEdge edge({a, b}, {c}, "d");
    // The inherited list is the second list followed by the first: {c}, then {a, b}, gives c, a,
    // b.
    EXPECT_EQ((Vertex::PtrList{c, a, b}), edge.getVertices());
    EXPECT_EQ((Vertex::PtrList{a, b}), edge.getFirstVertices());
    EXPECT_EQ((Vertex::PtrList{c}), edge.getSecondVertices());

    // setVertices replaces the inherited list alone. The first and second lists keep their
    // contents, so the three can disagree from here on.
    edge.setVertices({b});
    EXPECT_EQ((Vertex::PtrList{b}), edge.getVertices());
    EXPECT_EQ((Vertex::PtrList{a, b}), edge.getFirstVertices());
    EXPECT_EQ((Vertex::PtrList{c}), edge.getSecondVertices());

    DirectedHyperEdge empty("e");
    EXPECT_TRUE(empty.getVertices().empty());
    EXPECT_TRUE(empty.getFirstVertices().empty());
    EXPECT_TRUE(empty.getSecondVertices().empty());
}

TEST_F(HyperEdges, AreMeetingComparesVertexObjects)
{
    const struct
    {
        Vertex::PtrList first, second;
        bool expected;
    } cases[] = {
        {{a, b}, {b, c}, true},
        {{a}, {c}, false},
        {{}, {a}, false},
        {{a}, {}, false},
        {{a}, {std::make_shared<Vertex>("a")}, false}, // same label, another object
        {{c, c}, {a, c}, true},
    };
    for(const auto& c : cases)
    {
        EXPECT_EQ(c.expected, HyperEdge::areMeeting(over(c.first), over(c.second)))
            << testing::PrintToString(labels(c.first)) << " " << testing::PrintToString(labels(c.second));
        // Meeting is symmetric, so swapping the arguments must not change the verdict.
        EXPECT_EQ(c.expected, HyperEdge::areMeeting(over(c.second), over(c.first)));
    }
}

TEST_F(HyperEdges, InvolvedVerticesEachOnceByAddress)
{
    // Five entries go in (a, b, a and b, c) and three distinct vertices come out. Their order
    // follows the addresses, which differ between runs, so the labels are compared without order.
    const Vertex::PtrList involved = HyperEdge::getInvolvedVertices(over({a, b, a}), over({b, c}));
    EXPECT_THAT(labels(involved), ::testing::UnorderedElementsAre("a", "b", "c"));
    EXPECT_TRUE(std::is_sorted(involved.begin(), involved.end(),
                               [](const Vertex::Ptr& x, const Vertex::Ptr& y) { return x.get() < y.get(); }));
    EXPECT_TRUE(HyperEdge::getInvolvedVertices(over({}), over({})).empty());

    // A directed hyper-edge takes part through its inherited list only.
    auto directed = std::make_shared<DirectedHyperEdge>(Vertex::PtrList{a}, Vertex::PtrList{b}, "d");
    // The first and second lists still hold a and b, but the inherited one is now {c}. That is why
    // c alone is involved and why the edge does not meet one over a and b.
    directed->setVertices({c});
    EXPECT_EQ((Vertex::PtrList{c}), HyperEdge::getInvolvedVertices(directed, over({c})));
    EXPECT_FALSE(HyperEdge::areMeeting(directed, over({a, b})));
}

TEST_F(HyperEdges, ClonesCopyTheListsNotTheVertices)
{
    auto graph = std::make_shared<MapGraph>();
    auto original = over({a, b});
    // Being in a graph gives the original an association, so the empty list of the clone below
    // shows that associations are not copied.
    graph->addVertex(original);

    auto clone = std::dynamic_pointer_cast<HyperEdge>(original->clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ("tessal::HyperEdge", clone->getClassName());
    EXPECT_EQ(original->getLabel(), clone->getLabel());
    EXPECT_EQ(original->getUuid(), clone->getUuid());
    EXPECT_EQ(original->getVertices(), clone->getVertices());
    EXPECT_TRUE(clone->getGraphAssociations().empty());
    // The clone has a list of its own, so replacing it leaves a and b in the original.
    clone->setVertices({c});
    EXPECT_EQ((Vertex::PtrList{a, b}), original->getVertices());

    DirectedHyperEdge directed({a}, {b, c}, "d");
    // getClone hands over a raw pointer that the caller must delete, hence the unique_ptr.
    std::unique_ptr<DirectedHyperEdge> copy(directed.getClone());
    EXPECT_EQ("tessal::DirectedHyperEdge", copy->getClassName());
    EXPECT_EQ(directed.getUuid(), copy->getUuid());
    EXPECT_EQ((Vertex::PtrList{b, c, a}), copy->getVertices());
    EXPECT_EQ((Vertex::PtrList{a}), copy->getFirstVertices());
    EXPECT_EQ((Vertex::PtrList{b, c}), copy->getSecondVertices());
}

TEST_F(HyperEdges, GraphHoldsItAsAVertexAlone)
{
    auto graph = std::make_shared<MapGraph>();
    auto edge = over({a, b});
    graph->addVertex(edge);
    EXPECT_EQ(1u, graph->getVertexCount());
    // Adding a hyper-edge does not bring in the vertices it lists, unlike adding an edge, which
    // brings in its end vertices.
    EXPECT_FALSE(graph->contains(a));

    graph->addVertex(a);
    // The edge holds shared pointers to its vertices, so taking a out of the graph leaves its list
    // as it was.
    graph->removeVertex(a);
    EXPECT_EQ((Vertex::PtrList{a, b}), edge->getVertices());
}
