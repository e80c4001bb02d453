// Forward iteration over edges, with an optional predicate that passes edges over.
#ifndef TESSAL_EDGE_ITERATOR_HPP
#define TESSAL_EDGE_ITERATOR_HPP

#include <tessal/Edge.hpp>

#include <functional>
#include <stdexcept>

namespace tessal {

/// The edge counterpart of `VertexIterator`, with the same protocol.
class EdgeIterator
{
public:
    typedef std::shared_ptr<EdgeIterator> Ptr;
    typedef std::function<bool(const Edge::Ptr&)> SkipFunction;

    virtual ~EdgeIterator() = default;

    /// Moves to the next edge that is not skipped.
    /// \throws std::runtime_error in the base version, which has no edges to walk
    virtual bool next() { throw std::runtime_error("EdgeIterator: next() has not been implemented"); }
    /// Appends to `edges` every edge that `next()` would yield from here on, in that order, and
    /// leaves the iterator exhausted, with `current()` the last edge appended (unchanged when none
    /// is). The base version calls `next()` in turn; the backends' iterators walk their library
    /// graph without making each edge `current()` on the way.
    /// \throws what `next()` throws; the edges reached before stay appended
    virtual void appendRemaining(Edge::PtrList& edges)
    {
        while(next())
            edges.push_back(mpCurrent);
    }

    bool skip(const Edge::Ptr& edge) const { return mSkipFunction && mSkipFunction(edge); }
    const Edge::Ptr& current() const { return mpCurrent; }
    void setSkipFunction(SkipFunction skipFunction) { mSkipFunction = std::move(skipFunction); }

protected:
    Edge::Ptr mpCurrent;
    SkipFunction mSkipFunction;
};

} // namespace tessal

#endif
