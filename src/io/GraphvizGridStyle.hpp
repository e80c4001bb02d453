// A Graphviz style that pins every vertex at a grid position given by two index functions.
#ifndef TESSAL_IO_GRAPHVIZ_GRID_STYLE_HPP
#define TESSAL_IO_GRAPHVIZ_GRID_STYLE_HPP

#include <tessal/io/GraphvizStyle.hpp>

#include <cstddef>
#include <functional>

namespace tessal {
namespace io {

class GraphvizGridStyle : public GraphvizStyle
{
public:
    typedef std::function<size_t(const Vertex::Ptr&)> IndexFunction;

    /// A grid whose row and column of a vertex come from the two functions; the two leading sizes
    /// have no effect.
    GraphvizGridStyle(size_t, size_t, IndexFunction rowIndex, IndexFunction columnIndex);
    ~GraphvizGridStyle() override;

    /// Does nothing.
    void apply(const Edge::Ptr& edge, GVGraph* graph, const BaseGraph::Ptr& baseGraph) const override;
    /// Sets the node's "pos" to "<column>,-<row>" and "pin" to "true" (row function called first).
    /// \throws std::bad_function_call for an empty index function; std::invalid_argument when the
    ///         vertex has no graphviz node
    void apply(const Vertex::Ptr& vertex, GVGraph* graph, const BaseGraph::Ptr& baseGraph) const override;

private:
    double mRowScale;
    double mColumnScale;
    IndexFunction mRowIndex;
    IndexFunction mColumnIndex;
};

} // namespace io
} // namespace tessal

#endif
