// The SNAP backend's sub-graph view.
#ifndef TESSAL_SNAP_DIRECTED_SUB_GRAPH_HPP
#define TESSAL_SNAP_DIRECTED_SUB_GRAPH_HPP

#include <tessal/SubGraph.hpp>
#include <tessal/snap/DirectedGraph.hpp>

namespace tessal {
namespace snap {

/// A view of a `snap::DirectedGraph` that keeps the `SubGraph` sets of disabled ids: it starts
/// with everything enabled, and elements added to the graph later are enabled too. Disabling a
/// vertex leaves its edges as they are.
class DirectedSubGraph : public SubGraph
{
public:
    typedef std::shared_ptr<DirectedSubGraph> Ptr;

    /// A view of `graph` with everything enabled.
    explicit DirectedSubGraph(const std::shared_ptr<DirectedGraph>& graph);
    ~DirectedSubGraph() override;
};

} // namespace snap
} // namespace tessal

#endif
