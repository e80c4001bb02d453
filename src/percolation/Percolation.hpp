// Percolation experiments on one graph: elements switched off at random in a sub-graph view.
#ifndef TESSAL_PERCOLATION_PERCOLATION_HPP
#define TESSAL_PERCOLATION_PERCOLATION_HPP

#include <tessal/BaseGraph.hpp>
#include <tessal/SubGraph.hpp>
#include <tessal/percolation/Event.hpp>
#include <tessal/percolation/Strategy.hpp>

#include <memory>
#include <vector>

namespace tessal {
namespace percolation {

/// Owns a sub-graph view of one graph (the backend's own view, `BaseGraph::getSubGraph`, with
/// everything enabled at first) and applies removal strategies to it. Removals accumulate over
/// successive `apply` calls until `reset`; the graph itself is never changed. A percolation, its
/// view and its strategies belong to one thread at a time.
class Percolation
{
public:
    typedef std::shared_ptr<Percolation> Ptr;

    /// Keeps the graph and makes its view.
    /// \throws std::invalid_argument "tessal::percolation::Percolation: no graph given" for an
    ///         empty pointer
    /// \throws what `BaseGraph::getSubGraph` throws
    explicit Percolation(BaseGraph::Ptr graph);
    virtual ~Percolation();

    /// Enables every vertex, then every edge of the view again, undoing all removals. O(V + E).
    void reset();

    /// Calls the strategy's `apply` with the view and returns its events unchanged.
    /// \throws std::invalid_argument "tessal::percolation::Percolation::apply: no strategy given"
    ///         for an empty pointer
    /// \throws what the strategy throws
    std::vector<Event> apply(const Strategy::Ptr& strategy);

    const BaseGraph::Ptr& getGraph() const { return mpGraph; }
    /// The view in which the strategies disable elements.
    const SubGraph::Ptr& getSubGraph() const { return mpSubGraph; }

private:
    BaseGraph::Ptr mpGraph;
    SubGraph::Ptr mpSubGraph;
};

} // namespace percolation
} // namespace tessal

#endif
