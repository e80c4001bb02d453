// The SNAP backend's iterator over all vertices.
#ifndef TESSAL_SNAP_NODE_ITERATOR_HPP
#define TESSAL_SNAP_NODE_ITERATOR_HPP

#include <tessal/VertexIterator.hpp>
#include <tessal/snap/NetworkIterator.hpp>

namespace tessal {
namespace snap {

/// The vertices in the order of the network's node iteration.
template <typename Graph>
class NodeIterator : public detail::NetworkIterator<NodeIterator<Graph>, Graph, VertexIterator>
{
    typedef detail::NetworkIterator<NodeIterator<Graph>, Graph, VertexIterator> Base;
    friend Base;

public:
    explicit NodeIterator(const Graph* graph)
        : Base(graph)
        , mPosition(graph->getLibraryGraph().BeginNodes())
        , mEnd(graph->getLibraryGraph().EndNodes())
    {}

private:
    typedef typename Graph::library_graph_type::NodePosition Position;

    bool atEnd() const { return mPosition == mEnd; }
    Vertex::Ptr element() const { return this->mpGraph->getVertex(this->network().NodeAt(mPosition)); }
    void advance() { mPosition = this->network().NextNode(mPosition); }

    Position mPosition;
    Position mEnd;
};

} // namespace snap
} // namespace tessal

#endif
