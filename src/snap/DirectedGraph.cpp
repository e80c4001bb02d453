// Storage, lookups, copies and sub-graphs of the SNAP backend.
#include <tessal/snap/DirectedGraph.hpp>

#include <tessal/snap/DirectedSubGraph.hpp>
#include <tessal/snap/EdgeIterator.hpp>
#include <tessal/snap/InEdgeIterator.hpp>
#include <tessal/snap/InOutEdgeIterator.hpp>
#include <tessal/snap/NodeIterator.hpp>
#include <tessal/snap/OutEdgeIterator.hpp>

#include <stdexcept>
#include <string>

namespace tessal {
namespace snap {

namespace {

std::invalid_argument missing(const char* operation, unsigned int id)
{
    return std::invalid_argument(std::string("tessal::snap::DirectedGraph::") + operation + " with id '" +
                                 std::to_string(id) + "' does not exist");
}

} // namespace

DirectedGraph::DirectedGraph()
    : TypedGraph(SNAP_DIRECTED_GRAPH)
{}

DirectedGraph::~DirectedGraph() = default;

VertexIterator::Ptr DirectedGraph::getVertexIterator() const
{
    return std::make_shared<NodeIterator<DirectedGraph>>(this);
}

BaseGraph::Ptr DirectedGraph::copy() const
{
    BaseGraph::Ptr result = std::make_shared<DirectedGraph>();
    // Each edge brings its end vertices along; then the vertices without edges.
    tessal::EdgeIterator::Ptr edgeIt = getEdgeIterator();
    while(edgeIt->next())
        result->addEdge(edgeIt->current());
    VertexIterator::Ptr vertexIt = getVertexIterator();
    while(vertexIt->next())
        if(!result->contains(vertexIt->current()))
            result->addVertex(vertexIt->current());
    return result;
}

BaseGraph::Ptr DirectedGraph::newInstance() const
{
    return std::make_shared<DirectedGraph>();
}

Vertex::Ptr DirectedGraph::getVertex(unsigned int id) const
{
    if(!mGraph.HasNode(id))
        throw missing("getVertex", id);
    return mGraph.GetNDat(id).get();
}

Edge::Ptr DirectedGraph::getEdge(unsigned int id) const
{
    if(!mGraph.HasEdge(id))
        throw missing("getEdge", id);
    return mGraph.GetEDat(id).get();
}

tessal::EdgeIterator::Ptr DirectedGraph::getEdgeIterator() const
{
    return std::make_shared<EdgeIterator<DirectedGraph>>(this);
}

tessal::EdgeIterator::Ptr DirectedGraph::getEdgeIterator(const Vertex::Ptr& vertex) const
{
    return std::make_shared<InOutEdgeIterator<DirectedGraph>>(this, vertex);
}

tessal::EdgeIterator::Ptr DirectedGraph::getOutEdgeIterator(const Vertex::Ptr& vertex) const
{
    return std::make_shared<OutEdgeIterator<DirectedGraph>>(this, vertex);
}

tessal::EdgeIterator::Ptr DirectedGraph::getInEdgeIterator(const Vertex::Ptr& vertex) const
{
    return std::make_shared<InEdgeIterator<DirectedGraph>>(this, vertex);
}

Vertex::Ptr DirectedGraph::getSourceVertex(const Edge::Ptr& edge) const
{
    return getVertex(mGraph.SourceNode(edge->getId(getId())));
}

Vertex::Ptr DirectedGraph::getTargetVertex(const Edge::Ptr& edge) const
{
    return getVertex(mGraph.TargetNode(edge->getId(getId())));
}

// --- the backend hooks ---------------------------------------------------------------------------

unsigned int DirectedGraph::addVertexInternal(const Vertex::Ptr& vertex)
{
    const unsigned int id = mGraph.AddNode();
    vertex->associate(getId(), id);
    mGraph.SetNDat(id, Serializable<Vertex::Ptr>(vertex));
    return id;
}

void DirectedGraph::removeVertexInternal(const Vertex::Ptr& vertex)
{
    const unsigned int node = vertex->getId(getId());
    // The edges leave the graph with the node (a loop is met twice; the second erase finds nothing).
    for(size_t i = 0; i < mGraph.InEdgeCount(node); ++i)
        mGraph.GetEDat(mGraph.InEdgeAt(node, i)).get()->disassociate(getId());
    for(size_t i = 0; i < mGraph.OutEdgeCount(node); ++i)
        mGraph.GetEDat(mGraph.OutEdgeAt(node, i)).get()->disassociate(getId());
    mGraph.DelNode(node);
}

unsigned int DirectedGraph::addEdgeInternal(const Edge::Ptr& edge, unsigned int sourceVertexId,
                                            unsigned int targetVertexId)
{
    const unsigned int id = mGraph.AddEdge(sourceVertexId, targetVertexId);
    edge->associate(getId(), id);
    mGraph.SetEDat(id, Serializable<Edge::Ptr>(edge));
    return id;
}

void DirectedGraph::removeEdgeInternal(const Edge::Ptr& edge)
{
    mGraph.DelEdge(edge->getId(getId()));
}

// --- sub-graphs ----------------------------------------------------------------------------------

std::shared_ptr<SubGraph> DirectedGraph::createSubGraph(const BaseGraph::Ptr& graph) const
{
    DirectedGraph::Ptr typed = std::dynamic_pointer_cast<DirectedGraph>(graph);
    if(!typed)
        throw std::invalid_argument("tessal::snap::DirectedGraph::createSubGraph: can only create a subgraph for a "
                                    "directed graph, butcasting of argument failed");
    return std::make_shared<DirectedSubGraph>(typed);
}

} // namespace snap
} // namespace tessal
