// Uniform random removal of edges.
#include <tessal/percolation/UniformRandomEdgeRemoval.hpp>

#include <tessal/percolation/UniformRemoval.hpp>

namespace tessal {
namespace percolation {
namespace strategies {

// Binds a keep probability and a seeded generator to the removal walk shared with the vertex
// strategy, here instantiated for edges.
UniformRandomEdgeRemoval::UniformRandomEdgeRemoval(double probability, unsigned int seed)
    : mProbability(probability)
    , mGenerator(seed)
{}

UniformRandomEdgeRemoval::~UniformRandomEdgeRemoval() = default;

std::vector<Event> UniformRandomEdgeRemoval::apply(const SubGraph::Ptr& subGraph)
{
    // Seed 5489 first yields about 0.135, so probability 0.2 keeps the first enabled edge and 0.1
    // disables it.
    return detail::removeUniformly<Edge>(subGraph, mProbability, mGenerator,
                                         "tessal::percolation::strategies::UniformRandomEdgeRemoval::apply");
}

} // namespace strategies
} // namespace percolation
} // namespace tessal
