// Storage, copies, components and LEMON Graph Format output of the LEMON backend.
#include <tessal/lemon/DirectedGraph.hpp>

#include <tessal/ChainedCursor.hpp>
#include <tessal/CursorIterator.hpp>
#include <tessal/Log.hpp>
#include <tessal/filters/PermitAll.hpp>
#include <tessal/lemon/Cursor.hpp>
#include <tessal/lemon/DirectedSubGraph.hpp>

#include <lemon/adaptors.h>
#include <lemon/connectivity.h>
#include <lemon/core.h>
#include <lemon/lgf_writer.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace tessal {
namespace lemon {

namespace {

/// The vertices in the order of LEMON's node list (newest first).
typedef tessal::detail::CursorIterator<VertexIterator, detail::Cursor<::lemon::ListDigraph::NodeIt>> NodeIterator;
/// The edges in LEMON's arc order: the out-arcs of each node, the nodes in node order.
typedef tessal::detail::CursorIterator<EdgeIterator, detail::Cursor<::lemon::ListDigraph::ArcIt>> ArcIterator;
/// The out-edges of one vertex, newest first.
typedef detail::Cursor<::lemon::ListDigraph::OutArcIt> OutArcCursor;
typedef tessal::detail::CursorIterator<EdgeIterator, OutArcCursor> OutArcIterator;
/// The in-edges of one vertex, newest first.
typedef detail::Cursor<::lemon::ListDigraph::InArcIt> InArcCursor;
typedef tessal::detail::CursorIterator<EdgeIterator, InArcCursor> InArcIterator;
/// All in-edges of one vertex, then all its out-edges; a loop comes twice.
typedef tessal::detail::CursorIterator<
    EdgeIterator, tessal::detail::ChainedCursor<InArcCursor, OutArcCursor, DirectedGraph, Vertex::Ptr>>
    InOutArcIterator;

/// LEMON ids are non-negative ints; -1 stands for "none".
int toLemonId(unsigned int id)
{
    return id <= static_cast<unsigned int>(INT_MAX) ? static_cast<int>(id) : -1;
}

std::invalid_argument missing(const char* operation, unsigned int id)
{
    return std::invalid_argument(std::string("tessal::lemon::DirectedGraph::") + operation + " with id '" +
                                 std::to_string(id) + "' does not exist");
}

} // namespace

DirectedGraph::DirectedGraph()
    : TypedGraph(LEMON_DIRECTED_GRAPH)
    , mEdgeMap(mGraph)
    , mVertexMap(mGraph)
{}

DirectedGraph::DirectedGraph(const DirectedGraph& other)
    : DirectedGraph()
{
    *this = other;
}

DirectedGraph& DirectedGraph::operator=(const DirectedGraph& other)
{
    if(this == &other)
        return *this;
    noteChange(nullptr);

    // The former elements leave this graph with their LEMON nodes and arcs.
    for(::lemon::ListDigraph::NodeIt node(mGraph); node != ::lemon::INVALID; ++node)
        mVertexMap[node]->disassociate(getId());
    for(::lemon::ListDigraph::ArcIt arc(mGraph); arc != ::lemon::INVALID; ++arc)
        mEdgeMap[arc]->disassociate(getId());

    // Clears this LEMON graph, then adds the nodes and arcs in the source's node and arc order.
    ::lemon::digraphCopy(other.mGraph, mGraph).nodeMap(other.mVertexMap, mVertexMap).arcMap(other.mEdgeMap, mEdgeMap).run();

    for(::lemon::ListDigraph::NodeIt node(mGraph); node != ::lemon::INVALID; ++node)
        mVertexMap[node]->associate(getId(), mGraph.id(node));
    for(::lemon::ListDigraph::ArcIt arc(mGraph); arc != ::lemon::INVALID; ++arc)
        mEdgeMap[arc]->associate(getId(), mGraph.id(arc));
    return *this;
}

DirectedGraph::~DirectedGraph() = default;

VertexIterator::Ptr DirectedGraph::getVertexIterator() const
{
    return std::make_shared<NodeIterator>(*this);
}

BaseGraph::Ptr DirectedGraph::copy() const
{
    return std::make_shared<DirectedGraph>(*this);
}

BaseGraph::Ptr DirectedGraph::newInstance() const
{
    return std::make_shared<DirectedGraph>();
}

Vertex::Ptr DirectedGraph::getVertex(unsigned int id) const
{
    // A freed node id is no node of the graph (`valid` is false for it until LEMON reuses it).
    Node node = mGraph.nodeFromId(toLemonId(id));
    if(node == ::lemon::INVALID || !mGraph.valid(node) || !mVertexMap[node])
        throw missing("getVertex", id);
    return mVertexMap[node];
}

Edge::Ptr DirectedGraph::getEdge(unsigned int id) const
{
    Arc arc = mGraph.arcFromId(toLemonId(id));
    if(arc == ::lemon::INVALID || !mGraph.valid(arc) || !mEdgeMap[arc])
        throw missing("getEdge", id);
    return mEdgeMap[arc];
}

EdgeIterator::Ptr DirectedGraph::getEdgeIterator() const
{
    return std::make_shared<ArcIterator>(*this);
}

EdgeIterator::Ptr DirectedGraph::getEdgeIterator(const Vertex::Ptr& vertex) const
{
    return std::make_shared<InOutArcIterator>(*this, vertex);
}

EdgeIterator::Ptr DirectedGraph::getOutEdgeIterator(const Vertex::Ptr& vertex) const
{
    return std::make_shared<OutArcIterator>(*this, vertex);
}

EdgeIterator::Ptr DirectedGraph::getInEdgeIterator(const Vertex::Ptr& vertex) const
{
    return std::make_shared<InArcIterator>(*this, vertex);
}

// --- the backend hooks ---------------------------------------------------------------------------

unsigned int DirectedGraph::addVertexInternal(const Vertex::Ptr& vertex)
{
    Node node = mGraph.addNode();
    mVertexMap[node] = vertex;
    const unsigned int id = static_cast<unsigned int>(mGraph.id(node));
    vertex->associate(getId(), id);
    return id;
}

// The two removal hooks are called by the road only once it has made sure that the graph holds
// this very element: its id names its node or arc.
void DirectedGraph::removeVertexInternal(const Vertex::Ptr& vertex)
{
    const Node node = mGraph.nodeFromId(static_cast<int>(vertex->getId(getId())));
    // The edges leave the graph with the node (a loop is met twice; the second erase finds nothing).
    for(::lemon::ListDigraph::OutArcIt arc(mGraph, node); arc != ::lemon::INVALID; ++arc)
        mEdgeMap[arc]->disassociate(getId());
    for(::lemon::ListDigraph::InArcIt arc(mGraph, node); arc != ::lemon::INVALID; ++arc)
        mEdgeMap[arc]->disassociate(getId());
    // Erases the out-arcs, the in-arcs and then the node; the maps release their slots.
    mGraph.erase(node);
}

unsigned int DirectedGraph::addEdgeInternal(const Edge::Ptr& edge, unsigned int sourceVertexId,
                                            unsigned int targetVertexId)
{
    Arc arc = mGraph.addArc(mGraph.nodeFromId(static_cast<int>(sourceVertexId)),
                            mGraph.nodeFromId(static_cast<int>(targetVertexId)));
    const unsigned int id = static_cast<unsigned int>(mGraph.id(arc));
    edge->associate(getId(), id);
    mEdgeMap[arc] = edge;
    return id;
}

void DirectedGraph::removeEdgeInternal(const Edge::Ptr& edge)
{
    mGraph.erase(mGraph.arcFromId(static_cast<int>(edge->getId(getId()))));
}

// The maps have a slot for every id up to the largest, and a freed id's slot is empty.
bool DirectedGraph::isStoredUnder(const Vertex& vertex, unsigned int id) const
{
    const int lemonId = toLemonId(id);
    return lemonId >= 0 && lemonId <= mGraph.maxNodeId() && mVertexMap[mGraph.nodeFromId(lemonId)].get() == &vertex;
}

bool DirectedGraph::isStoredUnder(const Edge& edge, unsigned int id) const
{
    const int lemonId = toLemonId(id);
    return lemonId >= 0 && lemonId <= mGraph.maxArcId() && mEdgeMap[mGraph.arcFromId(lemonId)].get() == &edge;
}

bool DirectedGraph::collectOutEdges(const Vertex::Ptr& vertex, std::vector<const Edge::Ptr*>& edges) const
{
    if(typeid(*this) != typeid(DirectedGraph))
        return false;
    // The walk of OutArcIt (LEMON's out-arc list, newest first), without the iterator object.
    Arc arc;
    for(mGraph.firstOut(arc, getNode(vertex)); arc != ::lemon::INVALID; mGraph.nextOut(arc))
    {
        const Edge::Ptr& edge = mEdgeMap[arc];
        __builtin_prefetch(&edge);
        edges.push_back(&edge);
    }
    return true;
}

// --- sub-graphs and components -------------------------------------------------------------------

std::shared_ptr<SubGraph> DirectedGraph::createSubGraph(const BaseGraph::Ptr& graph) const
{
    DirectedGraph::Ptr typed = std::dynamic_pointer_cast<DirectedGraph>(graph);
    if(!typed)
        throw std::invalid_argument("tessal::lemon::DirectedGraph::createSubGraph: base graph could not be cast to "
                                    "DirectedGraph");
    auto view = std::make_shared<DirectedSubGraph>(typed);
    view->applyFilters(std::make_shared<filters::PermitAll<Vertex::Ptr>>(),
                       std::make_shared<filters::PermitAll<Edge::Ptr>>());
    return view;
}

std::shared_ptr<SubGraph> DirectedGraph::identifyConnectedComponents(const BaseGraph::Ptr& graph) const
{
    // A null graph ends in createSubGraph's error, like a graph of another backend.
    DirectedGraph::Ptr typed = graph ? std::dynamic_pointer_cast<DirectedGraph>(graph->copy()) : nullptr;
    std::shared_ptr<SubGraph> view = createSubGraph(typed);

    ::lemon::ListDigraph::NodeMap<int> component(typed->mGraph);
    const int count = ::lemon::connectedComponents(::lemon::undirector(typed->mGraph), component);
    if(count == 0)
    {
        TESSAL_LOG(Debug, "no component found in graph");
        return view;
    }

    Vertex::PtrList componentVertices;
    for(int k = 0; k < count; ++k)
    {
        auto vertex = std::make_shared<Vertex>();
        typed->addVertex(vertex);
        view->enable(vertex);
        componentVertices.push_back(vertex);
    }

    // The vertices are taken first: the walk adds edges to the copy.
    Vertex::PtrList shown;
    VertexIterator::Ptr it = view->getVertexIterator();
    while(it->next())
        shown.push_back(it->current());
    for(const Vertex::Ptr& vertex : shown)
    {
        bool isComponentVertex = false;
        for(const Vertex::Ptr& componentVertex : componentVertices)
            isComponentVertex = isComponentVertex || componentVertex->getUuid() == vertex->getUuid();
        if(isComponentVertex)
            continue;
        const int c = component[typed->getNode(vertex)];
        view->disable(vertex);
        typed->addEdge(std::make_shared<Edge>(vertex, componentVertices[static_cast<size_t>(c)]));
    }
    return view;
}

bool DirectedGraph::isConnected() const
{
    return ::lemon::connected(::lemon::undirector(mGraph));
}

// --- LEMON handles -------------------------------------------------------------------------------

DirectedGraph::Node DirectedGraph::getNode(const Vertex::Ptr& vertex) const
{
    return mGraph.nodeFromId(static_cast<int>(idOf(vertex)));
}

DirectedGraph::Arc DirectedGraph::getArc(const Edge::Ptr& edge) const
{
    return mGraph.arcFromId(static_cast<int>(idOf(edge)));
}

Vertex::Ptr DirectedGraph::getVertex(Node node) const
{
    return getVertex(static_cast<unsigned int>(mGraph.id(node)));
}

Edge::Ptr DirectedGraph::getEdge(Arc arc) const
{
    return getEdge(static_cast<unsigned int>(mGraph.id(arc)));
}

Vertex::Ptr DirectedGraph::getSourceVertex(const Edge::Ptr& edge) const
{
    return mVertexMap[mGraph.source(getArc(edge))];
}

Vertex::Ptr DirectedGraph::getTargetVertex(const Edge::Ptr& edge) const
{
    return mVertexMap[mGraph.target(getArc(edge))];
}

void DirectedGraph::write(std::ostream& out) const
{
    ::lemon::ListDigraph::ArcMap<std::string> edgeTexts(mGraph);
    ::lemon::ListDigraph::NodeMap<std::string> vertexTexts(mGraph);
    ::lemon::ListDigraph::ArcMap<unsigned int> edgeIds(mGraph, 0);
    ::lemon::ListDigraph::NodeMap<unsigned int> vertexIds(mGraph, 0);
    for(::lemon::ListDigraph::ArcIt arc(mGraph); arc != ::lemon::INVALID; ++arc)
    {
        if(!mEdgeMap[arc])
            continue;
        edgeTexts[arc] = mEdgeMap[arc]->toString();
        edgeIds[arc] = mEdgeMap[arc]->getId(getId());
    }
    for(::lemon::ListDigraph::NodeIt node(mGraph); node != ::lemon::INVALID; ++node)
    {
        if(!mVertexMap[node])
            continue;
        vertexTexts[node] = mVertexMap[node]->toString();
        vertexIds[node] = mVertexMap[node]->getId(getId());
    }
    ::lemon::DigraphWriter<::lemon::ListDigraph>(mGraph, out)
        .arcMap("edges", edgeTexts)
        .nodeMap("vertices", vertexTexts)
        .arcMap("edgeId", edgeIds)
        .nodeMap("vertexId", vertexIds)
        .attribute("caption", std::string("test"))
        .run();
}

} // namespace lemon
} // namespace tessal
