// Storage, id counters, copies, sub-graphs and connected components of the Boost backend.
#include <tessal/boost_graph/DirectedGraph.hpp>

#include <tessal/boost_graph/ArcIterator.hpp>
#include <tessal/boost_graph/DirectedSubGraph.hpp>
#include <tessal/boost_graph/InArcIterator.hpp>
#include <tessal/boost_graph/InOutArcIterator.hpp>
#include <tessal/boost_graph/NodeIterator.hpp>
#include <tessal/boost_graph/OutArcIterator.hpp>
#include <tessal/filters/PermitAll.hpp>

#include <boost/graph/incremental_components.hpp>
#include <boost/pending/disjoint_sets.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace tessal {
namespace boost_graph {

namespace {

typedef AdjacencyList::vertex_property_type VertexRecord;
typedef AdjacencyList::edge_property_type EdgeRecord;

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

/// Gives the graph `copy` the counter that the graph `source` has in `counters`, if it has one.
void copyCounter(DirectedGraph::IdCounters& counters, uint32_t source, uint32_t copy, uint32_t*& entry)
{
    const auto sourceEntry = counters.find(source);
    if(sourceEntry == counters.end())
        return;
    entry = &counters[copy];
    *entry = sourceEntry->second;
}

} // namespace

DirectedGraph::IdCounters& DirectedGraph::msNewVertexId()
{
    static auto* const counters = new IdCounters();
    return *counters;
}

DirectedGraph::IdCounters& DirectedGraph::msNewEdgeId()
{
    static auto* const counters = new IdCounters();
    return *counters;
}

DirectedGraph::DirectedGraph()
    : TypedGraph(BOOST_DIRECTED_GRAPH)
{}

DirectedGraph::DirectedGraph(const DirectedGraph& other)
    : DirectedGraph()
{
    const uint32_t id = getId();
    const uint32_t otherId = other.getId();

    // The vertex records in index order: every vertex keeps its index, and so its entry.
    const VertexDescriptor vertexCount = ::boost::num_vertices(other.mGraph);
    for(VertexDescriptor index = 0; index < vertexCount; ++index)
        ::boost::add_vertex(VertexRecord(0, other.mGraph[index]), mGraph);
    mVertexIndexMap = other.mVertexIndexMap;
    for(const auto& entry : mVertexIndexMap)
        mGraph[entry.second]->associate(id, entry.first);

    // The edge records in the order of the global list, each appended to its lists as when added.
    mEdgeDescriptorMap.reserve(other.mEdgeDescriptorMap.size());
    const auto edgeRange = ::boost::edges(other.mGraph);
    for(auto edgeIt = edgeRange.first; edgeIt != edgeRange.second; ++edgeIt)
    {
        const Edge::Ptr& edge = other.mGraph[*edgeIt];
        const uint32_t edgeId = edge->getId(otherId);
        const EdgeDescriptor descriptor = ::boost::add_edge(::boost::source(*edgeIt, other.mGraph),
                                                            ::boost::target(*edgeIt, other.mGraph),
                                                            EdgeRecord(0, edge), mGraph)
                                              .first;
        mEdgeDescriptorMap.emplace(edgeId, descriptor);
        edge->associate(id, edgeId);
    }

    copyCounter(msNewVertexId(), otherId, id, mpNewVertexId);
    copyCounter(msNewEdgeId(), otherId, id, mpNewEdgeId);
}

DirectedGraph::~DirectedGraph() = default;

VertexIterator::Ptr DirectedGraph::getVertexIterator() const
{
    return std::make_shared<NodeIterator<DirectedGraph>>(this);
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
    return std::make_shared<ArcIterator<DirectedGraph>>(this);
}

EdgeIterator::Ptr DirectedGraph::getEdgeIterator(const Vertex::Ptr& vertex) const
{
    return std::make_shared<InOutArcIterator<DirectedGraph>>(this, vertex);
}

EdgeIterator::Ptr DirectedGraph::getOutEdgeIterator(const Vertex::Ptr& vertex) const
{
    return std::make_shared<OutArcIterator<DirectedGraph>>(this, vertex);
}

EdgeIterator::Ptr DirectedGraph::getInEdgeIterator(const Vertex::Ptr& vertex) const
{
    return std::make_shared<InArcIterator<DirectedGraph>>(this, vertex);
}

// --- descriptors ---------------------------------------------------------------------------------

const DirectedGraph::VertexDescriptor* DirectedGraph::findVertexIndex(const Vertex::Ptr& vertex) const
{
    const auto entry = mVertexIndexMap.find(vertex->getId(getId()));
    return entry == mVertexIndexMap.end() ? nullptr : &entry->second;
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
    const auto entry = mEdgeDescriptorMap.find(edge->getId(getId()));
    if(entry == mEdgeDescriptorMap.end())
        throw notRetrieved("getEdgeDescriptor", *edge);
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

uint32_t DirectedGraph::takeId(IdCounters& counters, uint32_t*& entry)
{
    if(!entry)
        entry = &counters[getId()];
    return (*entry)++;
}

unsigned int DirectedGraph::addVertexInternal(const Vertex::Ptr& vertex)
{
    const VertexDescriptor index = ::boost::add_vertex(VertexRecord(0, vertex), mGraph);
    const uint32_t id = takeId(msNewVertexId(), mpNewVertexId);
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
    const uint32_t id = takeId(msNewEdgeId(), mpNewEdgeId);
    const EdgeDescriptor descriptor = ::boost::add_edge(source, target, EdgeRecord(0, edge), mGraph).first;
    edge->associate(getId(), id);
    mEdgeDescriptorMap.emplace(id, descriptor);
    return id;
}

void DirectedGraph::removeEdgeInternal(const Edge::Ptr& edge)
{
    const auto entry = findEdgeDescriptor(edge);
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

    // Each set has one root: the one vertex shown for its component.
    for(VertexDescriptor index = 0; index < vertexCount; ++index)
        if(sets.find_set(index) == index)
            view->enable(library[index]);
    return view;
}

} // namespace boost_graph
} // namespace tessal
