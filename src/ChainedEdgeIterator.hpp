// An edge iterator that walks one edge iterator to its end and then a second one.
#ifndef TESSAL_CHAINED_EDGE_ITERATOR_HPP
#define TESSAL_CHAINED_EDGE_ITERATOR_HPP

#include <tessal/EdgeIterator.hpp>

namespace tessal {
namespace detail {

/// Yields what a `First` yields and then what a `Second` yields, passing over the edges for which
/// its own skip predicate holds (the two parts carry none). The backends build their iterator over
/// the in-edges and then the out-edges of a vertex on it.
template <typename First, typename Second>
class ChainedEdgeIterator : public EdgeIterator
{
public:
    bool next() override { return nextOf(mFirst) || nextOf(mSecond); }

protected:
    /// Sets up the first part and then the second, each from the same arguments; when the first
    /// throws, the second is not set up.
    template <typename... Arguments>
    explicit ChainedEdgeIterator(const Arguments&... arguments)
        : mFirst(arguments...)
        , mSecond(arguments...)
    {}

private:
    template <typename Part>
    bool nextOf(Part& part)
    {
        while(part.next())
        {
            if(skip(part.current()))
                continue;
            mpCurrent = part.current();
            return true;
        }
        return false;
    }

    First mFirst;
    Second mSecond;
};

} // namespace detail
} // namespace tessal

#endif
