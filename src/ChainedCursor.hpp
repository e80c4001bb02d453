// A cursor that walks one cursor to its end and then a second one (the in-edges and then the
// out-edges of a vertex).
#ifndef TESSAL_CHAINED_CURSOR_HPP
#define TESSAL_CHAINED_CURSOR_HPP

#include <optional>

namespace tessal {
namespace detail {

/// Walks a `First` and then a `Second`, both made from the same graph and argument (see
/// `CursorIterator`). The second is made only when the first is at its end, so that it starts
/// from the graph as it is then: an element removed while the first part was walked (a loop,
/// which stands in both parts) is not met again, and no position of the second part is held while
/// the first part's element is removed.
template <typename First, typename Second, typename Graph, typename Argument>
class ChainedCursor
{
public:
    /// Makes the first part.
    /// \throws what `First`'s constructor throws
    ChainedCursor(const Graph& graph, const Argument& argument)
        : mFirst(graph, argument)
        , mpGraph(&graph)
        , mArgument(argument)
    {}

    /// \throws what `Second`'s constructor throws when it is made here
    bool atEnd()
    {
        if(!mSecond)
        {
            if(!mFirst.atEnd())
                return false;
            mSecond.emplace(*mpGraph, mArgument);
        }
        return mSecond->atEnd();
    }

    decltype(auto) element() const { return mSecond ? mSecond->element() : mFirst.element(); }

    void advance()
    {
        mYieldedBySecond = static_cast<bool>(mSecond);
        if(mSecond)
            mSecond->advance();
        else
            mFirst.advance();
    }

    void yieldedRemoved()
    {
        if(mYieldedBySecond)
            mSecond->yieldedRemoved();
        else
            mFirst.yieldedRemoved();
    }

private:
    First mFirst;
    std::optional<Second> mSecond;
    const Graph* mpGraph;
    Argument mArgument;
    bool mYieldedBySecond = false;
};

} // namespace detail
} // namespace tessal

#endif
