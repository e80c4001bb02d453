// The grid style: "pos" and "pin" of each vertex's graphviz node.
#include <tessal/io/GraphvizGridStyle.hpp>

#include <tessal/io/GVGraph.hpp>

#include <string>
#include <utility>

namespace tessal {
namespace io {

GraphvizGridStyle::GraphvizGridStyle(size_t, size_t, IndexFunction rowIndex, IndexFunction columnIndex)
    : mRowScale(1.0), mColumnScale(1.0), mRowIndex(std::move(rowIndex)), mColumnIndex(std::move(columnIndex))
{}

GraphvizGridStyle::~GraphvizGridStyle() = default;

// Edges get no attributes, since the grid fixes vertex positions alone.
void GraphvizGridStyle::apply(const Edge::Ptr&, GVGraph*, const BaseGraph::Ptr&) const {}

void GraphvizGridStyle::apply(const Vertex::Ptr& vertex, GVGraph* graph, const BaseGraph::Ptr&) const
{
    // The scaled index is cut to a whole number, not rounded.
    size_t row = static_cast<size_t>(static_cast<double>(mRowIndex(vertex)) * mRowScale);
    size_t column = static_cast<size_t>(static_cast<double>(mColumnIndex(vertex)) * mColumnScale);
    // Graphviz's y axis points up, so the row is negated to make rows run downwards: row 2, column
    // 3 gives "3,-2".
    graph->setAttribute(vertex, "pos", std::to_string(column) + ",-" + std::to_string(row));
    // Pinning keeps layout engines that honour it, such as neato, from moving the node.
    graph->setAttribute(vertex, "pin", "true");
}

} // namespace io
} // namespace tessal
