// The backend that stores a graph in an adjacency list of the Boost Graph Library, with hash maps
// from the element ids to the list's vertex indices and edge descriptors.
#ifndef TESSAL_BOOST_GRAPH_DIRECTED_GRAPH_HPP
#define TESSAL_BOOST_GRAPH_DIRECTED_GRAPH_HPP

#include <tessal/SubGraph.hpp>
#include <tessal/TypedGraph.hpp>

#include <boost/graph/adjacency_list.hpp>
#include <boost/unordered_map.hpp>

#include <atomic>
#include <cstdint>
#include <optional>

namespace tessal {
namespace boost_graph {

namespace detail {
template <typename BoostIterator> class Cursor;
}

/// The library graph: a vector of vertex records (a vertex is named by its index), a list of
/// out-edges and one of in-edges per vertex (new entries at the end), and one global list of edge
/// records in the order of addition. A record holds an index value that nothing reads (0) and the
/// element.
typedef ::boost::adjacency_list<::boost::listS, ::boost::vecS, ::boost::bidirectionalS,
                                ::boost::property<::boost::vertex_index_t, unsigned long, Vertex::Ptr>,
                                ::boost::property<::boost::edge_index_t, unsigned long, Edge::Ptr>,
                                ::boost::no_property, ::boost::listS>
    AdjacencyList;

/// A directed graph on a Boost `adjacency_list` (implementation type `BOOST_DIRECTED_GRAPH`).
///
/// Element ids are counted per graph id from 0, vertices and edges separately, and never given
/// twice for one graph id (also not to an element removed and added again); the counters are
/// `msNewVertexId` and `msNewEdgeId`, whose entries go with their graph (a copy has a graph id and
/// counters of its own). Vertices come in the order of addition (removing one moves
/// every later vertex down by one index), edges in the order of the global edge list, the edges
/// of a vertex in the order in which they were added to it. Parallel edges and loops are kept.
/// Look-ups by id take O(1) on average, adding an element O(1), removing an edge O(out-degree of
/// its source + in-degree of its target), removing a vertex O(V + E) (the stored indices above it
/// are lowered). `clear` is O(V + E): it marks the vertices it removes front first as dead and
/// drops them in one step at its end.
class DirectedGraph : public TypedGraph<AdjacencyList, BaseGraph>
{
public:
    typedef std::shared_ptr<DirectedGraph> Ptr;
    typedef ::boost::graph_traits<AdjacencyList>::vertex_descriptor VertexDescriptor;
    typedef ::boost::graph_traits<AdjacencyList>::edge_descriptor EdgeDescriptor;
    /// Edge id in this graph -> the edge's descriptor (source index, target index, its record).
    typedef ::boost::unordered_map<uint32_t, EdgeDescriptor> EdgeDescriptorMap;
    /// Vertex id in this graph -> the vertex's index in the vertex vector.
    typedef ::boost::unordered_map<uint32_t, VertexDescriptor> VertexIndexMap;

    /// An empty graph with the next graph id.
    DirectedGraph();
    /// A graph with its own new graph id and no observers that holds the same elements as `other`
    /// under the same ids, in the same orders; its id counters go on from where `other`'s stand,
    /// so neither graph gives an id that the other uses. O(V + E).
    DirectedGraph(const DirectedGraph& other);
    DirectedGraph& operator=(const DirectedGraph&) = delete;
    /// Releases the graph's references to its elements (their entries for this graph stay) and
    /// erases its id counters.
    ~DirectedGraph() override;

    /// All vertices, in the order of addition.
    VertexIterator::Ptr getVertexIterator() const override;
    /// A new graph copy-constructed from this one.
    BaseGraph::Ptr copy() const override;
    /// A new empty graph with a graph id of its own.
    BaseGraph::Ptr newInstance() const override;
    /// The vertex with this id. O(1) on average.
    /// \throws std::invalid_argument when the graph holds no vertex under the id
    Vertex::Ptr getVertex(unsigned int id) const override;
    /// The edge with this id. O(1) on average.
    /// \throws std::invalid_argument when the graph holds no edge under the id
    Edge::Ptr getEdge(unsigned int id) const override;
    /// The edges from `v` to `w` in the order of `w`'s in-edges (the order of addition).
    /// O(in-degree of w).
    /// \throws std::runtime_error when either vertex has no id for this graph
    /// \throws std::invalid_argument when the graph holds nothing under a vertex's id
    Edge::PtrList getEdges(const Vertex::Ptr& v, const Vertex::Ptr& w) const override;
    /// The edges from the vertex at index `source` to the vertex at index `target`, walking the
    /// target's in-edges. Both must be indices of vertices of the graph.
    Edge::PtrList getEdges(VertexDescriptor source, VertexDescriptor target) const;
    using BaseGraph::getEdgeIterator;
    /// All edges, in the order of addition.
    EdgeIterator::Ptr getEdgeIterator() const override;
    /// The in-edges of the vertex, then its out-edges (a loop comes twice).
    /// \throws std::runtime_error when the vertex has no id for this graph
    /// \throws std::invalid_argument when the graph holds nothing under its id
    EdgeIterator::Ptr getEdgeIterator(const Vertex::Ptr& vertex) const override;
    /// The out-edges of the vertex, in the order of addition.
    /// \throws as `getEdgeIterator(vertex)`
    EdgeIterator::Ptr getOutEdgeIterator(const Vertex::Ptr& vertex) const override;
    /// The in-edges of the vertex, in the order of addition.
    /// \throws as `getEdgeIterator(vertex)`
    EdgeIterator::Ptr getInEdgeIterator(const Vertex::Ptr& vertex) const override;

    /// A plain view of `graph` in which exactly one vertex of each connected component (edge
    /// directions ignored) is enabled: the root of its set after a union by rank with path
    /// compression over all edges. Every edge stays enabled. O(V log V + E) in practice.
    /// \throws std::invalid_argument as `validateType`
    std::shared_ptr<SubGraph> identifyConnectedComponents(const BaseGraph::Ptr& graph) const override;

    /// The vertex's index in the library graph.
    /// \throws std::runtime_error when the vertex has no id for this graph
    /// \throws std::invalid_argument when the graph holds nothing under its id
    VertexDescriptor getVertexDescriptor(const Vertex::Ptr& vertex) const;
    /// The edge's descriptor in the library graph.
    /// \throws std::runtime_error when the edge has no id for this graph
    /// \throws std::invalid_argument when the graph holds nothing under its id
    EdgeDescriptor getEdgeDescriptor(const Edge::Ptr& edge) const;
    /// `graph` as a graph of this backend, sharing ownership with it.
    /// \throws std::invalid_argument when `graph` is null or of another backend
    Ptr validateType(const BaseGraph::Ptr& graph) const;

    /// The id that the next vertex added to the graph with id `graphId` receives, or nothing when
    /// that graph has no counter: it has not added a vertex yet (nor copied a graph that had), or
    /// it is gone. A counter starts at 0 with the first vertex of a graph and is never lowered.
    /// The counters of all graphs form one process-wide table, synchronised.
    static std::optional<uint32_t> msNewVertexId(uint32_t graphId);
    /// The same for edges.
    static std::optional<uint32_t> msNewEdgeId(uint32_t graphId);

protected:
    /// A `DirectedSubGraph` of `graph` with everything enabled.
    /// \throws std::invalid_argument as `validateType`
    std::shared_ptr<SubGraph> createSubGraph(const BaseGraph::Ptr& graph) const override;

    unsigned int addVertexInternal(const Vertex::Ptr& vertex) override;
    /// \throws std::invalid_argument when the graph holds nothing under the vertex's id; nothing
    /// changes then
    void removeVertexInternal(const Vertex::Ptr& vertex) override;
    /// \throws std::invalid_argument when the graph holds no vertex under one of the ids; nothing
    /// changes then (no edge id is used up)
    unsigned int addEdgeInternal(const Edge::Ptr& edge, unsigned int sourceVertexId,
                                 unsigned int targetVertexId) override;
    /// Removes exactly this edge; parallel edges stay, in their order.
    /// \throws std::invalid_argument when the graph holds nothing under the edge's id; nothing
    /// changes then
    void removeEdgeInternal(const Edge::Ptr& edge) override;
    bool isStoredUnder(const Vertex& vertex, unsigned int id) const override;
    bool isStoredUnder(const Edge& edge, unsigned int id) const override;
    void beginClearing() override;
    /// Drops the dead vertex records in one step.
    void endClearing() noexcept override;

private:
    template <typename BoostIterator> friend class detail::Cursor;

    /// The vertex's entry in `mVertexIndexMap`, or null when there is none.
    /// \throws std::runtime_error when the vertex has no id for this graph, or another object is
    ///         stored under it
    const VertexDescriptor* findVertexIndex(const Vertex::Ptr& vertex) const;
    /// The index stored for a vertex id.
    /// \throws std::invalid_argument when there is none
    VertexDescriptor vertexIndex(unsigned int id) const;
    /// The edge's entry in `mEdgeDescriptorMap`.
    /// \throws std::runtime_error when the edge has no id for this graph, or another object is
    ///         stored under it
    /// \throws std::invalid_argument when there is none
    EdgeDescriptorMap::const_iterator findEdgeDescriptor(const Edge::Ptr& edge) const;
    /// Takes the next vertex (`edges` false) or edge id of this graph.
    uint32_t takeId(bool edges);
    /// Replaces the library graph and both maps by ones without the dead vertex records.
    /// \throws what allocation throws; nothing changes then
    void dropDeadVertices();

    EdgeDescriptorMap mEdgeDescriptorMap;
    VertexIndexMap mVertexIndexMap;
    /// This graph's entries in the process-wide counter tables, once it has them. Only this graph
    /// changes their values; the tables only add and erase entries under their lock.
    std::atomic<uint32_t>* mpNewVertexId = nullptr;
    std::atomic<uint32_t>* mpNewEdgeId = nullptr;
    /// While `clear` runs (after it, when the records could not be dropped), the records at the
    /// indices below this are dead: they hold no vertex, no id maps to them, no edge touches them.
    VertexDescriptor mDeadVertices = 0;
    bool mClearing = false;
};

} // namespace boost_graph
} // namespace tessal

#endif
