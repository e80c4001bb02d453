// Uniform random removal of vertices.
#include <tessal/percolation/UniformRandomVertexRemoval.hpp>

#include <stdexcept>

namespace tessal {
namespace percolation {
namespace strategies {

UniformRandomVertexRemoval::UniformRandomVertexRemoval(double probability, unsigned int seed)
    : mProbability(probability)
    , mGenerator(seed)
{}

UniformRandomVertexRemoval::~UniformRandomVertexRemoval() = default;

std::vector<Event> UniformRandomVertexRemoval::apply(const SubGraph::Ptr& subGraph)
{
    if(!subGraph)
        throw std::invalid_argument("tessal::percolation::strategies::UniformRandomVertexRemoval::apply: "
                                    "no sub-graph given");
    std::vector<Event> events;
    const VertexIterator::Ptr enabled = subGraph->getVertexIterator();
    while(enabled->next())
    {
        // Written as a negation so that a probability that is not a number removes everything.
        if(!(mGenerator.getUniformPositiveNumber() < mProbability))
        {
            const Vertex::Ptr& vertex = enabled->current();
            subGraph->disable(vertex);
            events.emplace_back(Event::VERTEX_REMOVED, vertex);
        }
    }
    return events;
}

} // namespace strategies
} // namespace percolation
} // namespace tessal
