// Storage, lookups, copies and sub-graphs of the SNAP backend.
#include <tessal/snap/DirectedGraph.hpp>

#include <tessal/ChainedCursor.hpp>
#include <tessal/CursorIterator.hpp>
#include <tessal/snap/Cursor.hpp>
#include <tessal/snap/DirectedSubGraph.hpp>

#include <stdexcept>
#include <string>

namespace tessal {
namespace snap {

namespace {

/// The vertices in the order of the network's node slots.
typedef tessal::detail::CursorIterator<VertexIterator, detail::Cursor<detail::Walk::Nodes>> NodeIterator;
/// The edges in the order of the network's edge slots.
typedef tessal::detail::CursorIterator<tessal::EdgeIterator, detail::Cursor<detail::Walk::Edges>> EdgeIterator;
/// The in-edges of one vertex in ascending id.
typedef tessal::detail::CursorIterator<tessal::EdgeIterator, detail::Cursor<detail::Walk::InEdges>> InEdgeIterator;
/// The out-edges of one vertex in ascending id.
typedef tessal::detail::CursorIterator<tessal::EdgeIterator, detail::Cursor<detail::Walk::OutEdges>> OutEdgeIterator;
/// All in-edges of one vertex, then all its out-edges; a loop comes twice.
typedef tessal::detail::CursorIterator<
    tessal::EdgeIterator, tessal::detail::ChainedCursor<detail::Cursor<detail::Walk::InEdges>,
                                                        detail::Cursor<detail::Walk::OutEdges>, DirectedGraph, Vertex::Ptr>>
    InOutEdgeIterator;

// Builds the exception without throwing it, so each lookup keeps its own visible `throw`. For
// `missing("getVertex", 7)` the text is "tessal::snap::DirectedGraph::getVertex with id '7' does
// not exist".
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
    // The cursor keeps a plain pointer to this graph, so the graph has to outlive the iterator.
    return std::make_shared<NodeIterator>(*this);
}

// The copy numbers its elements itself, so ids can differ from those here. With vertices 0, 1 and
// 2 and a single edge between 2 and 0, vertex 1 is added last and gets id 2 in the copy.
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
    // Nodes and edges are numbered separately, so an id that names an edge says nothing about
    // whether a node has it.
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

// The return type is qualified because plain `EdgeIterator` in this namespace is the cursor-based
// type defined above, not the interface.
tessal::EdgeIterator::Ptr DirectedGraph::getEdgeIterator() const
{
    return std::make_shared<EdgeIterator>(*this);
}

tessal::EdgeIterator::Ptr DirectedGraph::getEdgeIterator(const Vertex::Ptr& vertex) const
{
    // For a vertex with in-edges 2 and 4 and out-edges 2 and 3, where 2 is a loop, the walk yields
    // 2, 4, 2, 3.
    return std::make_shared<InOutEdgeIterator>(*this, vertex);
}

tessal::EdgeIterator::Ptr DirectedGraph::getOutEdgeIterator(const Vertex::Ptr& vertex) const
{
    return std::make_shared<OutEdgeIterator>(*this, vertex);
}

tessal::EdgeIterator::Ptr DirectedGraph::getInEdgeIterator(const Vertex::Ptr& vertex) const
{
    return std::make_shared<InEdgeIterator>(*this, vertex);
}

Vertex::Ptr DirectedGraph::getSourceVertex(const Edge::Ptr& edge) const
{
    // Goes from the edge to its id here, then to the node id the network recorded, then to the
    // vertex stored there; the edge object is not asked for its ends.
    return getVertex(mGraph.SourceNode(idOf(edge)));
}

Vertex::Ptr DirectedGraph::getTargetVertex(const Edge::Ptr& edge) const
{
    return getVertex(mGraph.TargetNode(idOf(edge)));
}

// --- the backend hooks ---------------------------------------------------------------------------

unsigned int DirectedGraph::addVertexInternal(const Vertex::Ptr& vertex)
{
    const unsigned int id = mGraph.AddNode();
    // The network chooses the id, so the node has to exist before the vertex can be told its id
    // and be stored as the node's data.
    vertex->associate(getId(), id);
    mGraph.SetNDat(id, Serializable<Vertex::Ptr>(vertex));
    return id;
}

// Clears the entries of the attached edges only; the vertex's own entry for this graph is not
// touched here.
void DirectedGraph::removeVertexInternal(const Vertex::Ptr& vertex)
{
    const unsigned int node = vertex->getId(getId());
    // The edges leave the graph with the node (a loop is met twice; the second erase finds nothing).
    for(size_t i = 0; i < mGraph.InEdgeCount(node); ++i)
        mGraph.GetEDat(mGraph.InEdgeAt(node, i)).get()->disassociate(getId());
    for(size_t i = 0; i < mGraph.OutEdgeCount(node); ++i)
        mGraph.GetEDat(mGraph.OutEdgeAt(node, i)).get()->disassociate(getId());
    // Comes last because both loops read the node's edge lists and the edge data from the network.
    mGraph.DelNode(node);
}

unsigned int DirectedGraph::addEdgeInternal(const Edge::Ptr& edge, unsigned int sourceVertexId,
                                            unsigned int targetVertexId)
{
    // The ends are node ids of this network, and their order fixes the direction that the source
    // and target lookups report later.
    const unsigned int id = mGraph.AddEdge(sourceVertexId, targetVertexId);
    edge->associate(getId(), id);
    mGraph.SetEDat(id, Serializable<Edge::Ptr>(edge));
    return id;
}

void DirectedGraph::removeEdgeInternal(const Edge::Ptr& edge)
{
    // Only the network's edge goes; the edge object's entry for this graph is left as it is.
    mGraph.DelEdge(edge->getId(getId()));
}

bool DirectedGraph::isStoredUnder(const Vertex& vertex, unsigned int id) const
{
    // Compares addresses, so another vertex object never matches, even under the same id. The
    // `HasNode` test comes first so that data is read only for an existing node.
    return mGraph.HasNode(id) && mGraph.GetNDat(id).get().get() == &vertex;
}

bool DirectedGraph::isStoredUnder(const Edge& edge, unsigned int id) const
{
    return mGraph.HasEdge(id) && mGraph.GetEDat(id).get().get() == &edge;
}

// --- sub-graphs ----------------------------------------------------------------------------------

std::shared_ptr<SubGraph> DirectedGraph::createSubGraph(const BaseGraph::Ptr& graph) const
{
    // The cast gives an empty pointer both for a null argument and for a graph of another backend,
    // so one test covers both. The view is made of the argument, not of this graph.
    DirectedGraph::Ptr typed = std::dynamic_pointer_cast<DirectedGraph>(graph);
    if(!typed)
        throw std::invalid_argument("tessal::snap::DirectedGraph::createSubGraph: can only create a subgraph for a "
                                    "directed graph, butcasting of argument failed");
    return std::make_shared<DirectedSubGraph>(typed);
}

} // namespace snap
} // namespace tessal
