// What hands out vertex iterators: graphs and sub-graph views.
#ifndef TESSAL_VERTEX_ITERABLE_HPP
#define TESSAL_VERTEX_ITERABLE_HPP

#include <tessal/VertexIterator.hpp>

#include <stdexcept>

namespace tessal {

class VertexIterable
{
public:
    virtual ~VertexIterable() = default;

    /// A new iterator over the vertices.
    /// \throws std::runtime_error in the base version
    virtual VertexIterator::Ptr getVertexIterator() const
    {
        throw std::runtime_error("VertexIterable::getVertexIterator not implemented");
    }

    /// The number of vertices, counted by walking a new iterator (nothing is cached). O(V).
    virtual size_t getVertexCount() const
    {
        VertexIterator::Ptr it = getVertexIterator();
        size_t count = 0;
        while(it->next())
            ++count;
        return count;
    }
};

} // namespace tessal

#endif
