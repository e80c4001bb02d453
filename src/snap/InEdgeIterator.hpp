// The SNAP backend's iterator over the in-edges of one vertex.
#ifndef TESSAL_SNAP_IN_EDGE_ITERATOR_HPP
#define TESSAL_SNAP_IN_EDGE_ITERATOR_HPP

#include <tessal/snap/EdgeListIterator.hpp>

namespace tessal {
namespace snap {

/// The in-edges of one vertex in ascending id, read from its node's in-edge list by index.
template <typename Graph>
class InEdgeIterator : public detail::EdgeListIterator<Graph, detail::InEdgeList>
{
public:
    /// \throws std::runtime_error when the graph does not hold the vertex
    InEdgeIterator(const Graph* graph, const Vertex::Ptr& vertex)
        : detail::EdgeListIterator<Graph, detail::InEdgeList>(graph, vertex)
    {}
};

} // namespace snap
} // namespace tessal

#endif
