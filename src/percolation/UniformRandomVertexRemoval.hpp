// Percolation by uniform random removal of vertices: each enabled vertex kept with one probability.
#ifndef TESSAL_PERCOLATION_UNIFORM_RANDOM_VERTEX_REMOVAL_HPP
#define TESSAL_PERCOLATION_UNIFORM_RANDOM_VERTEX_REMOVAL_HPP

#include <tessal/percolation/RandomNumberGenerator.hpp>
#include <tessal/percolation/Strategy.hpp>

namespace tessal {
namespace percolation {
namespace strategies {

/// Keeps each enabled vertex of a sub-graph with a fixed probability and disables the others.
/// Its generator is seeded once, when the strategy is made, and its sequence runs on from one
/// `apply` to the next: two strategies made with the same seed and applied to equal views remove
/// the same vertices.
class UniformRandomVertexRemoval : public Strategy
{
public:
    typedef std::shared_ptr<UniformRandomVertexRemoval> Ptr;

    /// `probability` is the chance that an enabled vertex stays enabled in one application; it is
    /// not checked: 0 or less removes every enabled vertex, 1 or more none, and a value that is
    /// not a number removes every one.
    UniformRandomVertexRemoval(double probability, unsigned int seed);
    ~UniformRandomVertexRemoval() override;

    /// Walks the enabled vertices of `subGraph` in its iterator's order and draws one number r in
    /// [0, 1) for each; a vertex is disabled (and reported as `Event::VERTEX_REMOVED`) unless
    /// r < probability. Vertices disabled already are passed over and draw nothing. Only vertices
    /// are disabled: what that means for their edges is the view's (the LEMON backend's view
    /// disables a vertex's edges with it, the others leave them enabled).
    /// Returns the events in the order of the removals. O(V) times the view's cost of
    /// iterating and disabling.
    /// \throws std::invalid_argument for an empty pointer
    /// \throws what the view's iterator and `disable` throw; the vertices disabled before stay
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
