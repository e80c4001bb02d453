// What the graph widget tests share: a widget that fills its scene through the item type
// registries (as the base graph view does), a vertex item kind of fixed size, and small graphs.
#ifndef TESSAL_TESTS_GUI_GRAPH_VIEW_FIXTURE_HPP
#define TESSAL_TESTS_GUI_GRAPH_VIEW_FIXTURE_HPP

#include <tessal/BaseGraph.hpp>
#include <tessal/Edge.hpp>
#include <tessal/gui/EdgeItemBase.hpp>
#include <tessal/gui/EdgeItemTypeManager.hpp>
#include <tessal/gui/GraphWidget.hpp>
#include <tessal/gui/VertexItemBase.hpp>
#include <tessal/gui/VertexItemTypeManager.hpp>

#include "support/QtPrinting.hpp"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPen>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tessal {
namespace test {

/// A graph widget whose scene holds one item per vertex, then one per edge, made by the item type
/// registries (as the base graph view does) or, when set, by clones of the given prototypes; it
/// lets the tests read its maps. `populateHook` runs at the start of each population.
class RegistryGraphView : public gui::GraphWidget
{
public:
    using gui::GraphWidget::GraphWidget;
    using gui::GraphWidget::viewportMargins;

    void populateCanvas() override
    {
        if(populateHook)
            populateHook();
        VertexIterator::Ptr vertices = graph()->getVertexIterator();
        while(vertices->next())
            scene()->addItem(vertexKind ? vertexKind->createNewItem(this, vertices->current(), nullptr)
                                        : gui::VertexItemTypeManager::getInstance()->createItem(
                                              this, vertices->current(), nullptr));
        EdgeIterator::Ptr edges = graph()->getEdgeIterator();
        while(edges->next())
            scene()->addItem(edgeKind ? edgeKind->createNewItem(this, edges->current(), nullptr)
                                      : gui::EdgeItemTypeManager::getInstance()->createItem(
                                            this, edges->current(), nullptr));
    }

    const VertexItemMap& vertexItems() const { return mVertexItemMap; }
    const EdgeItemMap& edgeItems() const { return mEdgeItemMap; }
    const VertexItemCoordinateCache& coordinateCache() const { return mVertexItemCoordinateCache; }
    gui::VertexItemBase* itemOf(const Vertex::Ptr& vertex) const { return mVertexItemMap.at(vertex); }
    gui::EdgeItemBase* itemOf(const Edge::Ptr& edge) const { return mEdgeItemMap.at(edge); }

    std::function<void()> populateHook;
    /// Prototypes of the item kinds to use instead of the registries' (not owned).
    const gui::VertexItemBase* vertexKind = nullptr;
    const gui::EdgeItemBase* edgeKind = nullptr;
};

/// A vertex item kind that is a plain box of the given size with no pen, so that its bounding
/// rectangle is exactly (0, 0, width, height) around its position. Movable unless told otherwise.
class BoxVertexItem : public gui::VertexItemBase
{
public:
    BoxVertexItem(gui::GraphWidget* widget, const Vertex::Ptr& vertex, QSizeF size = QSizeF(20, 10),
                  QGraphicsItem* parent = nullptr)
        : gui::VertexItemBase(widget, vertex, parent)
        , mSize(size)
    {
        auto* box = new QGraphicsRectItem(QRectF(QPointF(0, 0), size), this);
        box->setPen(Qt::NoPen);
        setFlag(QGraphicsItem::ItemIsMovable);
    }

    /// A prototype for the item registry.
    BoxVertexItem() = default;

    gui::VertexItemBase* createNewItem(gui::GraphWidget* widget, const Vertex::Ptr& vertex,
                                       QGraphicsItem* parent) const override
    {
        return new BoxVertexItem(widget, vertex, mSize, parent);
    }

private:
    QSizeF mSize{20, 10};
};

/// An edge item kind that only keeps its points (the base kind draws nothing).
class PointsEdgeItem : public gui::EdgeItemBase
{
public:
    using gui::EdgeItemBase::EdgeItemBase;
    QRectF boundingRect() const override { return childrenBoundingRect(); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
    gui::EdgeItemBase* createNewItem(gui::GraphWidget* widget, const Edge::Ptr& edge,
                                     QGraphicsItem* parent) const override
    {
        return new PointsEdgeItem(widget, edge, parent);
    }
    void adjustEdgePositioning() override { ++adjustments; }
    int adjustments = 0;
};

/// The items of one kind in a scene.
template <typename Item>
std::vector<Item*> itemsOfKind(const QGraphicsScene* scene)
{
    std::vector<Item*> found;
    for(QGraphicsItem* item : scene->items())
        if(auto* kind = dynamic_cast<Item*>(item))
            found.push_back(kind);
    return found;
}

/// A graph of the LEMON backend with vertices of the labels and edges between them by label.
struct SmallGraph
{
    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    std::map<std::string, Vertex::Ptr> vertex;
    std::map<std::string, Edge::Ptr> edge;

    SmallGraph(const std::vector<std::string>& labels,
               const std::vector<std::pair<std::string, std::string>>& links = {})
    {
        for(const std::string& label : labels)
        {
            vertex[label] = std::make_shared<Vertex>(label);
            graph->addVertex(vertex[label]);
        }
        for(const auto& link : links)
        {
            const std::string label = link.first + "->" + link.second;
            edge[label] = std::make_shared<Edge>(vertex.at(link.first), vertex.at(link.second), label);
            graph->addEdge(edge[label]);
        }
    }
};

} // namespace test
} // namespace tessal

#endif
