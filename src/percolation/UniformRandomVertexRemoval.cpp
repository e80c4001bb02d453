// Uniform random removal of vertices.
#include <tessal/percolation/UniformRandomVertexRemoval.hpp>

#include <tessal/percolation/UniformRemoval.hpp>

namespace tessal {
namespace percolation {
namespace strategies {

// Runs the shared removal walk over vertices, with a keep probability and a generator that are
// held across calls.
UniformRandomVertexRemoval::UniformRandomVertexRemoval(double probability, unsigned int seed)
    : mProbability(probability)
    , mGenerator(seed)
{}

UniformRandomVertexRemoval::~UniformRandomVertexRemoval() = default;

std::vector<Event> UniformRandomVertexRemoval::apply(const SubGraph::Ptr& subGraph)
{
    // The member generator is passed, so a repeated call goes on in its sequence; at probability
    // 0.5 a vertex survives two calls with chance 0.25.
    return detail::removeUniformly<Vertex>(subGraph, mProbability, mGenerator,
                                           "tessal::percolation::strategies::UniformRandomVertexRemoval::apply");
}

} // namespace strategies
} // namespace percolation
} // namespace tessal
