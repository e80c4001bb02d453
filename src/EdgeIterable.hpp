// What hands out edge iterators: graphs and sub-graph views.
#ifndef TESSAL_EDGE_ITERABLE_HPP
#define TESSAL_EDGE_ITERABLE_HPP

#include <tessal/EdgeIterator.hpp>

namespace tessal {

class EdgeIterable
{
public:
    virtual ~EdgeIterable() = default;

    /// A new iterator over the edges.
    /// \throws std::runtime_error in the base version
    virtual EdgeIterator::Ptr getEdgeIterator() const
    {
        throw std::runtime_error("EdgeIterable::getEdgeIterator not implemented");
    }

    /// The number of edges, counted by walking a new iterator (nothing is cached). O(E).
    virtual size_t getEdgeCount() const
    {
        EdgeIterator::Ptr it = getEdgeIterator();
        size_t count = 0;
        while(it->next())
            ++count;
        return count;
    }
};

} // namespace tessal

#endif
