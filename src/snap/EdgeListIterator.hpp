// The common walk of the SNAP backend's iterators over the in-edges or out-edges of one vertex.
#ifndef TESSAL_SNAP_EDGE_LIST_ITERATOR_HPP
#define TESSAL_SNAP_EDGE_LIST_ITERATOR_HPP

#include <tessal/EdgeIterator.hpp>
#include <tessal/snap/NetworkIterator.hpp>

#include <cstddef>

namespace tessal {
namespace snap {
namespace detail {

/// The out-edge id list of a node.
struct OutEdgeList
{
    template <typename Network>
    static std::size_t length(const Network& network, unsigned int node) { return network.OutEdgeCount(node); }
    template <typename Network>
    static unsigned int at(const Network& network, unsigned int node, std::size_t index)
    {
        return network.OutEdgeAt(node, index);
    }
};

/// The in-edge id list of a node.
struct InEdgeList
{
    template <typename Network>
    static std::size_t length(const Network& network, unsigned int node) { return network.InEdgeCount(node); }
    template <typename Network>
    static unsigned int at(const Network& network, unsigned int node, std::size_t index)
    {
        return network.InEdgeAt(node, index);
    }
};

/// Walks one edge id list (`List`) of the node of a vertex by index, from 0, fetching each edge
/// from the graph by its id. The node is found once, when the iterator is made.
template <typename Graph, typename List>
class EdgeListIterator : public NetworkIterator<EdgeListIterator<Graph, List>, Graph, tessal::EdgeIterator>
{
    typedef NetworkIterator<EdgeListIterator<Graph, List>, Graph, tessal::EdgeIterator> Base;
    friend Base;

public:
    /// \throws std::runtime_error when the graph does not hold the vertex
    EdgeListIterator(const Graph* graph, const Vertex::Ptr& vertex) : Base(graph), mNode(vertex->getId(graph->getId()))
    {}

private:
    bool atEnd() const { return mIndex >= List::length(this->network(), mNode); }
    Edge::Ptr element() const { return this->mpGraph->getEdge(List::at(this->network(), mNode, mIndex)); }
    void advance() { ++mIndex; }

    unsigned int mNode;
    std::size_t mIndex = 0;
};

} // namespace detail
} // namespace snap
} // namespace tessal

#endif
