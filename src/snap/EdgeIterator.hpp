// The SNAP backend's iterator over all edges.
#ifndef TESSAL_SNAP_EDGE_ITERATOR_HPP
#define TESSAL_SNAP_EDGE_ITERATOR_HPP

#include <tessal/EdgeIterator.hpp>
#include <tessal/snap/NetworkIterator.hpp>

namespace tessal {
namespace snap {

/// The edges in the order of the network's edge iteration.
template <typename Graph>
class EdgeIterator : public detail::NetworkIterator<EdgeIterator<Graph>, Graph, tessal::EdgeIterator>
{
    typedef detail::NetworkIterator<EdgeIterator<Graph>, Graph, tessal::EdgeIterator> Base;
    friend Base;

public:
    explicit EdgeIterator(const Graph* graph)
        : Base(graph)
        , mPosition(graph->getLibraryGraph().BeginEdges())
        , mEnd(graph->getLibraryGraph().EndEdges())
    {}

private:
    typedef typename Graph::library_graph_type::EdgePosition Position;

    bool atEnd() const { return mPosition == mEnd; }
    Edge::Ptr element() const { return this->mpGraph->getEdge(this->network().EdgeAt(mPosition)); }
    void advance() { mPosition = this->network().NextEdge(mPosition); }

    Position mPosition;
    Position mEnd;
};

} // namespace snap
} // namespace tessal

#endif
