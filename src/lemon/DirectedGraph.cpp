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
#include <utility>
#include <vector>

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

/// The out-edges of every node as the addresses of their slots in the edge map, node by node in
/// the order of each node's out-arc list.
struct DirectedGraph::OutEdgeIndex
{
    /// The graph's change count when the counting started.
    uint64_t changes = 0;
    /// The vertices whose out-edges were asked for since then.
    size_t asked = 0;
    /// Built (then `begin` and `edges` hold it), or found not to be buildable until a change.
    bool built = false;
    bool unbuildable = false;
    /// The out-edges of node n are `edges[begin[n]]` to `edges[begin[n + 1] - 1]`.
    std::vector<uint32_t> begin;
    std::vector<const Edge::Ptr*> edges;
};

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
    mpOutEdgeIndex.reset();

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
    mpOutEdgeIndex.reset();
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
    mpOutEdgeIndex.reset();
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
    mpOutEdgeIndex.reset();
    Arc arc = mGraph.addArc(mGraph.nodeFromId(static_cast<int>(sourceVertexId)),
                            mGraph.nodeFromId(static_cast<int>(targetVertexId)));
    const unsigned int id = static_cast<unsigned int>(mGraph.id(arc));
    edge->associate(getId(), id);
    mEdgeMap[arc] = edge;
    return id;
}

void DirectedGraph::removeEdgeInternal(const Edge::Ptr& edge)
{
    mpOutEdgeIndex.reset();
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

const DirectedGraph::OutEdgeIndex* DirectedGraph::outEdgeIndex(size_t asked) const
{
    if(!mpOutEdgeIndex || mpOutEdgeIndex->changes != getChangeCount())
    {
        mpOutEdgeIndex = std::make_unique<OutEdgeIndex>();
        mpOutEdgeIndex->changes = getChangeCount();
    }
    OutEdgeIndex& index = *mpOutEdgeIndex;
    if(index.built)
        return &index;
    index.asked += asked;
    // maxNodeId() is -1 for a graph without nodes: the sum is 0 to INT_MAX, widened after it is made.
    const size_t nodes = static_cast<size_t>(mGraph.maxNodeId() + 1); // NOLINT(bugprone-misplaced-widening-cast)
    if(index.unbuildable || index.asked * 16 < nodes)
        return nullptr;

    // One pass over the arcs in ascending id checks that each node's out-arc list runs in
    // descending arc id (LEMON puts a new arc in front, so it does unless an erased arc's id was
    // given again): each arc's successor in its list is the arc of the same source met last.
    index.unbuildable = true;
    const int arcs = mGraph.maxArcId() + 1;
    std::vector<int> last(nodes, -1);
    std::vector<uint32_t> begin(nodes + 1, 0);
    for(int id = 0; id < arcs; ++id)
    {
        Arc arc = mGraph.arcFromId(id);
        if(!mGraph.valid(arc))
            continue;
        const int source = mGraph.id(mGraph.source(arc));
        mGraph.nextOut(arc);
        if(mGraph.id(arc) != last[static_cast<size_t>(source)])
            return nullptr;
        last[static_cast<size_t>(source)] = id;
        ++begin[static_cast<size_t>(source) + 1];
    }
    for(size_t node = 0; node < nodes; ++node)
    {
        Arc first;
        mGraph.firstOut(first, mGraph.nodeFromId(static_cast<int>(node)));
        if(mGraph.valid(mGraph.nodeFromId(static_cast<int>(node))) && mGraph.id(first) != last[node])
            return nullptr;
        begin[node + 1] += begin[node];
    }
    std::vector<const Edge::Ptr*> edges(begin[nodes]);
    std::vector<uint32_t> next(begin.begin(), begin.end() - 1);
    for(int id = arcs - 1; id >= 0; --id)
    {
        const Arc arc = mGraph.arcFromId(id);
        if(mGraph.valid(arc))
            edges[next[static_cast<size_t>(mGraph.id(mGraph.source(arc)))]++] = &mEdgeMap[arc];
    }
    index.begin = std::move(begin);
    index.edges = std::move(edges);
    index.unbuildable = false;
    index.built = true;
    return &index;
}

size_t DirectedGraph::collectOutEdges(const Vertex::Ptr* const* vertices, size_t count,
                                     std::vector<const Edge::Ptr*>* edges) const
{
    if(typeid(*this) != typeid(DirectedGraph))
        return 0;
    const OutEdgeIndex* index = outEdgeIndex(count);
    // Without the index, the walks of OutArcIt (LEMON's out-arc list of a node, newest first),
    // without the iterator objects, a round of steps over all lists at a time: a step of one
    // list waits for the memory read of its arc, the steps of the other lists do not.
    constexpr size_t kLists = 64;
    size_t done = 0;
    while(done < count)
    {
        Arc arcs[kLists];
        size_t lists = 0;
        for(; lists < kLists && done + lists < count; ++lists)
        {
            const Vertex::Ptr& vertex = *vertices[done + lists];
            const uint32_t* id = vertex ? vertex->findId(getId()) : nullptr;
            if(!id || !isStoredUnder(*vertex, *id))
                break;
            std::vector<const Edge::Ptr*>& out = edges[done + lists];
            out.clear();
            if(index)
            {
                const auto first = index->edges.begin() + index->begin[*id];
                out.assign(first, index->edges.begin() + index->begin[*id + 1]);
                arcs[lists] = ::lemon::INVALID;
            }
            else
                mGraph.firstOut(arcs[lists], mGraph.nodeFromId(static_cast<int>(*id)));
        }
        for(size_t walking = index ? 0 : lists; walking > 0;)
        {
            walking = 0;
            for(size_t k = 0; k < lists; ++k)
                if(arcs[k] != ::lemon::INVALID)
                {
                    const Edge::Ptr& edge = mEdgeMap[arcs[k]];
                    // The edge's count (in front of the object) and its end vertices.
                    if(const Edge* object = edge.get())
                    {
                        __builtin_prefetch(reinterpret_cast<const char*>(object) - sizeof(void*));
                        __builtin_prefetch(&object->getTargetVertex());
                    }
                    edges[done + k].push_back(&edge);
                    mGraph.nextOut(arcs[k]);
                    ++walking;
                }
        }
        done += lists;
        if(lists < kLists)
            break;
    }
    return done;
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
