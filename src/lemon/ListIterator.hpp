// The common walk of the LEMON backend's node and arc iterators.
#ifndef TESSAL_LEMON_LIST_ITERATOR_HPP
#define TESSAL_LEMON_LIST_ITERATOR_HPP

#include <lemon/core.h>
#include <lemon/list_graph.h>

namespace tessal {
namespace lemon {
namespace detail {

/// Walks a list of LEMON nodes or arcs from a start position to LEMON's invalid handle. `Derived`
/// gives `element(position)` (the element the graph's map holds there) and `advance(position)`.
/// The position moves on before the skip predicate is asked, so no element is looked at twice.
/// The iterator refers to its graph without owning it.
template <typename Derived, typename Graph, typename IteratorBase, typename Handle>
class ListIterator : public IteratorBase
{
public:
    bool next() override
    {
        const Derived& self = static_cast<const Derived&>(*this);
        while(mPosition != ::lemon::INVALID)
        {
            const auto& element = self.element(mPosition);
            self.advance(mPosition);
            if(this->skip(element))
                continue;
            this->mpCurrent = element;
            return true;
        }
        return false;
    }

protected:
    explicit ListIterator(const Graph* graph)
        : mpGraph(graph)
        , mpLibraryGraph(&graph->getLibraryGraph())
        , mPosition(::lemon::INVALID)
    {}

    const Graph* mpGraph;
    const ::lemon::ListDigraph* mpLibraryGraph;
    Handle mPosition;
};

} // namespace detail
} // namespace lemon
} // namespace tessal

#endif
