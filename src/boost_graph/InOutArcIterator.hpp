// The Boost backend's iterator over the in-edges and then the out-edges of one vertex.
#ifndef TESSAL_BOOST_GRAPH_IN_OUT_ARC_ITERATOR_HPP
#define TESSAL_BOOST_GRAPH_IN_OUT_ARC_ITERATOR_HPP

#include <tessal/ChainedEdgeIterator.hpp>
#include <tessal/boost_graph/InArcIterator.hpp>
#include <tessal/boost_graph/OutArcIterator.hpp>

namespace tessal {
namespace boost_graph {

/// All in-edges of one vertex, then all its out-edges, each group in the order of addition; a
/// loop comes twice. The two parts carry no skip predicate; this iterator's own predicate applies
/// to both.
template <typename Graph>
class InOutArcIterator
    : public tessal::detail::ChainedEdgeIterator<InArcIterator<Graph>, OutArcIterator<Graph>>
{
    typedef tessal::detail::ChainedEdgeIterator<InArcIterator<Graph>, OutArcIterator<Graph>> Base;

public:
    /// Sets up the in-edge part first, so a vertex the graph does not hold gets its error.
    /// \throws as `InArcIterator`
    InOutArcIterator(const Graph* graph, const Vertex::Ptr& vertex) : Base(graph, vertex) {}
};

} // namespace boost_graph
} // namespace tessal

#endif
