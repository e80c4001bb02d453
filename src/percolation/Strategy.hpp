// The interface of a percolation strategy: switches elements of a sub-graph off and reports each.
#ifndef TESSAL_PERCOLATION_STRATEGY_HPP
#define TESSAL_PERCOLATION_STRATEGY_HPP

#include <tessal/SubGraph.hpp>
#include <tessal/percolation/Event.hpp>

#include <memory>
#include <vector>

namespace tessal {
namespace percolation {

/// A way of removing elements from a sub-graph view: `apply` disables elements in the view (the
/// graph itself is not changed) and returns one event per disabled element, in the order of the
/// removals.
class Strategy
{
public:
    typedef std::shared_ptr<Strategy> Ptr;

    virtual ~Strategy();

    /// Disables elements of `subGraph` and reports each.
    /// \throws what the sub-graph's iterators and `disable` throw; the elements disabled before
    ///         stay disabled
    virtual std::vector<Event> apply(const SubGraph::Ptr& subGraph) = 0;
};

} // namespace percolation
} // namespace tessal

#endif
