// The backend that stores a graph in LEMON's ListDigraph, with node and arc maps of the elements.
#ifndef TESSAL_LEMON_DIRECTED_GRAPH_HPP
#define TESSAL_LEMON_DIRECTED_GRAPH_HPP

#include <tessal/SubGraph.hpp>
#include <tessal/TypedGraph.hpp>

#include <lemon/bits/vector_map.h>
#include <lemon/list_graph.h>

#include <iosfwd>
#include <memory>

namespace tessal {
namespace lemon {

namespace detail {
template <typename LemonIterator> class Cursor;
}

/// A directed graph on `::lemon::ListDigraph` (implementation type `LEMON_DIRECTED_GRAPH`).
///
/// An element's id in this graph is the id of its LEMON node or arc: ids start at 0, and LEMON
/// hands out the most recently freed id first. LEMON puts a new node at the front of its node
/// list and a new arc at the front of its source's out-arc list and its target's in-arc list, so
/// vertices come newest first, the edges of a vertex newest first, and all edges grouped by
/// source vertex in vertex order.
class DirectedGraph : public TypedGraph<::lemon::ListDigraph, BaseGraph>
{
public:
    typedef std::shared_ptr<DirectedGraph> Ptr;
    typedef ::lemon::ListDigraphBase::Node Node;
    typedef ::lemon::ListDigraphBase::Arc Arc;
    // The element maps are vector maps: LEMON's default map for class types copies every value
    // when it grows (an atomic count up and down per element, spread over memory), a vector map
    // moves them. Slots follow the graph alike (a new slot holds an empty pointer, an erased one
    // is reset to it).
    typedef ::lemon::VectorMap<::lemon::ListDigraph, Arc, Edge::Ptr> EdgeMap;
    typedef ::lemon::VectorMap<::lemon::ListDigraph, Node, Vertex::Ptr> VertexMap;

    /// An empty graph with the next graph id.
    DirectedGraph();
    /// A graph with its own new graph id and no observers that holds the same elements as `other`
    /// between the same vertices; the element that `other`'s iterator yields k-th gets id k.
    DirectedGraph(const DirectedGraph& other);
    /// Replaces the content by a copy of `other`'s as the copy constructor does; keeps this graph's
    /// id and observers. The former elements lose their entries for this graph; nobody is told.
    DirectedGraph& operator=(const DirectedGraph& other);
    /// Releases the graph's references to its elements; their entries for this graph stay.
    ~DirectedGraph() override;

    /// All vertices, newest first.
    VertexIterator::Ptr getVertexIterator() const override;
    /// A new graph copy-constructed from this one.
    BaseGraph::Ptr copy() const override;
    BaseGraph::Ptr newInstance() const override;
    /// The vertex on node `id`. O(1).
    /// \throws std::invalid_argument when no vertex of this graph has that id
    Vertex::Ptr getVertex(unsigned int id) const override;
    /// The edge on arc `id`. O(1).
    /// \throws std::invalid_argument when no edge of this graph has that id
    Edge::Ptr getEdge(unsigned int id) const override;
    using BaseGraph::getEdgeIterator;
    /// All edges, grouped by source in vertex order, each source's edges newest first.
    EdgeIterator::Ptr getEdgeIterator() const override;
    /// The in-edges of the vertex, then its out-edges (a loop comes twice).
    /// \throws std::runtime_error when the graph does not hold the vertex
    EdgeIterator::Ptr getEdgeIterator(const Vertex::Ptr& vertex) const override;
    /// \throws std::runtime_error when the graph does not hold the vertex
    EdgeIterator::Ptr getOutEdgeIterator(const Vertex::Ptr& vertex) const override;
    /// \throws std::runtime_error when the graph does not hold the vertex
    EdgeIterator::Ptr getInEdgeIterator(const Vertex::Ptr& vertex) const override;

    /// A view over a copy of `graph` in which exactly one new vertex per connected component
    /// (arc directions ignored) is enabled; in the copy every vertex has an edge to the vertex of
    /// its component. `graph` itself is not changed. O(V * components) besides the copy.
    /// \throws std::invalid_argument when `graph` is null or not a LEMON graph
    std::shared_ptr<SubGraph> identifyConnectedComponents(const BaseGraph::Ptr& graph) const override;
    /// True when the graph has at most one connected component with arc directions ignored.
    bool isConnected() const override;

    /// The LEMON node of the vertex.
    /// \throws std::runtime_error when the graph does not hold the vertex
    Node getNode(const Vertex::Ptr& vertex) const;
    /// The LEMON arc of the edge.
    /// \throws std::runtime_error when the graph does not hold the edge
    Arc getArc(const Edge::Ptr& edge) const;
    /// `getVertex` of the node's id.
    /// \throws std::invalid_argument when the node holds no vertex of this graph
    Vertex::Ptr getVertex(Node node) const;
    /// `getEdge` of the arc's id.
    /// \throws std::invalid_argument when the arc holds no edge of this graph
    Edge::Ptr getEdge(Arc arc) const;
    /// The vertex on the source node of the edge's arc, as LEMON records it.
    /// \throws std::runtime_error when the graph does not hold the edge
    Vertex::Ptr getSourceVertex(const Edge::Ptr& edge) const;
    /// The vertex on the target node of the edge's arc, as LEMON records it.
    /// \throws std::runtime_error when the graph does not hold the edge
    Vertex::Ptr getTargetVertex(const Edge::Ptr& edge) const;

    /// Writes the graph as LEMON Graph Format text: node maps "vertices" (texts) and "vertexId",
    /// arc maps "edges" (texts) and "edgeId", and the attribute "caption" ("test").
    void write(std::ostream& out) const;

protected:
    /// A LEMON view of `graph` with everything enabled.
    /// \throws std::invalid_argument when `graph` is null or not a LEMON graph
    std::shared_ptr<SubGraph> createSubGraph(const BaseGraph::Ptr& graph) const override;

    unsigned int addVertexInternal(const Vertex::Ptr& vertex) override;
    void removeVertexInternal(const Vertex::Ptr& vertex) override;
    unsigned int addEdgeInternal(const Edge::Ptr& edge, unsigned int sourceVertexId,
                                 unsigned int targetVertexId) override;
    void removeEdgeInternal(const Edge::Ptr& edge) override;
    bool isStoredUnder(const Vertex& vertex, unsigned int id) const override;
    bool isStoredUnder(const Edge& edge, unsigned int id) const override;
    /// The out-arc lists of the vertices' nodes, walked side by side (up to 32 at a time), each
    /// arc's slot of the edge map fetched ahead. Only for a graph of exactly this class (one
    /// derived from it may iterate otherwise); 0 for any other.
    size_t collectOutEdges(const Vertex::Ptr* const* vertices, size_t count,
                           std::vector<const Edge::Ptr*>* edges) const override;

private:
    template <typename LemonIterator> friend class detail::Cursor;
    struct OutEdgeIndex;

    /// The index of the out-edges of every node for `collectOutEdges`, once it has been asked for
    /// the out-edges of a sixteenth of the nodes since the graph last changed (`asked` more now);
    /// null until then, and when the out-arc lists are not in descending arc id.
    /// \throws std::bad_alloc
    const OutEdgeIndex* outEdgeIndex(size_t asked) const;

    EdgeMap mEdgeMap;
    VertexMap mVertexMap;
    /// Made by `outEdgeIndex`, for the change count it holds; the graph's copies do not share it.
    mutable std::unique_ptr<OutEdgeIndex> mpOutEdgeIndex;
};

} // namespace lemon
} // namespace tessal

#endif
