// The Graphviz layouts: positions from one of graphviz's layout engines, through io::GVGraph.
#ifndef TESSAL_GUI_LAYOUTS_GV_LAYOUT_HPP
#define TESSAL_GUI_LAYOUTS_GV_LAYOUT_HPP

#include <tessal/gui/GraphLayout.hpp>

#include <memory>
#include <set>
#include <string>

namespace tessal {
namespace io {
class GVGraph;
}

namespace gui {
namespace layouts {

/// Lays a graph out with the graphviz engine named by the layout name: `update` mirrors the graph
/// in a new graphviz graph and runs the engine on it, `getCoordinates` reports each vertex's node
/// centre in pixels, y downwards. An empty name runs `io::GVGraph::defaultLayoutEngine` of the
/// graph's size: "dot" within the dot limits, "sfdp" above them. Answers to the engine names of
/// `io::GVGraph::msSupportedLayouts`. Holds one graphviz graph at a time. GUI thread only.
///
/// A graph within the dot limits is laid out with the bridge's attributes as they are. Above
/// them every engine lays it out for the view alone, quickly: without the edge routes
/// ("splines" false) and edge labels that the view does not draw from, with its connected
/// components packed in rows and columns ("packmode" array), and above
/// `OverlapRemovalVertexLimit` vertices keeping overlapping nodes ("overlap" true).
class GVLayout : public GraphLayout
{
public:
    typedef std::shared_ptr<GVLayout> Ptr;

    /// Holds an empty graphviz graph "default-basegraph" over a new graph of the LEMON backend.
    GVLayout();
    ~GVLayout() override;

    GVLayout(const GVLayout&) = delete;
    GVLayout& operator=(const GVLayout&) = delete;

    /// "tessal::gui::layouts::GVLayout".
    std::string getClassName() const override;
    /// The vertex of each node of the last laid-out graphviz graph with the node's centre (a later
    /// node of the same vertex wins; all at 0 while it is not laid out); empty when the last
    /// `initialize` failed. `graph` is not read.
    GraphWidget::VertexItemCoordinateCache getCoordinates(const BaseGraph::Ptr& graph) const override;
    /// `initialize(graph)`, then runs the engine `layoutName` (the default engine of the graph's
    /// size when it is empty) on the new graphviz graph. `items` and `scene` are not used.
    /// O(graphviz's engine).
    /// \throws std::invalid_argument when `graph` is null; what `io::GVGraph` throws (an engine
    ///         graphviz does not have, among others)
    void update(const BaseGraph::Ptr& graph, const std::string& layoutName, GraphWidget::VertexItemMap& items,
                QGraphicsScene* scene) override;
    /// The engine names "circo", "dot", "fdp", "neato", "nop", "nop1", "nop2", "osage",
    /// "patchwork", "sfdp", "twopi".
    std::set<std::string> getSupportedLayouts() const override;

    /// Releases the graphviz graph and mirrors `graph` in a new one named "graph_<graph id>",
    /// filled with all vertices and edges (`io::GVGraph::initializeFromBaseGraph`).
    /// \throws std::invalid_argument when `graph` is null; what `io::GVGraph` throws; the layout
    ///         then holds no graphviz graph
    void initialize(const BaseGraph::Ptr& graph);

    /// The graphviz graph of the last `update` (null after a failed `initialize`).
    const io::GVGraph* getGVGraph() const { return mpGVGraph.get(); }

    /// Above the dot limits, the largest graph whose nodes are moved apart where they overlap;
    /// overlap removal takes 1.7 s at 3000 vertices and grows faster than the layout.
    static constexpr size_t OverlapRemovalVertexLimit = 3000;

private:
    /// For a graph above the dot limits: no edge routes, no edge labels, components packed in
    /// rows and columns, and above `OverlapRemovalVertexLimit` vertices no overlap removal.
    void useQuickSettings(const BaseGraph& graph);

    std::unique_ptr<io::GVGraph> mpGVGraph;
    std::string mDefaultLayout;
};

} // namespace layouts
} // namespace gui
} // namespace tessal

#endif
