// The SNAP backend's sub-graph view.
#include <tessal/snap/DirectedSubGraph.hpp>

namespace tessal {
namespace snap {

DirectedSubGraph::DirectedSubGraph(const std::shared_ptr<DirectedGraph>& graph)
    : SubGraph(graph)
{}

DirectedSubGraph::~DirectedSubGraph() = default;

} // namespace snap
} // namespace tessal
