// The Boost backend's iterator over all vertices.
#ifndef TESSAL_BOOST_GRAPH_NODE_ITERATOR_HPP
#define TESSAL_BOOST_GRAPH_NODE_ITERATOR_HPP

#include <tessal/VertexIterator.hpp>
#include <tessal/boost_graph/RangeIterator.hpp>

namespace tessal {
namespace boost_graph {

/// The vertices by index, that is in the order of addition; the end is the number of vertices
/// when the iterator was made.
template <typename Graph>
class NodeIterator
    : public detail::RangeIterator<Graph, VertexIterator, typename Graph::library_graph_type::vertex_iterator>
{
    typedef detail::RangeIterator<Graph, VertexIterator, typename Graph::library_graph_type::vertex_iterator> Base;

public:
    explicit NodeIterator(const Graph* graph) : Base(graph, ::boost::vertices(graph->getLibraryGraph())) {}
};

} // namespace boost_graph
} // namespace tessal

#endif
