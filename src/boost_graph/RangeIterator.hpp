// The common walk of the Boost backend's iterators over a range of the adjacency list's iterators.
#ifndef TESSAL_BOOST_GRAPH_RANGE_ITERATOR_HPP
#define TESSAL_BOOST_GRAPH_RANGE_ITERATOR_HPP

#include <tessal/Vertex.hpp>

#include <boost/graph/adjacency_list.hpp>

#include <stdexcept>
#include <string>
#include <utility>

namespace tessal {
namespace boost_graph {
namespace detail {

/// Walks a range of the library graph's vertex or edge iterators, fixed when the iterator is made;
/// the element at a position is the one that the record it names holds. The position moves on
/// before the skip predicate is asked, so no element is looked at twice. The iterator refers to
/// its graph without owning it.
template <typename Graph, typename IteratorBase, typename Position>
class RangeIterator : public IteratorBase
{
public:
    bool next() override
    {
        while(mPosition != mEnd)
        {
            const auto& element = (*mpLibraryGraph)[*mPosition];
            ++mPosition;
            if(this->skip(element))
                continue;
            this->mpCurrent = element;
            return true;
        }
        return false;
    }

protected:
    RangeIterator(const Graph* graph, const std::pair<Position, Position>& range)
        : mpGraph(graph)
        , mpLibraryGraph(&graph->getLibraryGraph())
        , mPosition(range.first)
        , mEnd(range.second)
    {}

    /// The vertex's index in `graph`, for the iterators over the edges of one vertex.
    /// \throws std::runtime_error when the vertex has no id for the graph
    /// \throws std::invalid_argument "<iterator>: '<vertex>' is not part of this graph" when the
    /// graph holds nothing under its id
    static typename Graph::VertexDescriptor indexOf(const Graph* graph, const Vertex::Ptr& vertex,
                                                    const char* iterator)
    {
        const typename Graph::VertexDescriptor* index = graph->findVertexIndex(vertex);
        if(!index)
            throw std::invalid_argument(std::string(iterator) + ": '" + vertex->toString() +
                                        "' is not part of this graph");
        return *index;
    }

    const Graph* mpGraph;
    const typename Graph::library_graph_type* mpLibraryGraph;
    Position mPosition;
    Position mEnd;
};

} // namespace detail
} // namespace boost_graph
} // namespace tessal

#endif
