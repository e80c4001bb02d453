// The interface of a layout: computes a position for every vertex of a graph shown in a view.
#ifndef TESSAL_GUI_GRAPH_LAYOUT_HPP
#define TESSAL_GUI_GRAPH_LAYOUT_HPP

#include <tessal/BaseGraph.hpp>
#include <tessal/gui/GraphWidget.hpp>

#include <memory>
#include <set>
#include <string>

class QGraphicsScene;

namespace tessal {
namespace gui {

/// A layout answers to one or more layout names (`getSupportedLayouts`). The view reaches it only
/// through the layout registry (`GraphLayoutManager::getCoordinates`), which first lets it lay a
/// graph out (`update`) and then asks for the positions (`getCoordinates`). A layout keeps its
/// state from one request to the next. GUI thread only.
class GraphLayout
{
public:
    typedef std::shared_ptr<GraphLayout> Ptr;

    virtual ~GraphLayout();

    /// The qualified class name.
    virtual std::string getClassName() const = 0;
    /// The positions computed by the last `update`, by vertex.
    virtual GraphWidget::VertexItemCoordinateCache getCoordinates(const BaseGraph::Ptr& graph) const = 0;
    /// Lays `graph` out under the layout name `layoutName`; `items` are the view's vertex items
    /// and `scene` its scene, for layouts that place the items themselves.
    virtual void update(const BaseGraph::Ptr& graph, const std::string& layoutName, GraphWidget::VertexItemMap& items,
                        QGraphicsScene* scene) = 0;
    /// The layout names this object answers to.
    virtual std::set<std::string> getSupportedLayouts() const = 0;
};

} // namespace gui
} // namespace tessal

#endif
