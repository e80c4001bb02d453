// The SNAP backend's iterator over the out-edges of one vertex.
#ifndef TESSAL_SNAP_OUT_EDGE_ITERATOR_HPP
#define TESSAL_SNAP_OUT_EDGE_ITERATOR_HPP

#include <tessal/snap/EdgeListIterator.hpp>

namespace tessal {
namespace snap {

/// The out-edges of one vertex in ascending id, read from its node's out-edge list by index.
template <typename Graph>
class OutEdgeIterator : public detail::EdgeListIterator<Graph, detail::OutEdgeList>
{
public:
    /// \throws std::runtime_error when the graph does not hold the vertex
    OutEdgeIterator(const Graph* graph, const Vertex::Ptr& vertex)
        : detail::EdgeListIterator<Graph, detail::OutEdgeList>(graph, vertex)
    {}
};

} // namespace snap
} // namespace tessal

#endif
