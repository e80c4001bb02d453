// The common walk of the SNAP backend's iterators.
#ifndef TESSAL_SNAP_NETWORK_ITERATOR_HPP
#define TESSAL_SNAP_NETWORK_ITERATOR_HPP

#include <utility>

namespace tessal {
namespace snap {
namespace detail {

/// Walks a place in the network of a graph. `Derived` gives `atEnd()`, `element()` (the element
/// at the place, fetched from the graph by its id) and `advance()`. The place moves on before the
/// skip predicate is asked, so no element is looked at twice. The iterator refers to its graph
/// without owning it.
template <typename Derived, typename Graph, typename IteratorBase>
class NetworkIterator : public IteratorBase
{
public:
    bool next() override
    {
        Derived& self = static_cast<Derived&>(*this);
        while(!self.atEnd())
        {
            auto element = self.element();
            self.advance();
            if(this->skip(element))
                continue;
            this->mpCurrent = std::move(element);
            return true;
        }
        return false;
    }

protected:
    explicit NetworkIterator(const Graph* graph) : mpGraph(graph) {}

    const typename Graph::library_graph_type& network() const { return mpGraph->getLibraryGraph(); }

    const Graph* mpGraph;
};

} // namespace detail
} // namespace snap
} // namespace tessal

#endif
