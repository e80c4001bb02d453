// The SNAP backend's iterator over the in-edges and then the out-edges of one vertex.
#ifndef TESSAL_SNAP_IN_OUT_EDGE_ITERATOR_HPP
#define TESSAL_SNAP_IN_OUT_EDGE_ITERATOR_HPP

#include <tessal/ChainedEdgeIterator.hpp>
#include <tessal/snap/InEdgeIterator.hpp>
#include <tessal/snap/OutEdgeIterator.hpp>

namespace tessal {
namespace snap {

/// All in-edges of one vertex, then all its out-edges, each part in ascending id; a loop comes
/// twice. The two parts carry no skip predicate; this iterator's own predicate applies to both.
template <typename Graph>
class InOutEdgeIterator : public tessal::detail::ChainedEdgeIterator<InEdgeIterator<Graph>, OutEdgeIterator<Graph>>
{
    typedef tessal::detail::ChainedEdgeIterator<InEdgeIterator<Graph>, OutEdgeIterator<Graph>> Base;

public:
    /// \throws std::runtime_error when the graph does not hold the vertex
    InOutEdgeIterator(const Graph* graph, const Vertex::Ptr& vertex) : Base(graph, vertex) {}
};

} // namespace snap
} // namespace tessal

#endif
