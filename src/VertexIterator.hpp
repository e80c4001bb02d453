// Forward iteration over vertices, with an optional predicate that passes vertices over.
#ifndef TESSAL_VERTEX_ITERATOR_HPP
#define TESSAL_VERTEX_ITERATOR_HPP

#include <tessal/Vertex.hpp>

#include <functional>

namespace tessal {

/// Iteration protocol of every backend's vertex iterator: each `next()` moves to the following
/// vertex in the backend's order, passes over every vertex for which `skip` answers true, makes
/// the first one it keeps `current()` and returns true; at the end it returns false and stays
/// exhausted. A new iterator stands before its first vertex; it cannot be restarted.
/// An iterator refers to its graph without owning it: the graph must outlive it and stay unchanged
/// while it is in use.
class VertexIterator
{
public:
    typedef std::shared_ptr<VertexIterator> Ptr;
    typedef std::function<bool(const Vertex::Ptr&)> SkipFunction;

    virtual ~VertexIterator() = default;

    /// Moves to the next vertex that is not skipped. The base version iterates over nothing.
    virtual bool next() { return false; }
    /// Appends to `vertices` every vertex that `next()` would yield from here on, in that order,
    /// and leaves the iterator exhausted, with `current()` the last vertex appended (unchanged when
    /// none is). The base version calls `next()` in turn; the backends' iterators walk their
    /// library graph without making each vertex `current()` on the way.
    /// \throws what `next()` throws; the vertices reached before stay appended
    virtual void appendRemaining(Vertex::PtrList& vertices)
    {
        while(next())
            vertices.push_back(mpCurrent);
    }

    /// False when no predicate is set, otherwise the predicate's answer for the vertex.
    bool skip(const Vertex::Ptr& vertex) const { return mSkipFunction && mSkipFunction(vertex); }
    /// The vertex reached by the last successful `next()`; null before the first.
    const Vertex::Ptr& current() const { return mpCurrent; }
    /// Replaces the skip predicate.
    void setSkipFunction(SkipFunction skipFunction) { mSkipFunction = std::move(skipFunction); }

protected:
    Vertex::Ptr mpCurrent;
    SkipFunction mSkipFunction;
};

} // namespace tessal

#endif
