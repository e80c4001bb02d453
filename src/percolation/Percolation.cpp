// The percolation view and its reset.
#include <tessal/percolation/Percolation.hpp>

#include <stdexcept>
#include <utility>

namespace tessal {
namespace percolation {

namespace {

// Holds one view for its whole life and hands it to every strategy, so each run starts from what
// earlier ones left enabled.
BaseGraph::Ptr checked(BaseGraph::Ptr graph)
{
    if(!graph)
        throw std::invalid_argument("tessal::percolation::Percolation: no graph given");
    return graph;
}

} // namespace

// The member, declared before the view, is passed on because the parameter has already been moved
// from.
Percolation::Percolation(BaseGraph::Ptr graph)
    : mpGraph(checked(std::move(graph)))
    , mpSubGraph(BaseGraph::getSubGraph(mpGraph))
{}

Percolation::~Percolation() = default;

void Percolation::reset()
{
    mpSubGraph->enableAllVertices();
    mpSubGraph->enableAllEdges();
}

std::vector<Event> Percolation::apply(const Strategy::Ptr& strategy)
{
    if(!strategy)
        throw std::invalid_argument("tessal::percolation::Percolation::apply: no strategy given");
    return strategy->apply(mpSubGraph);
}

} // namespace percolation
} // namespace tessal
