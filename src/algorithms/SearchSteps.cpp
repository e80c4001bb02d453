// The checks and the choice of the start vertex that both searches make.
#include <tessal/algorithms/SearchSteps.hpp>

#include <stdexcept>
#include <string>

namespace tessal {
namespace algorithms {
namespace detail {

// The order of the tests matters: the graph pointer must be known to be set before `empty()` is
// called through it. When several things are missing, only the first is reported.
void SearchSteps::checkReady(const BaseGraph::Ptr& graph, const Visitor* visitor, const char* operation)
{
    if(!graph)
        throw std::invalid_argument(std::string(operation) + ": search failed since no graph is given");
    if(!visitor)
        throw std::invalid_argument(std::string(operation) + ": search failed since no visitor is given");
    if(graph->empty())
        throw std::invalid_argument(std::string(operation) + ": search failed since graph is empty");
}

Vertex::Ptr SearchSteps::chooseStart(const BaseGraph& graph, const Vertex::Ptr& start, const char* operation)
{
    // A given start is returned as it is, without a look at whether `graph` holds it.
    if(start)
        return start;
    const VertexIterator::Ptr vertices = graph.getVertexIterator();
    // `next()` has to succeed before `current()` is read, since it moves the iterator onto the
    // first vertex.
    if(!vertices->next())
        throw std::invalid_argument(std::string(operation) + ": search failed since graph is empty");
    return vertices->current();
}

} // namespace detail
} // namespace algorithms
} // namespace tessal
