// The LEMON backend's sub-graph view: enabled flags in LEMON bool maps on the graph's ListDigraph.
#ifndef TESSAL_LEMON_DIRECTED_SUB_GRAPH_HPP
#define TESSAL_LEMON_DIRECTED_SUB_GRAPH_HPP

#include <tessal/SubGraphImpl.hpp>
#include <tessal/lemon/DirectedGraph.hpp>

#include <lemon/adaptors.h>

namespace tessal {
namespace lemon {

typedef ::lemon::SubDigraph<::lemon::ListDigraph, ::lemon::ListDigraph::NodeMap<bool>,
                            ::lemon::ListDigraph::ArcMap<bool>>
    ListSubDigraph;

/// A view of a `lemon::DirectedGraph` whose enabled flags are a node map and an arc map of `bool`
/// on the graph's `::lemon::ListDigraph` (with LEMON's `SubDigraph` over them). The maps follow
/// the LEMON graph, so a vertex or edge added to the graph after the view was made starts
/// disabled. Disabling a vertex also disables its edges.
class DirectedSubGraph : public SubGraphImpl<ListSubDigraph>
{
public:
    typedef std::shared_ptr<DirectedSubGraph> Ptr;

    /// A view of `graph` with everything disabled.
    explicit DirectedSubGraph(const std::shared_ptr<DirectedGraph>& graph);
    ~DirectedSubGraph() override;

    /// \throws std::runtime_error when the graph does not hold the vertex
    void enable(const Vertex::Ptr& vertex) override;
    /// Disables the vertex and then every edge of it (in-edges, then out-edges).
    /// \throws std::runtime_error when the graph does not hold the vertex
    void disable(const Vertex::Ptr& vertex) override;
    /// \throws std::runtime_error when the graph does not hold the edge
    void enable(const Edge::Ptr& edge) override;
    /// \throws std::runtime_error when the graph does not hold the edge
    void disable(const Edge::Ptr& edge) override;
    /// \throws std::runtime_error when the graph does not hold the vertex
    bool enabled(const Vertex::Ptr& vertex) const override;
    /// \throws std::runtime_error when the graph does not hold the edge
    bool enabled(const Edge::Ptr& edge) const override;

private:
    std::shared_ptr<DirectedGraph> mpTypedGraph;
    ::lemon::ListDigraph::NodeMap<bool> mNodeFilter;
    ::lemon::ListDigraph::ArcMap<bool> mArcFilter;
};

} // namespace lemon
} // namespace tessal

#endif
