// The bipartite graph: links as pairs of opposite edges, the two sides as LEMON views, partners.
#include "support/TestSupport.hpp"

#include <tessal/BipartiteGraph.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tessal;
using tessal::test::iteratedLabels;
using tessal::test::labels;
using tessal::test::thrownText;
using ::testing::UnorderedElementsAre;
typedef std::vector<std::string> Labels;

namespace {

class Bipartite : public ::testing::Test
{
protected:
    /// "source>target:label" for each edge of the graph.
    std::vector<std::string> edgeTexts() const
    {
        std::vector<std::string> result;
        // The iterator stands before the first edge until next() is called. The tests compare the
        // result without regard to order, so they do not depend on the order in which edges are
        // visited.
        EdgeIterator::Ptr it = bipartite.getGraph()->getEdgeIterator();
        while(it->next())
            result.push_back(it->current()->getSourceVertex()->getLabel() + ">"
                             + it->current()->getTargetVertex()->getLabel() + ":" + it->current()->getLabel());
        return result;
    }

    std::string uniquePartnerError(const Vertex::Ptr& vertex) const
    {
        // Catches the error for an ambiguous partner. A vertex outside the graph gives
        // std::runtime_error instead, which is not an invalid_argument.
        return thrownText<std::invalid_argument>([&] { bipartite.getUniquePartner(vertex); });
    }

    BipartiteGraph bipartite;
    Vertex::Ptr a = std::make_shared<Vertex>("a"), b = std::make_shared<Vertex>("b"),
                c = std::make_shared<Vertex>("c");
};

} // namespace

TEST_F(Bipartite, StartsEmptyOnALemonGraph)
{
    EXPECT_EQ(BaseGraph::LEMON_DIRECTED_GRAPH, bipartite.getGraph()->getImplementationType());
    EXPECT_EQ(0u, bipartite.getGraph()->getVertexCount());
    // Both sides are views on the one graph that the links are stored in, but they are separate
    // objects, so each can show its own selection of vertices.
    EXPECT_EQ(bipartite.getGraph(), bipartite.getFirstSide()->getBaseGraph());
    EXPECT_EQ(bipartite.getGraph(), bipartite.getSecondSide()->getBaseGraph());
    EXPECT_NE(bipartite.getFirstSide(), bipartite.getSecondSide());
}

TEST_F(Bipartite, LinkIsAPairOfOppositeEdges)
{
    bipartite.linkVertices(a, b, "x");

    EXPECT_THAT(iteratedLabels(bipartite.getGraph()->getVertexIterator()), UnorderedElementsAre("a", "b"));
    EXPECT_THAT(edgeTexts(), UnorderedElementsAre("a>b:x", "b>a:x"));
    // Two edges join a and b, yet each is listed once as the other's partner: a link counts once
    // from either end.
    EXPECT_EQ(Labels{"b"}, labels(bipartite.getPartners(a)));
    EXPECT_EQ(Labels{"a"}, labels(bipartite.getPartners(b)));
    EXPECT_EQ(b, bipartite.getUniquePartner(a));
    EXPECT_EQ(a, bipartite.getUniquePartner(b));

    // Each side shows the vertices put on it and none of the link edges.
    EXPECT_EQ(Labels{"a"}, iteratedLabels(bipartite.getFirstSide()->getVertexIterator()));
    EXPECT_EQ(Labels{"b"}, iteratedLabels(bipartite.getSecondSide()->getVertexIterator()));
    EXPECT_EQ(0u, bipartite.getFirstSide()->getEdgeCount());
    EXPECT_EQ(0u, bipartite.getSecondSide()->getEdgeCount());
}

TEST_F(Bipartite, SecondPartnerMakesThePartnerAmbiguous)
{
    bipartite.linkVertices(a, b, "x");
    // The first argument goes to the first side and the second to the second side, so a is not
    // added again while c joins b.
    bipartite.linkVertices(a, c, "y"); // a is already in the graph

    EXPECT_THAT(labels(bipartite.getPartners(a)), UnorderedElementsAre("b", "c"));
    EXPECT_EQ("tessal::BipartiteGraph::getUniquePartner: vertex 'a' has no unique partner", uniquePartnerError(a));
    // Ambiguity belongs to one vertex, not to the link: a has two partners, but c has just a.
    EXPECT_EQ(a, bipartite.getUniquePartner(c));
    EXPECT_EQ(Labels{"a"}, iteratedLabels(bipartite.getFirstSide()->getVertexIterator()));
    EXPECT_THAT(iteratedLabels(bipartite.getSecondSide()->getVertexIterator()), UnorderedElementsAre("b", "c"));
    EXPECT_EQ(4u, bipartite.getGraph()->getEdgeCount());
}

TEST_F(Bipartite, LinkingAPairAgainAddsTwoMoreEdges)
{
    bipartite.linkVertices(a, b, "x");
    bipartite.linkVertices(a, b, "x");

    // Links are not merged, so a repeated link repeats the partner. Uniqueness counts links rather
    // than distinct vertices: b is linked with a alone, but twice, and so has no unique partner.
    EXPECT_EQ((Labels{"b", "b"}), labels(bipartite.getPartners(a)));
    EXPECT_EQ((Labels{"a", "a"}), labels(bipartite.getPartners(b)));
    EXPECT_THAT(edgeTexts(), UnorderedElementsAre("a>b:x", "b>a:x", "a>b:x", "b>a:x"));
    EXPECT_EQ("tessal::BipartiteGraph::getUniquePartner: vertex 'b' has no unique partner", uniquePartnerError(b));
}

TEST_F(Bipartite, VertexOnBothSides)
{
    bipartite.linkVertices(a, b, "x");
    // Vertex b was the second argument before and is the first now, so it stands on both sides,
    // and its partners come from both links.
    bipartite.linkVertices(b, c, "y");

    EXPECT_THAT(iteratedLabels(bipartite.getFirstSide()->getVertexIterator()), UnorderedElementsAre("a", "b"));
    EXPECT_THAT(iteratedLabels(bipartite.getSecondSide()->getVertexIterator()), UnorderedElementsAre("b", "c"));
    EXPECT_THAT(labels(bipartite.getPartners(b)), UnorderedElementsAre("a", "c"));

    // A vertex linked with itself is its own partner, once per edge of the loop pair.
    bipartite.linkVertices(c, c, "loop");
    // The entry b comes from the link "y" above, and the two entries c from the two loop edges.
    EXPECT_THAT(labels(bipartite.getPartners(c)), UnorderedElementsAre("b", "c", "c"));
}

TEST_F(Bipartite, VertexOutsideTheGraph)
{
    bipartite.linkVertices(a, b, "x");
    // The vertex object exists but was never linked. The runtime_error here keeps this case apart
    // from the invalid_argument for a partner that is not unique.
    EXPECT_THROW(bipartite.getPartners(c), std::runtime_error);
    EXPECT_THROW(bipartite.getUniquePartner(c), std::runtime_error);
}

TEST_F(Bipartite, CopiesShareTheGraph)
{
    // The copy is taken while the graph is empty, so what the original shows later can only have
    // come through shared state. The link made through the copy appears in the original's partners
    // and in its side views.
    BipartiteGraph copy = bipartite;
    copy.linkVertices(a, b, "x");
    EXPECT_EQ(b, bipartite.getUniquePartner(a));
    EXPECT_EQ(copy.getGraph(), bipartite.getGraph());
    EXPECT_EQ(Labels{"a"}, iteratedLabels(bipartite.getFirstSide()->getVertexIterator()));
}
