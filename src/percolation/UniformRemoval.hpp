// The removal that both uniform random strategies make: each enabled element kept with one
// probability, the others disabled and reported.
#ifndef TESSAL_PERCOLATION_UNIFORM_REMOVAL_HPP
#define TESSAL_PERCOLATION_UNIFORM_REMOVAL_HPP

#include <tessal/SubGraph.hpp>
#include <tessal/percolation/Event.hpp>
#include <tessal/percolation/RandomNumberGenerator.hpp>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace tessal {
namespace percolation {
namespace strategies {
namespace detail {

/// Walks the enabled elements of `subGraph` (its vertices for `Element` = `Vertex`, its edges for
/// `Edge`) in its iterator's order, draws one number r from `generator` for each and disables the
/// element unless r < `probability`, reporting it as `Event::VERTEX_REMOVED` or
/// `Event::EDGE_REMOVED`. Returns the events in the order of the removals.
/// \throws std::invalid_argument "<operation>: no sub-graph given" for an empty pointer
/// \throws what the view's iterator and `disable` throw
template <typename Element>
std::vector<Event> removeUniformly(const SubGraph::Ptr& subGraph, double probability,
                                   const RandomNumberGenerator& generator, const char* operation)
{
    static_assert(std::is_same<Element, Vertex>::value || std::is_same<Element, Edge>::value,
                  "the strategies remove vertices or edges");
    if(!subGraph)
        throw std::invalid_argument(std::string(operation) + ": no sub-graph given");
    constexpr bool vertices = std::is_same<Element, Vertex>::value;
    constexpr Event::Type removed = vertices ? Event::VERTEX_REMOVED : Event::EDGE_REMOVED;
    std::vector<Event> events;
    const auto enabled = [&subGraph] {
        if constexpr(vertices)
            return subGraph->getVertexIterator();
        else
            return subGraph->getEdgeIterator();
    }();
    while(enabled->next())
    {
        // Written as a negation so that a probability that is not a number removes everything.
        if(!(generator.getUniformPositiveNumber() < probability))
        {
            const typename Element::Ptr& element = enabled->current();
            subGraph->disable(element);
            events.emplace_back(removed, element);
        }
    }
    return events;
}

} // namespace detail
} // namespace strategies
} // namespace percolation
} // namespace tessal

#endif
