// The Boost backend's sub-graph view.
#include <tessal/boost_graph/DirectedSubGraph.hpp>

namespace tessal {
namespace boost_graph {

DirectedSubGraph::DirectedSubGraph(const std::shared_ptr<DirectedGraph>& graph)
    : SubGraph(graph)
{}

DirectedSubGraph::~DirectedSubGraph() = default;

} // namespace boost_graph
} // namespace tessal
