// The one iterator of the backends: walks a cursor over a backend's library graph, passes over
// skipped elements and stops at changes of the graph.
#ifndef TESSAL_CURSOR_ITERATOR_HPP
#define TESSAL_CURSOR_ITERATOR_HPP

#include <tessal/BaseGraph.hpp>

#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace tessal {
namespace detail {

/// A `VertexIterator` or `EdgeIterator` (`IteratorBase`) over what a `Cursor` walks. The backends'
/// iterators are this template with a cursor around one of their library's iterators; a cursor
/// offers, besides a constructor from the backend graph (and the arguments of the iterator):
/// - `bool atEnd()`;
/// - `element()`: the element at the position, an element pointer or a reference to one;
/// - `void advance()`: moves past the position;
/// - `void yieldedRemoved()`: called before the next step once the element yielded last has been
///   removed from the graph, for a position that moved with the removal.
///
/// The position moves on before the skip predicate is asked, so no element is looked at twice
/// and the element yielded last is never the position. Removing that element is the one change
/// of the graph an iterator walks on over; after any other change (or a skip predicate that
/// changes the graph) its next step throws `std::runtime_error` without touching the library
/// graph. Once `next()` has returned false it keeps returning false.
template <typename IteratorBase, typename Cursor>
class CursorIterator : public IteratorBase
{
    typedef std::decay_t<decltype(std::declval<const IteratorBase&>().current())> ElementPtr;

public:
    /// \throws what the cursor's constructor throws
    template <typename Graph, typename... Arguments>
    explicit CursorIterator(const Graph& graph, const Arguments&... arguments)
        : mpGraph(&graph)
        , mSeenChanges(graph.getChangeCount())
        , mCursor(graph, arguments...)
    {}

    /// \throws std::runtime_error when the graph changed otherwise than by the removal of the
    ///         element yielded last
    bool next() override
    {
        return walk([this](auto&& element) {
            this->mpCurrent = element;
            return true;
        });
    }

    /// The walk of `next()` to the end, each element appended instead of made `current()` (only the
    /// last one is): gathering the out-edges of a vertex touches each edge's count once.
    /// \throws as `next()`
    void appendRemaining(std::vector<ElementPtr>& elements) override
    {
        const size_t before = elements.size();
        walk([&elements](auto&& element) {
            elements.push_back(element);
            return false;
        });
        if(elements.size() > before)
            this->mpCurrent = elements.back();
    }

private:
    /// Moves on to each following element that is not skipped and hands it to `take`, until `take`
    /// answers true (then true) or the walk is at its end (then false, and for good).
    template <typename Take>
    bool walk(const Take& take)
    {
        if(mDone)
            return false;
        if(mpGraph->getChangeCount() != mSeenChanges)
            followRemoval();
        while(!mCursor.atEnd())
        {
            auto&& element = mCursor.element();
            mCursor.advance();
            const bool skipped = this->skip(element);
            if(mpGraph->getChangeCount() != mSeenChanges)
                throw changed();
            if(!skipped && take(element))
                return true;
        }
        mDone = true;
        return false;
    }

    /// Goes on after the removal of the element yielded last; any other change ends the walk.
    void followRemoval()
    {
        const bool yieldedRemoved = this->mpCurrent && mpGraph->getChangeCount() == mSeenChanges + 1 &&
                                    mpGraph->getLastRemoved() == this->mpCurrent.get();
        if(!yieldedRemoved)
            throw changed();
        mCursor.yieldedRemoved();
        mSeenChanges = mpGraph->getChangeCount();
    }

    static std::runtime_error changed()
    {
        return std::runtime_error("tessal: the graph changed while one of its iterators was in use (only the "
                                  "element it yielded last may be removed)");
    }

    const BaseGraph* mpGraph;
    uint64_t mSeenChanges;
    Cursor mCursor;
    bool mDone = false;
};

} // namespace detail
} // namespace tessal

#endif
