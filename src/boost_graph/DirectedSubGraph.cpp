// The Boost backend's sub-graph view.
#include <tessal/boost_graph/DirectedSubGraph.hpp>

#include <typeinfo>

namespace tessal {
namespace boost_graph {

DirectedSubGraph::DirectedSubGraph(const std::shared_ptr<DirectedGraph>& graph)
    : SubGraph(graph)
{}

DirectedSubGraph::~DirectedSubGraph() = default;

bool DirectedSubGraph::readsOwnState() const
{
    return typeid(*this) == typeid(DirectedSubGraph);
}

} // namespace boost_graph
} // namespace tessal
