// The Boost backend's iterator over all edges.
#ifndef TESSAL_BOOST_GRAPH_ARC_ITERATOR_HPP
#define TESSAL_BOOST_GRAPH_ARC_ITERATOR_HPP

#include <tessal/EdgeIterator.hpp>
#include <tessal/boost_graph/RangeIterator.hpp>

namespace tessal {
namespace boost_graph {

/// The edges in the order of the global edge list, that is in the order of addition.
template <typename Graph>
class ArcIterator
    : public detail::RangeIterator<Graph, EdgeIterator, typename Graph::library_graph_type::edge_iterator>
{
    typedef detail::RangeIterator<Graph, EdgeIterator, typename Graph::library_graph_type::edge_iterator> Base;

public:
    explicit ArcIterator(const Graph* graph) : Base(graph, ::boost::edges(graph->getLibraryGraph())) {}
};

} // namespace boost_graph
} // namespace tessal

#endif
