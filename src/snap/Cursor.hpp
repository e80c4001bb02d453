// The positions of the SNAP backend's iterators: places in the network's node and edge tables and
// in the edge id lists of its nodes.
#ifndef TESSAL_SNAP_CURSOR_HPP
#define TESSAL_SNAP_CURSOR_HPP

#include <tessal/snap/DirectedGraph.hpp>

#include <cstddef>
#include <type_traits>

namespace tessal {
namespace snap {
namespace detail {

/// The walks of a network that the cursors wrap: all nodes, all edges, the in-edges and the
/// out-edges of a node.
enum class Walk
{
    Nodes,
    Edges,
    InEdges,
    OutEdges
};

/// A cursor (see `tessal::detail::CursorIterator`) around one walk of the network: a node or edge
/// position (`Nodes`, `Edges`) or an index into a node's in-edge or out-edge id list (`InEdges`,
/// `OutEdges`). The element at a place is fetched from the graph by its id.
///
/// Positions name table slots, which stay where they are when an element goes, so removing the
/// element yielded last needs no care. The id lists close up: the index of the edge yielded last
/// then names the one after it.
template <Walk kWalk>
class Cursor
{
    static constexpr bool kLists = kWalk == Walk::InEdges || kWalk == Walk::OutEdges;
    typedef typename std::conditional<kWalk == Walk::Nodes, Network::NodePosition,
                                      typename std::conditional<kWalk == Walk::Edges, Network::EdgePosition,
                                                                std::size_t>::type>::type Place;

public:
    /// All nodes or all edges.
    explicit Cursor(const DirectedGraph& graph)
        : mpGraph(&graph)
        , mPlace(first(graph.getLibraryGraph()))
    {}
    /// The in-edges or the out-edges of the vertex.
    /// \throws std::runtime_error when the graph does not hold the vertex
    Cursor(const DirectedGraph& graph, const Vertex::Ptr& vertex)
        : mpGraph(&graph)
        , mPlace(0)
        , mNode(graph.idOf(vertex))
    {}

    bool atEnd() const
    {
        if constexpr(kWalk == Walk::Nodes)
            return mPlace == network().EndNodes();
        else if constexpr(kWalk == Walk::Edges)
            return mPlace == network().EndEdges();
        else if constexpr(kWalk == Walk::InEdges)
            return mPlace >= network().InEdgeCount(mNode);
        else
            return mPlace >= network().OutEdgeCount(mNode);
    }

    auto element() const
    {
        if constexpr(kWalk == Walk::Nodes)
            return mpGraph->getVertex(network().NodeAt(mPlace));
        else if constexpr(kWalk == Walk::Edges)
            return mpGraph->getEdge(network().EdgeAt(mPlace));
        else if constexpr(kWalk == Walk::InEdges)
            return mpGraph->getEdge(network().InEdgeAt(mNode, mPlace));
        else
            return mpGraph->getEdge(network().OutEdgeAt(mNode, mPlace));
    }

    void advance()
    {
        if constexpr(kWalk == Walk::Nodes)
            mPlace = network().NextNode(mPlace);
        else if constexpr(kWalk == Walk::Edges)
            mPlace = network().NextEdge(mPlace);
        else
            ++mPlace;
    }

    void yieldedRemoved()
    {
        if constexpr(kLists)
            --mPlace;
    }

private:
    static Place first(const Network& network)
    {
        if constexpr(kWalk == Walk::Nodes)
            return network.BeginNodes();
        else
            return network.BeginEdges();
    }

    const Network& network() const { return mpGraph->getLibraryGraph(); }

    const DirectedGraph* mpGraph;
    Place mPlace;
    unsigned int mNode = 0;
};

} // namespace detail
} // namespace snap
} // namespace tessal

#endif
