// The SNAP backend's sub-graph view.
#include <tessal/snap/DirectedSubGraph.hpp>

#include <typeinfo>

namespace tessal {
namespace snap {

DirectedSubGraph::DirectedSubGraph(const std::shared_ptr<DirectedGraph>& graph)
    : SubGraph(graph)
{}

DirectedSubGraph::~DirectedSubGraph() = default;

bool DirectedSubGraph::readsOwnState() const
{
    return typeid(*this) == typeid(DirectedSubGraph);
}

} // namespace snap
} // namespace tessal
