// The LEMON backend's iterator over the in-edges and then the out-edges of one vertex.
#ifndef TESSAL_LEMON_IN_OUT_ARC_ITERATOR_HPP
#define TESSAL_LEMON_IN_OUT_ARC_ITERATOR_HPP

#include <tessal/ChainedEdgeIterator.hpp>
#include <tessal/lemon/InArcIterator.hpp>
#include <tessal/lemon/OutArcIterator.hpp>

namespace tessal {
namespace lemon {

/// All in-edges of one vertex, then all its out-edges, each group newest first; a loop comes
/// twice. The two parts carry no skip predicate; this iterator's own predicate applies to both.
template <typename Graph>
class InOutArcIterator : public tessal::detail::ChainedEdgeIterator<InArcIterator<Graph>, OutArcIterator<Graph>>
{
    typedef tessal::detail::ChainedEdgeIterator<InArcIterator<Graph>, OutArcIterator<Graph>> Base;

public:
    /// \throws std::runtime_error when the graph does not hold the vertex
    InOutArcIterator(const Graph* graph, const Vertex::Ptr& vertex) : Base(graph, vertex) {}
};

} // namespace lemon
} // namespace tessal

#endif
