// The Boost backend's iterator over the out-edges of one vertex.
#ifndef TESSAL_BOOST_GRAPH_OUT_ARC_ITERATOR_HPP
#define TESSAL_BOOST_GRAPH_OUT_ARC_ITERATOR_HPP

#include <tessal/EdgeIterator.hpp>
#include <tessal/boost_graph/RangeIterator.hpp>

namespace tessal {
namespace boost_graph {

/// The out-edges of one vertex, in the order in which they were added to it.
template <typename Graph>
class OutArcIterator
    : public detail::RangeIterator<Graph, EdgeIterator, typename Graph::library_graph_type::out_edge_iterator>
{
    typedef detail::RangeIterator<Graph, EdgeIterator, typename Graph::library_graph_type::out_edge_iterator> Base;

public:
    /// \throws std::runtime_error when the vertex has no id for the graph
    /// \throws std::invalid_argument when the graph holds nothing under its id
    OutArcIterator(const Graph* graph, const Vertex::Ptr& vertex)
        : Base(graph, ::boost::out_edges(Base::indexOf(graph, vertex, "tessal::boost_graph::OutArcIterator"),
                                         graph->getLibraryGraph()))
    {}
};

} // namespace boost_graph
} // namespace tessal

#endif
