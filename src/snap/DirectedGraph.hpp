// The backend that stores a graph in a directed node/edge network with the elements as data.
#ifndef TESSAL_SNAP_DIRECTED_GRAPH_HPP
#define TESSAL_SNAP_DIRECTED_GRAPH_HPP

#include <tessal/SubGraph.hpp>
#include <tessal/TypedGraph.hpp>
#include <tessal/snap/Serializable.hpp>

#include <tessal/snapnet/NodeEdgeNet.hpp>

namespace tessal {
namespace snap {

typedef ::snapnet::TNodeEdgeNet<Serializable<Vertex::Ptr>, Serializable<Edge::Ptr>> Network;

/// A directed graph on a `::snapnet::TNodeEdgeNet` (implementation type `SNAP_DIRECTED_GRAPH`)
/// whose node data holds the vertex and whose edge data holds the edge.
///
/// An element's id in this graph is the id of its node or edge: nodes and edges are counted
/// separately from 0 and an id is never given twice. Vertices and edges are iterated in the
/// network's slot order (order of addition, except that an addition takes the slot of the most
/// recently deleted element while there is one); the edges of one vertex in ascending id.
class DirectedGraph : public TypedGraph<Network, BaseGraph>
{
public:
    typedef std::shared_ptr<DirectedGraph> Ptr;

    /// An empty graph with the next graph id.
    DirectedGraph();
    /// Releases the graph's references to its elements; their entries for this graph stay.
    ~DirectedGraph() override;

    /// All vertices, in the network's node order.
    VertexIterator::Ptr getVertexIterator() const override;
    /// A new graph with the same element objects, filled through `addEdge` in this graph's edge
    /// order and then `addVertex` for the vertices without edges; nobody is told.
    BaseGraph::Ptr copy() const override;
    BaseGraph::Ptr newInstance() const override;
    /// The vertex of node `id`. O(1) on average.
    /// \throws std::invalid_argument when no vertex of this graph has that id
    Vertex::Ptr getVertex(unsigned int id) const override;
    /// The edge of edge `id`. O(1) on average.
    /// \throws std::invalid_argument when no edge of this graph has that id
    Edge::Ptr getEdge(unsigned int id) const override;
    using BaseGraph::getEdgeIterator;
    /// All edges, in the network's edge order.
    tessal::EdgeIterator::Ptr getEdgeIterator() const override;
    /// The in-edges of the vertex, then its out-edges, each in ascending id (a loop comes twice).
    /// \throws std::runtime_error when the graph does not hold the vertex
    tessal::EdgeIterator::Ptr getEdgeIterator(const Vertex::Ptr& vertex) const override;
    /// The out-edges of the vertex in ascending id.
    /// \throws std::runtime_error when the graph does not hold the vertex
    tessal::EdgeIterator::Ptr getOutEdgeIterator(const Vertex::Ptr& vertex) const override;
    /// The in-edges of the vertex in ascending id.
    /// \throws std::runtime_error when the graph does not hold the vertex
    tessal::EdgeIterator::Ptr getInEdgeIterator(const Vertex::Ptr& vertex) const override;

    /// The vertex of the source node that the network records for the edge.
    /// \throws std::runtime_error when the graph does not hold the edge
    Vertex::Ptr getSourceVertex(const Edge::Ptr& edge) const;
    /// The vertex of the target node that the network records for the edge.
    /// \throws std::runtime_error when the graph does not hold the edge
    Vertex::Ptr getTargetVertex(const Edge::Ptr& edge) const;

protected:
    /// A plain view of `graph` with everything enabled; no filters are applied.
    /// \throws std::invalid_argument when `graph` is null or not a SNAP graph
    std::shared_ptr<SubGraph> createSubGraph(const BaseGraph::Ptr& graph) const override;

    unsigned int addVertexInternal(const Vertex::Ptr& vertex) override;
    void removeVertexInternal(const Vertex::Ptr& vertex) override;
    unsigned int addEdgeInternal(const Edge::Ptr& edge, unsigned int sourceVertexId,
                                 unsigned int targetVertexId) override;
    void removeEdgeInternal(const Edge::Ptr& edge) override;
    bool isStoredUnder(const Vertex& vertex, unsigned int id) const override;
    bool isStoredUnder(const Edge& edge, unsigned int id) const override;
};

} // namespace snap
} // namespace tessal

#endif
