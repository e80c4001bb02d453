// The Boost backend's sub-graph view.
#ifndef TESSAL_BOOST_GRAPH_DIRECTED_SUB_GRAPH_HPP
#define TESSAL_BOOST_GRAPH_DIRECTED_SUB_GRAPH_HPP

#include <tessal/SubGraph.hpp>
#include <tessal/boost_graph/DirectedGraph.hpp>

namespace tessal {
namespace boost_graph {

/// A view of a `boost_graph::DirectedGraph` that behaves exactly as `SubGraph`: the view keeps the
/// disabled elements' ids, so elements added to the graph later start enabled, and disabling a
/// vertex leaves its edges as they are.
class DirectedSubGraph : public SubGraph
{
public:
    typedef std::shared_ptr<DirectedSubGraph> Ptr;

    /// A view of `graph` with everything enabled.
    explicit DirectedSubGraph(const std::shared_ptr<DirectedGraph>& graph);
    ~DirectedSubGraph() override;
};

} // namespace boost_graph
} // namespace tessal

#endif
