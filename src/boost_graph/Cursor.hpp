// The position of the Boost backend's iterators: one of the adjacency list's own iterators.
#ifndef TESSAL_BOOST_GRAPH_CURSOR_HPP
#define TESSAL_BOOST_GRAPH_CURSOR_HPP

#include <tessal/boost_graph/DirectedGraph.hpp>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace tessal {
namespace boost_graph {
namespace detail {

/// A cursor (see `tessal::detail::CursorIterator`) around an iterator of the adjacency list:
/// `vertex_iterator` and `edge_iterator` over the whole graph, `in_edge_iterator` and
/// `out_edge_iterator` over the edges of one vertex. The range is fixed when the cursor is made;
/// the element at a position is the one its record holds.
///
/// Edge records live in lists, so removing the edge yielded last leaves the position where it
/// was. Vertex records live in a vector: removing the vertex yielded last moves every later one
/// down by one index, and the position and the end follow (unless `clear` only marked its record
/// dead; a walk never reaches a dead record, as they stand before the first live one).
template <typename BoostIterator>
class Cursor
{
    typedef ::boost::graph_traits<AdjacencyList> Traits;
    static constexpr bool kVertices = std::is_same<BoostIterator, Traits::vertex_iterator>::value;
    static constexpr bool kInEdges = std::is_same<BoostIterator, Traits::in_edge_iterator>::value;

public:
    /// All vertices (the live ones after a clearing's dead prefix) or all edges.
    explicit Cursor(const DirectedGraph& graph) : Cursor(graph, all(graph)) {}
    /// The in-edges or the out-edges of the vertex.
    /// \throws std::runtime_error when the graph does not hold the vertex
    /// \throws std::invalid_argument "<iterator>: '<vertex>' is not part of this graph" when the
    ///         graph holds nothing under its id
    Cursor(const DirectedGraph& graph, const Vertex::Ptr& vertex) : Cursor(graph, of(graph, vertex)) {}

    bool atEnd() const { return mPosition == mEnd; }
    decltype(auto) element() const { return (*mpLibraryGraph)[*mPosition]; }
    void advance() { ++mPosition; }
    void yieldedRemoved()
    {
        if constexpr(kVertices)
        {
            // Moved down, unless the removal only marked the record dead (while clearing).
            const DirectedGraph::VertexDescriptor yielded = *mPosition - 1;
            if(yielded >= ::boost::num_vertices(*mpLibraryGraph) || (*mpLibraryGraph)[yielded])
            {
                --mPosition;
                --mEnd;
            }
        }
    }

private:
    typedef std::pair<BoostIterator, BoostIterator> Range;

    Cursor(const DirectedGraph& graph, const Range& range)
        : mpLibraryGraph(&graph.getLibraryGraph())
        , mPosition(range.first)
        , mEnd(range.second)
    {}

    static Range all(const DirectedGraph& graph)
    {
        if constexpr(kVertices)
        {
            Range range = ::boost::vertices(graph.getLibraryGraph());
            range.first += static_cast<typename BoostIterator::difference_type>(graph.mDeadVertices);
            return range;
        }
        else
            return ::boost::edges(graph.getLibraryGraph());
    }

    static Range of(const DirectedGraph& graph, const Vertex::Ptr& vertex)
    {
        const char* const name = kInEdges ? "tessal::boost_graph::InArcIterator" : "tessal::boost_graph::OutArcIterator";
        const DirectedGraph::VertexDescriptor* index = graph.findVertexIndex(vertex);
        if(!index)
            throw std::invalid_argument(std::string(name) + ": '" + vertex->toString() + "' is not part of this graph");
        if constexpr(kInEdges)
            return ::boost::in_edges(*index, graph.getLibraryGraph());
        else
            return ::boost::out_edges(*index, graph.getLibraryGraph());
    }

    const AdjacencyList* mpLibraryGraph;
    BoostIterator mPosition;
    BoostIterator mEnd;
};

} // namespace detail
} // namespace boost_graph
} // namespace tessal

#endif
