/*
 * Keeps a two-sided graph by storing each link as two opposite edges in one shared graph, with a
 * view per side for membership. Linking places both vertices first and then adds the edges.
 * Lookups read only the out-edges of a vertex, which suffices because every link leaves one at
 * either end.
 */
#include <tessal/BipartiteGraph.hpp>

#include <stdexcept>

namespace tessal {

// Both views are made from mpGraph, so it has to stay declared before them.
BipartiteGraph::BipartiteGraph()
    : mpGraph(BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH)),
      mpFirstSide(BaseGraph::getSubGraph(mpGraph)),
      mpSecondSide(BaseGraph::getSubGraph(mpGraph))
{}

void BipartiteGraph::putOnSide(const Vertex::Ptr& vertex, SubGraph& side)
{
    try
    {
        mpGraph->addVertex(vertex);
    }
    catch(const std::runtime_error&)
    {
        // already in the graph
    }
    // Runs for a vertex already in the graph too, so one linked earlier can still join this side.
    side.enable(vertex);
}

void BipartiteGraph::linkVertices(const Vertex::Ptr& a, const Vertex::Ptr& b, const std::string& label)
{
    putOnSide(a, *mpFirstSide);
    putOnSide(b, *mpSecondSide);
    auto there = std::make_shared<Edge>(a, b, label);
    auto back = std::make_shared<Edge>(b, a, label);
    mpGraph->addEdge(there);
    mpGraph->addEdge(back);
}

Vertex::PtrList BipartiteGraph::getPartners(const Vertex::Ptr& vertex) const
{
    Vertex::PtrList partners;
    EdgeIterator::Ptr it = mpGraph->getOutEdgeIterator(vertex);
    while(it->next())
    {
        const Edge::Ptr& edge = it->current();
        // Linking a vertex to itself adds two loops, so it is listed here twice and
        // getUniquePartner throws.
        partners.push_back(edge->getSourceVertex() == vertex ? edge->getTargetVertex() : edge->getSourceVertex());
    }
    return partners;
}

Vertex::Ptr BipartiteGraph::getUniquePartner(const Vertex::Ptr& vertex) const
{
    const Vertex::PtrList partners = getPartners(vertex);
    if(partners.size() != 1)
        throw std::invalid_argument("tessal::BipartiteGraph::getUniquePartner: vertex '" + vertex->toString()
                                    + "' has no unique partner");
    return partners.front();
}

} // namespace tessal
