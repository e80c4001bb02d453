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
    /// `skip` of an edge that the iterator's graph holds, as the backends' iterators ask it while they
    /// walk: the predicate for held edges when `setSkipFunctions` gave one, otherwise `skip`.
    bool skipHeld(const Edge::Ptr& edge) const { return mHeldSkipFunction ? mHeldSkipFunction(edge) : skip(edge); }
    /// Replaces the skip predicate (and drops the one for held edges).
    void setSkipFunction(SkipFunction skipFunction)
    {
        mSkipFunction = std::move(skipFunction);
        mHeldSkipFunction = nullptr;
    }
    /// Replaces the skip predicate by `skipFunction`, and gives `heldSkipFunction` for the edges
    /// the iterator's graph holds: it must answer as `skipFunction` does for them, and may
    /// spare the check that the graph holds them.
    void setSkipFunctions(SkipFunction skipFunction, SkipFunction heldSkipFunction)
    {
        mSkipFunction = std::move(skipFunction);
        mHeldSkipFunction = std::move(heldSkipFunction);
    }

protected:
    Edge::Ptr mpCurrent;
    SkipFunction mSkipFunction;
    SkipFunction mHeldSkipFunction;
};

} // namespace tessal

#endif
