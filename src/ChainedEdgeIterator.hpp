// An edge iterator that walks two other edge iterators one after the other.
#ifndef TESSAL_CHAINED_EDGE_ITERATOR_HPP
#define TESSAL_CHAINED_EDGE_ITERATOR_HPP

#include <tessal/EdgeIterator.hpp>

#include <utility>

namespace tessal {
namespace detail {

/// Yields what its first part yields, then what its second part yields (the in-edges and then the
/// out-edges of a vertex, in the backends). The parts carry no skip predicate; this iterator's own
/// predicate applies to the edges of both.
template <typename First, typename Second>
class ChainedEdgeIterator : public EdgeIterator
{
public:
    bool next() override
    {
        for(EdgeIterator* part : {static_cast<EdgeIterator*>(&mFirst), static_cast<EdgeIterator*>(&mSecond)})
        {
            while(part->next())
            {
                if(skip(part->current()))
                    continue;
                mpCurrent = part->current();
                return true;
            }
        }
        return false;
    }

protected:
    ChainedEdgeIterator(First first, Second second) : mFirst(std::move(first)), mSecond(std::move(second)) {}

private:
    First mFirst;
    Second mSecond;
};

} // namespace detail
} // namespace tessal

#endif
