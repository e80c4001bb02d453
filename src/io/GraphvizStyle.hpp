// The interface of decorations that the Graphviz writer applies to the graphviz nodes and edges.
#ifndef TESSAL_IO_GRAPHVIZ_STYLE_HPP
#define TESSAL_IO_GRAPHVIZ_STYLE_HPP

#include <tessal/BaseGraph.hpp>

#include <memory>

namespace tessal {
namespace io {

class GVGraph;

/// A style works only through the bridge it is handed (typically `GVGraph::setAttribute`).
class GraphvizStyle
{
public:
    typedef std::shared_ptr<GraphvizStyle> Ptr;

    virtual ~GraphvizStyle() = default;

    /// Decorates the graphviz edge of `edge`, just added to `graph`, the bridge of `baseGraph`.
    /// \throws what the style or the bridge throws
    virtual void apply(const Edge::Ptr& edge, GVGraph* graph, const BaseGraph::Ptr& baseGraph) const = 0;
    /// Decorates the graphviz node of `vertex`, just added to `graph`, the bridge of `baseGraph`.
    /// \throws what the style or the bridge throws
    virtual void apply(const Vertex::Ptr& vertex, GVGraph* graph, const BaseGraph::Ptr& baseGraph) const = 0;
};

} // namespace io
} // namespace tessal

#endif
