// The position of the LEMON backend's iterators: one of LEMON's own graph iterators.
#ifndef TESSAL_LEMON_CURSOR_HPP
#define TESSAL_LEMON_CURSOR_HPP

#include <tessal/lemon/DirectedGraph.hpp>

#include <lemon/core.h>
#include <lemon/list_graph.h>

namespace tessal {
namespace lemon {
namespace detail {

/// A cursor (see `tessal::detail::CursorIterator`) around a `::lemon::ListDigraph` iterator:
/// `NodeIt` and `ArcIt` over the whole graph, `OutArcIt` and `InArcIt` over the arcs of a vertex's
/// node. The element at a position is what the graph's vertex or edge map holds there. Erasing a
/// node or an arc leaves the other nodes and arcs where they are, so the position needs no care
/// when the element yielded last goes.
template <typename LemonIterator>
class Cursor
{
public:
    explicit Cursor(const DirectedGraph& graph)
        : mpGraph(&graph)
        , mPosition(graph.getLibraryGraph())
    {}
    /// \throws std::runtime_error when the graph does not hold the vertex
    Cursor(const DirectedGraph& graph, const Vertex::Ptr& vertex)
        : mpGraph(&graph)
        , mPosition(graph.getLibraryGraph(), graph.getNode(vertex))
    {}

    bool atEnd() const { return mPosition == ::lemon::INVALID; }
    decltype(auto) element() const { return elementAt(mPosition); }
    void advance()
    {
        ++mPosition;
        // The next step copies the element pointer found there, which touches the element's
        // count: start fetching it while the caller works with this step's element.
        if(mPosition != ::lemon::INVALID)
            __builtin_prefetch(elementAt(mPosition).get());
    }
    void yieldedRemoved() {}

private:
    const Vertex::Ptr& elementAt(const DirectedGraph::Node& node) const { return mpGraph->mVertexMap[node]; }
    const Edge::Ptr& elementAt(const DirectedGraph::Arc& arc) const { return mpGraph->mEdgeMap[arc]; }

    const DirectedGraph* mpGraph;
    LemonIterator mPosition;
};

} // namespace detail
} // namespace lemon
} // namespace tessal

#endif
