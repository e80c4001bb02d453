// Storage, id counters, copies, sub-graphs and connected components of the Boost backend.
#include <tessal/boost_graph/DirectedGraph.hpp>

#include <tessal/ChainedCursor.hpp>
#include <tessal/CursorIterator.hpp>
#include <tessal/boost_graph/Cursor.hpp>
#include <tessal/boost_graph/DirectedSubGraph.hpp>
#include <tessal/filters/PermitAll.hpp>

#include <boost/graph/incremental_components.hpp>
#include <boost/pending/disjoint_sets.hpp>

#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessal {
namespace boost_graph {

namespace {

typedef AdjacencyList::edge_property_type EdgeRecord;
typedef ::boost::graph_traits<AdjacencyList> Traits;

/// The vertices by index, that is in the order of addition.
typedef tessal::detail::CursorIterator<VertexIterator, detail::Cursor<Traits::vertex_iterator>> NodeIterator;
/// The edges in the order of the global edge list, that is in the order of addition.
typedef tessal::detail::CursorIterator<EdgeIterator, detail::Cursor<Traits::edge_iterator>> ArcIterator;
/// The in-edges of one vertex, in the order in which they were added to it.
typedef detail::Cursor<Traits::in_edge_iterator> InArcCursor;
typedef tessal::detail::CursorIterator<EdgeIterator, InArcCursor> InArcIterator;
/// The out-edges of one vertex, in the order in which they were added to it.
typedef detail::Cursor<Traits::out_edge_iterator> OutArcCursor;
typedef tessal::detail::CursorIterator<EdgeIterator, OutArcCursor> OutArcIterator;
/// All in-edges of one vertex, then all its out-edges; a loop comes twice.
typedef tessal::detail::CursorIterator<
    EdgeIterator, tessal::detail::ChainedCursor<InArcCursor, OutArcCursor, DirectedGraph, Vertex::Ptr>>
    InOutArcIterator;

std::invalid_argument missingId(const char* operation, unsigned int id)
{
    return std::invalid_argument(std::string("tessal::boost::DirectedGraph::") + operation + " with id '" +
                                 std::to_string(id) + "' does not exist");
}

std::invalid_argument notRetrieved(const char* operation, const GraphElement& element)
{
    return std::invalid_argument(std::string("tessal::boost::DirectedGraph::") + operation + " for vertex " +
                                 element.toString() + " could no be retrieved.");
}

/// Graph id -> the id that the next element of one kind added to that graph receives. Entries stay
/// where they are in a `std::map`, so each graph keeps a pointer to its own and changes its value
/// without the lock; adding, erasing and reading entries of other graphs take the lock.
class IdCounters
{
public:
    /// The entry of the graph, made with `start` when it has none.
    std::atomic<uint32_t>* entry(uint32_t graphId, uint32_t start)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        auto inserted = mCounters.try_emplace(graphId, start);
        return &inserted.first->second;
    }

    std::optional<uint32_t> value(uint32_t graphId) const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        const auto found = mCounters.find(graphId);
        if(found == mCounters.end())
            return std::nullopt;
        return found->second.load(std::memory_order_relaxed);
    }

    void erase(uint32_t graphId)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mCounters.erase(graphId);
    }

private:
    mutable std::mutex mMutex;
    std::map<uint32_t, std::atomic<uint32_t>> mCounters;
};

/// The counters of vertex ids and of edge ids. Created on first use and never destroyed, so that
/// graphs that static objects hold may go at exit.
IdCounters& counters(bool edges)
{
    static auto* const vertexCounters = new IdCounters();
    static auto* const edgeCounters = new IdCounters();
    return edges ? *edgeCounters : *vertexCounters;
}

/// Fills the empty `target` with the live records of `source` (those from index `dead` on) in
/// their orders, and the maps for them; every index moves down by `dead`. Edge ids are read from
/// the edges under `graphId`. Nothing is associated.
void copyRecords(const AdjacencyList& source, DirectedGraph::VertexDescriptor dead,
                 const DirectedGraph::VertexIndexMap& sourceVertexIds, uint32_t graphId, AdjacencyList& target,
                 DirectedGraph::VertexIndexMap& vertexIds, DirectedGraph::EdgeDescriptorMap& edgeIds)
{
    const DirectedGraph::VertexDescriptor vertexCount = ::boost::num_vertices(source);
    for(DirectedGraph::VertexDescriptor index = dead; index < vertexCount; ++index)
        target[::boost::add_vertex(target)] = source[index];
    vertexIds.reserve(sourceVertexIds.size());
    for(const auto& entry : sourceVertexIds)
        vertexIds.emplace(entry.first, entry.second - dead);

    // The edge records in the order of the global list, each appended to its lists as when added.
    edgeIds.reserve(::boost::num_edges(source));
    const auto edgeRange = ::boost::edges(source);
    for(auto edgeIt = edgeRange.first; edgeIt != edgeRange.second; ++edgeIt)
    {
        const Edge::Ptr& edge = source[*edgeIt];
        const DirectedGraph::EdgeDescriptor descriptor =
            ::boost::add_edge(::boost::source(*edgeIt, source) - dead, ::boost::target(*edgeIt, source) - dead,
                              EdgeRecord(0, edge), target)
                .first;
        edgeIds.emplace(edge->getId(graphId), descriptor);
    }
}

} // namespace

std::optional<uint32_t> DirectedGraph::msNewVertexId(uint32_t graphId)
{
    return counters(false).value(graphId);
}

std::optional<uint32_t> DirectedGraph::msNewEdgeId(uint32_t graphId)
{
    return counters(true).value(graphId);
}

DirectedGraph::DirectedGraph()
    : TypedGraph(BOOST_DIRECTED_GRAPH)
{}

DirectedGraph::DirectedGraph(const DirectedGraph& other)
    : DirectedGraph()
{
    const uint32_t id = getId();
    // Every element keeps its id; the records keep their orders.
    copyRecords(other.mGraph, other.mDeadVertices, other.mVertexIndexMap, other.getId(), mGraph, mVertexIndexMap,
                mEdgeDescriptorMap);
    // The counters go on from where the source's stand (the source is used by this thread).
    if(other.mpNewVertexId)
        mpNewVertexId = counters(false).entry(id, other.mpNewVertexId->load(std::memory_order_relaxed));
    if(other.mpNewEdgeId)
        mpNewEdgeId = counters(true).entry(id, other.mpNewEdgeId->load(std::memory_order_relaxed));
    for(const auto& entry : mVertexIndexMap)
        mGraph[entry.second]->associate(id, entry.first);
    for(const auto& entry : mEdgeDescriptorMap)
        mGraph[entry.second]->associate(id, entry.first);
}

DirectedGraph::~DirectedGraph()
{
    // The graph id is never given again, so its counters would only be left behind.
    if(mpNewVertexId)
        counters(false).erase(getId());
    if(mpNewEdgeId)
        counters(true).erase(getId());
}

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
    return mGraph[vertexIndex(id)];
}

Edge::Ptr DirectedGraph::getEdge(unsigned int id) const
{
    const auto entry = mEdgeDescriptorMap.find(id);
    if(entry == mEdgeDescriptorMap.end())
        throw missingId("getEdge", id);
    return mGraph[entry->second];
}

Edge::PtrList DirectedGraph::getEdges(const Vertex::Ptr& v, const Vertex::Ptr& w) const
{
    const VertexDescriptor source = getVertexDescriptor(v);
    const VertexDescriptor target = getVertexDescriptor(w);
    return getEdges(source, target);
}

Edge::PtrList DirectedGraph::getEdges(VertexDescriptor source, VertexDescriptor target) const
{
    Edge::PtrList result;
    const auto range = ::boost::in_edges(target, mGraph);
    for(auto edgeIt = range.first; edgeIt != range.second; ++edgeIt)
        if(::boost::source(*edgeIt, mGraph) == source)
            result.push_back(mGraph[*edgeIt]);
    return result;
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

// --- descriptors ---------------------------------------------------------------------------------

const DirectedGraph::VertexDescriptor* DirectedGraph::findVertexIndex(const Vertex::Ptr& vertex) const
{
    if(!vertex)
        idOf(vertex); // the error for a null vertex
    const auto entry = mVertexIndexMap.find(vertex->getId(getId()));
    if(entry == mVertexIndexMap.end())
        return nullptr;
    if(mGraph[entry->second].get() != vertex.get())
        throw vertex->notPartOf(getId());
    return &entry->second;
}

DirectedGraph::VertexDescriptor DirectedGraph::vertexIndex(unsigned int id) const
{
    const auto entry = mVertexIndexMap.find(id);
    if(entry == mVertexIndexMap.end())
        throw missingId("getVertex", id);
    return entry->second;
}

DirectedGraph::EdgeDescriptorMap::const_iterator DirectedGraph::findEdgeDescriptor(const Edge::Ptr& edge) const
{
    if(!edge)
        idOf(edge); // the error for a null edge
    const auto entry = mEdgeDescriptorMap.find(edge->getId(getId()));
    if(entry == mEdgeDescriptorMap.end())
        throw notRetrieved("getEdgeDescriptor", *edge);
    if(mGraph[entry->second].get() != edge.get())
        throw edge->notPartOf(getId());
    return entry;
}

DirectedGraph::VertexDescriptor DirectedGraph::getVertexDescriptor(const Vertex::Ptr& vertex) const
{
    const VertexDescriptor* index = findVertexIndex(vertex);
    if(!index)
        throw notRetrieved("getVertexDescriptor", *vertex);
    return *index;
}

DirectedGraph::EdgeDescriptor DirectedGraph::getEdgeDescriptor(const Edge::Ptr& edge) const
{
    return findEdgeDescriptor(edge)->second;
}

// --- the backend hooks ---------------------------------------------------------------------------

uint32_t DirectedGraph::takeId(bool edges)
{
    std::atomic<uint32_t>*& entry = edges ? mpNewEdgeId : mpNewVertexId;
    if(!entry)
        entry = counters(edges).entry(getId(), 0);
    // Only this graph changes its counter: no read-modify-write needed.
    const uint32_t id = entry->load(std::memory_order_relaxed);
    entry->store(id + 1, std::memory_order_relaxed);
    return id;
}

unsigned int DirectedGraph::addVertexInternal(const Vertex::Ptr& vertex)
{
    // Added without a property and then set: the property form goes through the named-graph
    // look-up, which warns of an empty optional in the sanitizer build.
    const VertexDescriptor index = ::boost::add_vertex(mGraph);
    mGraph[index] = vertex;
    const uint32_t id = takeId(false);
    mVertexIndexMap.emplace(id, index);
    vertex->associate(getId(), id);
    return id;
}

unsigned int DirectedGraph::addEdgeInternal(const Edge::Ptr& edge, unsigned int sourceVertexId,
                                            unsigned int targetVertexId)
{
    // Both look-ups come first: an edge that cannot be stored uses up no id.
    const VertexDescriptor target = vertexIndex(targetVertexId);
    const VertexDescriptor source = vertexIndex(sourceVertexId);
    const uint32_t id = takeId(true);
    const EdgeDescriptor descriptor = ::boost::add_edge(source, target, EdgeRecord(0, edge), mGraph).first;
    edge->associate(getId(), id);
    mEdgeDescriptorMap.emplace(id, descriptor);
    return id;
}

void DirectedGraph::removeEdgeInternal(const Edge::Ptr& edge)
{
    // The road has made sure that the graph holds this very edge.
    const auto entry = mEdgeDescriptorMap.find(edge->getId(getId()));
    if(entry == mEdgeDescriptorMap.end())
        throw notRetrieved("getEdgeDescriptor", *edge);
    const EdgeDescriptor descriptor = entry->second;
    mEdgeDescriptorMap.erase(entry);
    // By descriptor: only this record goes, found in its source's out-edges and target's in-edges.
    ::boost::remove_edge(descriptor, mGraph);
}

void DirectedGraph::removeVertexInternal(const Vertex::Ptr& vertex)
{
    const uint32_t graphId = getId();
    const auto entry = mVertexIndexMap.find(vertex->getId(graphId));
    if(entry == mVertexIndexMap.end())
        throw notRetrieved("getVertexDescriptor", *vertex);
    const VertexDescriptor index = entry->second;
    // While clearing, the vertices go front first: the first live record of a vertex without
    // edges is only marked dead, instead of every later record being moved down one index.
    if(mClearing && index == mDeadVertices && ::boost::out_degree(index, mGraph) == 0 &&
       ::boost::in_degree(index, mGraph) == 0)
    {
        mVertexIndexMap.erase(entry);
        mGraph[index].reset();
        ++mDeadVertices;
        return;
    }
    mVertexIndexMap.erase(entry);

    // The vertex's edges leave the graph with it (a loop is met as out-edge and again as in-edge).
    auto dropEdges = [&](const auto& range) {
        for(auto edgeIt = range.first; edgeIt != range.second; ++edgeIt)
        {
            const Edge::Ptr& edge = mGraph[*edgeIt];
            if(!edge->hasId(graphId))
                continue;
            mEdgeDescriptorMap.erase(edge->getId(graphId));
            edge->disassociate(graphId);
        }
    };
    dropEdges(::boost::out_edges(index, mGraph));
    dropEdges(::boost::in_edges(index, mGraph));
    ::boost::clear_vertex(index, mGraph);
    ::boost::remove_vertex(index, mGraph);

    // Every later vertex moved down by one index; the stored indices and descriptors follow.
    if(index == ::boost::num_vertices(mGraph))
        return;
    for(auto& indexEntry : mVertexIndexMap)
        if(indexEntry.second > index)
            --indexEntry.second;
    for(auto& descriptorEntry : mEdgeDescriptorMap)
    {
        EdgeDescriptor& descriptor = descriptorEntry.second;
        if(descriptor.m_source > index)
            --descriptor.m_source;
        if(descriptor.m_target > index)
            --descriptor.m_target;
    }
}

bool DirectedGraph::isStoredUnder(const Vertex& vertex, unsigned int id) const
{
    const auto entry = mVertexIndexMap.find(id);
    return entry != mVertexIndexMap.end() && mGraph[entry->second].get() == &vertex;
}

bool DirectedGraph::isStoredUnder(const Edge& edge, unsigned int id) const
{
    const auto entry = mEdgeDescriptorMap.find(id);
    return entry != mEdgeDescriptorMap.end() && mGraph[entry->second].get() == &edge;
}

void DirectedGraph::beginClearing()
{
    mClearing = true;
}

void DirectedGraph::endClearing() noexcept
{
    mClearing = false;
    try
    {
        dropDeadVertices();
    }
    catch(...)
    {
        // The dead records stay until a later clearing: every operation passes over them.
    }
}

void DirectedGraph::dropDeadVertices()
{
    if(mDeadVertices == 0)
        return;
    if(mDeadVertices == ::boost::num_vertices(mGraph))
    {
        // Nothing but dead records, and so no edges.
        mGraph.clear();
        mDeadVertices = 0;
        return;
    }
    // An observer added elements while the graph was cleared: keep them, in their orders.
    AdjacencyList live;
    VertexIndexMap vertexIds;
    EdgeDescriptorMap edgeIds;
    copyRecords(mGraph, mDeadVertices, mVertexIndexMap, getId(), live, vertexIds, edgeIds);
    // The vertex vector and the edge list themselves change places, so that their records stay
    // where they are and the descriptors made for `live` hold (adjacency_list::swap copies).
    std::swap(mGraph.m_vertices, live.m_vertices);
    std::swap(mGraph.m_edges, live.m_edges);
    mVertexIndexMap.swap(vertexIds);
    mEdgeDescriptorMap.swap(edgeIds);
    mDeadVertices = 0;
}

// --- sub-graphs and components -------------------------------------------------------------------

DirectedGraph::Ptr DirectedGraph::validateType(const BaseGraph::Ptr& graph) const
{
    Ptr typed = std::dynamic_pointer_cast<DirectedGraph>(graph);
    if(!typed)
        throw std::invalid_argument(
            "tessal::boost_graph::DirectedGraph::validateType: base graph could not be cast to DirectedGraph");
    return typed;
}

std::shared_ptr<SubGraph> DirectedGraph::createSubGraph(const BaseGraph::Ptr& graph) const
{
    auto view = std::make_shared<DirectedSubGraph>(validateType(graph));
    view->applyFilters(std::make_shared<filters::PermitAll<Vertex::Ptr>>(),
                       std::make_shared<filters::PermitAll<Edge::Ptr>>());
    return view;
}

std::shared_ptr<SubGraph> DirectedGraph::identifyConnectedComponents(const BaseGraph::Ptr& graph) const
{
    const Ptr typed = validateType(graph);
    auto view = std::make_shared<SubGraph>(typed);
    view->disableAllVertices();

    const AdjacencyList& library = typed->mGraph;
    const VertexDescriptor vertexCount = ::boost::num_vertices(library);
    std::vector<VertexDescriptor> rank(vertexCount);
    std::vector<VertexDescriptor> parent(vertexCount);
    ::boost::disjoint_sets<VertexDescriptor*, VertexDescriptor*> sets(rank.data(), parent.data());
    ::boost::initialize_incremental_components(library, sets);
    ::boost::incremental_components(library, sets);

    // Each set has one root: the one vertex shown for its component (dead records are no vertices).
    for(VertexDescriptor index = typed->mDeadVertices; index < vertexCount; ++index)
        if(sets.find_set(index) == index)
            view->enable(library[index]);
    return view;
}

} // namespace boost_graph
} // namespace tessal
