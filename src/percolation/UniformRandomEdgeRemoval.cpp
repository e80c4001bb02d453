// Uniform random removal of edges.
#include <tessal/percolation/UniformRandomEdgeRemoval.hpp>

#include <stdexcept>

namespace tessal {
namespace percolation {
namespace strategies {

UniformRandomEdgeRemoval::UniformRandomEdgeRemoval(double probability, unsigned int seed)
    : mProbability(probability)
    , mGenerator(seed)
{}

UniformRandomEdgeRemoval::~UniformRandomEdgeRemoval() = default;

std::vector<Event> UniformRandomEdgeRemoval::apply(const SubGraph::Ptr& subGraph)
{
    if(!subGraph)
        throw std::invalid_argument("tessal::percolation::strategies::UniformRandomEdgeRemoval::apply: "
                                    "no sub-graph given");
    std::vector<Event> events;
    const EdgeIterator::Ptr enabled = subGraph->getEdgeIterator();
    while(enabled->next())
    {
        // Written as a negation so that a probability that is not a number removes everything.
        if(!(mGenerator.getUniformPositiveNumber() < mProbability))
        {
            const Edge::Ptr& edge = enabled->current();
            subGraph->disable(edge);
            events.emplace_back(Event::EDGE_REMOVED, edge);
        }
    }
    return events;
}

} // namespace strategies
} // namespace percolation
} // namespace tessal
