// Percolation by uniform random removal of edges: each enabled edge kept with one probability.
#ifndef TESSAL_PERCOLATION_UNIFORM_RANDOM_EDGE_REMOVAL_HPP
#define TESSAL_PERCOLATION_UNIFORM_RANDOM_EDGE_REMOVAL_HPP

#include <tessal/percolation/RandomNumberGenerator.hpp>
#include <tessal/percolation/Strategy.hpp>

namespace tessal {
namespace percolation {
namespace strategies {

/// Keeps each enabled edge of a sub-graph with a fixed probability and disables the others.
/// Its generator is seeded once, when the strategy is made, and its sequence runs on from one
/// `apply` to the next: two strategies made with the same seed and applied to equal views remove
/// the same edges.
class UniformRandomEdgeRemoval : public Strategy
{
public:
    typedef std::shared_ptr<UniformRandomEdgeRemoval> Ptr;

    /// `probability` is the chance that an enabled edge stays enabled in one application; it is
    /// not checked: 0 or less removes every enabled edge, 1 or more none, and a value that is
    /// not a number removes every one.
    UniformRandomEdgeRemoval(double probability, unsigned int seed);
    ~UniformRandomEdgeRemoval() override;

    /// Walks the enabled edges of `subGraph` in its iterator's order and draws one number r in
    /// [0, 1) for each; an edge is disabled (and reported as `Event::EDGE_REMOVED`) unless
    /// r < probability. Edges disabled already are passed over and draw nothing.
    /// Returns the events in the order of the removals. O(E) times the view's cost of
    /// iterating and disabling.
    /// \throws std::invalid_argument for an empty pointer
    /// \throws what the view's iterator and `disable` throw; the edges disabled before stay
    ///         disabled and the events collected are lost
    std::vector<Event> apply(const SubGraph::Ptr& subGraph) override;

private:
    double mProbability;
    RandomNumberGenerator mGenerator;
};

} // namespace strategies
} // namespace percolation
} // namespace tessal

#endif
