// The enabled flags of the LEMON backend's sub-graph view.
#include <tessal/lemon/DirectedSubGraph.hpp>

namespace tessal {
namespace lemon {

// Keeps one bool per node and arc, and serves each call by a map access at the handle the graph
// looks up.
DirectedSubGraph::DirectedSubGraph(const std::shared_ptr<DirectedGraph>& graph)
    : SubGraphImpl(graph)
    , mpTypedGraph(graph)
    , mNodeFilter(graph->getLibraryGraph(), false)
    , mArcFilter(graph->getLibraryGraph(), false)
{
    // The adaptor refers to the two maps instead of copying them, so later flag writes show
    // through it.
    mpSubGraph = std::make_shared<ListSubDigraph>(graph->getLibraryGraph(), mNodeFilter, mArcFilter);
}

DirectedSubGraph::~DirectedSubGraph() = default;

void DirectedSubGraph::enable(const Vertex::Ptr& vertex)
{
    // Edges switched off along with the vertex stay off until they are enabled themselves.
    mNodeFilter[mpTypedGraph->getNode(vertex)] = true;
}

void DirectedSubGraph::disable(const Vertex::Ptr& vertex)
{
    mNodeFilter[mpTypedGraph->getNode(vertex)] = false;
    EdgeIterator::Ptr it = mpTypedGraph->getEdgeIterator(vertex);
    // A loop comes up twice here, which only sets its flag to false again.
    while(it->next())
        disable(it->current());
}

void DirectedSubGraph::enable(const Edge::Ptr& edge)
{
    mArcFilter[mpTypedGraph->getArc(edge)] = true;
}

void DirectedSubGraph::disable(const Edge::Ptr& edge)
{
    mArcFilter[mpTypedGraph->getArc(edge)] = false;
}

bool DirectedSubGraph::enabled(const Vertex::Ptr& vertex) const
{
    return mNodeFilter[mpTypedGraph->getNode(vertex)];
}

bool DirectedSubGraph::enabled(const Edge::Ptr& edge) const
{
    return mArcFilter[mpTypedGraph->getArc(edge)];
}

} // namespace lemon
} // namespace tessal
