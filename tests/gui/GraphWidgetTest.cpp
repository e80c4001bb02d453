// The graph widget: rebuilding the scene, the item maps and the coordinate cache, edge points at
// the items' borders, visibility by id, status texts, and failures kept inside the slots.
#include <tessal/gui/EdgeItemSimple.hpp>
#include <tessal/gui/GraphWidget.hpp>
#include <tessal/gui/VertexItemSimple.hpp>

#include "GraphViewFixture.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>
#include <vardek/logging/Logger.hpp>

#include <QCoreApplication>
#include <QGraphicsPathItem>
#include <QSignalSpy>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace tessal {
namespace gui {
namespace {

using test::BoxVertexItem;
using test::itemsOfKind;
using test::PointsEdgeItem;
using test::RegistryGraphView;
using test::SmallGraph;
using vardek::logging::Priority;
using vardek::logging::ScopedCapture;

/// The (text, timeout) pairs of a spy on `currentStatus`.
std::vector<std::pair<QString, int>> statuses(const QSignalSpy& spy)
{
    // Each recorded emission is a list of QVariants in the order of the signal's parameters: the
    // text first, then the timeout in milliseconds.
    std::vector<std::pair<QString, int>> result;
    for(const QList<QVariant>& arguments : spy)
        result.emplace_back(arguments.at(0).toString(), arguments.at(1).toInt());
    return result;
}

TEST(GraphWidgetTest, BaseWidgetCannotPopulateAndItsSlotsReportThatInsteadOfThrowing)
{
    SmallGraph g({"a"});
    GraphWidget widget(g.graph);
    EXPECT_EQ(widget.getClassName(), QStringLiteral("tessal::gui::GraphWidget"));
    EXPECT_EQ(widget.graph(), g.graph);
    const std::string notImplemented = "tessal::gui::GraphWidget::populateCanvas: not implemented";
    // Called directly, both methods let the exception out, and update() adds no prefix of its own
    // to the text. Only the slots below catch it.
    EXPECT_EQ(test::thrownText<std::runtime_error>([&] { widget.populateCanvas(); }), notImplemented);
    EXPECT_EQ(test::thrownText<std::runtime_error>([&] { widget.update(); }), notImplemented);

    QSignalSpy status(&widget, &GraphWidget::currentStatus);
    ScopedCapture capture;
    widget.updateVisualization();
    widget.refresh();
    // Each slot puts its own name before the exception's text, then sends the same string both to
    // the error log and to the status signal, so two calls give exactly two of each.
    const std::string reported = "tessal::gui::GraphWidget::updateVisualization: " + notImplemented;
    const std::string refreshed = "tessal::gui::GraphWidget::refresh: " + notImplemented;
    EXPECT_EQ(capture.texts(Priority::Error), (std::vector<std::string>{reported, refreshed}));
    ASSERT_EQ(status.size(), 2);
    EXPECT_EQ(statuses(status)[0], std::make_pair(QString::fromStdString(reported), 5000));
    EXPECT_EQ(statuses(status)[1].first, QString::fromStdString(refreshed));
}

TEST(GraphWidgetTest, UpdateTwiceLeavesTwoItemsPerElementAndTheMapsNameTheNewer)
{
    SmallGraph g({"a", "b"}, {{"a", "b"}});
    RegistryGraphView view(g.graph);
    view.update();
    const VertexItemBase* firstA = view.itemOf(g.vertex["a"]);
    const EdgeItemBase* firstEdge = view.itemOf(g.edge["a->b"]);
    view.update();
    // update() adds a full set of items without removing the old one: 2 vertices x 2 calls = 4
    // vertex items, and 1 edge x 2 = 2 edge items. The maps have one entry per element, so they
    // stay at 2 and 1 and point to the later items.
    EXPECT_EQ(itemsOfKind<VertexItemBase>(view.scene()).size(), 4u);
    EXPECT_EQ(itemsOfKind<EdgeItemBase>(view.scene()).size(), 2u);
    EXPECT_EQ(view.vertexItems().size(), 2u);
    EXPECT_EQ(view.edgeItems().size(), 1u);
    EXPECT_NE(view.itemOf(g.vertex["a"]), firstA);
    EXPECT_NE(view.itemOf(g.edge["a->b"]), firstEdge);

    // refresh(false), refresh(true) and refresh() all populate once more without clearing.
    ScopedCapture capture;
    view.refresh(false);
    view.refresh(true);
    view.refresh();
    // Four vertex items were there, and three refreshes add two each: 4 + 3 x 2 = 10. The argument
    // makes no difference to the count or to the logged line.
    EXPECT_EQ(itemsOfKind<VertexItemBase>(view.scene()).size(), 10u);
    int refreshLines = 0;
    for(const std::string& text : capture.texts(Priority::Debug))
        refreshLines += text == "Refresh widget: tessal::gui::GraphWidget keep all data" ? 1 : 0;
    EXPECT_EQ(refreshLines, 3);

    // Unlike update() and refresh(), this clears the scene before it populates, so the ten vertex
    // items shrink to one per vertex.
    view.updateVisualization();
    EXPECT_EQ(itemsOfKind<VertexItemBase>(view.scene()).size(), 2u);
    EXPECT_EQ(itemsOfKind<EdgeItemBase>(view.scene()).size(), 1u);
    for(const auto& entry : view.vertexItems())
        EXPECT_EQ(entry.second->getVertex(), entry.first);
}

TEST(GraphWidgetTest, ApplyLayoutWithoutCoordinatesStillPopulates)
{
    SmallGraph g({"a", "b"});
    RegistryGraphView view(g.graph);
    ScopedCapture capture;
    // The view has not been populated before this call, so the two items found below can only come
    // from applyLayout itself. An empty map gives a warning and an empty result, not an early
    // return.
    EXPECT_TRUE(view.applyLayout({}).empty());
    EXPECT_EQ(capture.texts(Priority::Warning),
              std::vector<std::string>{"cannot apply layout: no item coordinates provided"});
    EXPECT_EQ(view.vertexItems().size(), 2u);
}

TEST(GraphWidgetTest, ApplyLayoutDropsVerticesWithoutItemAndAddsNoEntryForThem)
{
    SmallGraph g({"a", "b"});
    RegistryGraphView view(g.graph);
    // This vertex never joins the graph, so populating makes no item for it and its coordinates
    // have nowhere to go.
    auto stranger = std::make_shared<Vertex>("stranger");
    ScopedCapture capture;
    const GraphWidget::VertexItemCoordinateCache result =
        view.applyLayout({{g.vertex["a"], QPointF(40, 30)}, {stranger, QPointF(1, 2)}});
    // The result holds only what was really placed. The log still speaks of 2 entries, because it
    // counts the map as it was passed in, before the stranger is dropped.
    EXPECT_EQ(result, (GraphWidget::VertexItemCoordinateCache{{g.vertex["a"], QPointF(40, 30)}}));
    EXPECT_EQ(view.itemOf(g.vertex["a"])->pos(), QPointF(40, 30));
    EXPECT_EQ(view.vertexItems().size(), 2u);
    // Looking the stranger up must not insert it: operator[] on a map would leave an entry with a
    // null item behind, which later loops over the map would dereference.
    EXPECT_EQ(view.vertexItems().count(stranger), 0u);
    EXPECT_TRUE(capture.contains(Priority::Info, "restoring coordinates of 2 entries from cache"));
    EXPECT_TRUE(capture.contains(Priority::Debug, "deleting invalid entry 'stranger' from cache"));
}

TEST(GraphWidgetTest, CoordinatesAreKeptAcrossARebuild)
{
    SmallGraph g({"a", "b", "c"}, {{"a", "b"}, {"b", "c"}});
    RegistryGraphView view(g.graph);
    view.updateVisualization();
    // No call stores these positions by hand. Moving a movable item is enough for the rebuild to
    // find its place again.
    view.itemOf(g.vertex["a"])->setPos(10, 20);
    view.itemOf(g.vertex["b"])->setPos(200, 80);
    view.itemOf(g.vertex["c"])->setPos(-40, 300);
    const VertexItemBase* oldA = view.itemOf(g.vertex["a"]);

    view.updateVisualization();
    // A different pointer proves that the item was really made anew, so the position checked next
    // was restored and did not simply survive with the old item.
    EXPECT_NE(view.itemOf(g.vertex["a"]), oldA);
    EXPECT_EQ(view.itemOf(g.vertex["a"])->pos(), QPointF(10, 20));
    EXPECT_EQ(view.itemOf(g.vertex["b"])->pos(), QPointF(200, 80));
    EXPECT_EQ(view.itemOf(g.vertex["c"])->pos(), QPointF(-40, 300));
    EXPECT_EQ(view.getCurrentLayout(), view.coordinateCache());
    // The rebuilt edges are drawn between their placed ends.
    const auto* ab = static_cast<EdgeItemSimple*>(view.itemOf(g.edge["a->b"]));
    ASSERT_EQ(ab->getPoints().size(), 2);
    // The ends lie on the items' borders, where rounding or the pen's width may put a point just
    // outside the rectangle. One unit on each side allows for that.
    EXPECT_TRUE(view.itemOf(g.vertex["a"])->sceneBoundingRect().adjusted(-1, -1, 1, 1).contains(ab->getPoints()[0]));
    EXPECT_TRUE(view.itemOf(g.vertex["b"])->sceneBoundingRect().adjusted(-1, -1, 1, 1).contains(ab->getPoints()[1]));

    // A vertex that leaves the graph keeps its cache entry, which the next rebuild passes over.
    g.graph->removeVertex(g.vertex["c"]);
    ScopedCapture capture;
    view.updateVisualization();
    EXPECT_EQ(view.vertexItems().size(), 2u);
    EXPECT_EQ(view.coordinateCache().count(g.vertex["c"]), 1u);
    EXPECT_TRUE(capture.contains(Priority::Debug, "deleting invalid entry 'c' from cache"));
}

TEST(GraphWidgetTest, MovingAVertexItemRedrawsItsEdgesAndOnlyAMovableOneIsCached)
{
    SmallGraph g({"a", "b", "c"}, {{"a", "b"}, {"c", "a"}, {"b", "c"}});
    BoxVertexItem box;
    PointsEdgeItem points;
    // The view keeps plain pointers to box and points, so it is declared after them: locals are
    // destroyed in reverse order, and the view goes first.
    RegistryGraphView view(g.graph);
    view.vertexKind = &box;
    view.edgeKind = &points;
    view.updateVisualization();
    auto adjustments = [&](const std::string& edge) {
        return static_cast<PointsEdgeItem*>(view.itemOf(g.edge.at(edge)))->adjustments;
    };

    VertexItemBase* a = view.itemOf(g.vertex["a"]);
    a->setPos(100, 0);
    EXPECT_EQ(view.coordinateCache().at(g.vertex["a"]), QPointF(100, 0));
    // Only edges with an end at the moved vertex are redrawn, whether they leave it (a->b) or
    // enter it (c->a). The edge b->c does not touch a and stays at 0.
    EXPECT_EQ(adjustments("a->b"), 1);
    EXPECT_EQ(adjustments("c->a"), 1);
    EXPECT_EQ(adjustments("b->c"), 0);
    // The box at (100, 0) has its centre at (110, 5) and b's box at the origin has it at (10, 5).
    // The line leaves a's left side at x = 100 and enters b's right side at x = 20.
    EXPECT_EQ(static_cast<PointsEdgeItem*>(view.itemOf(g.edge["a->b"]))->getPoints(),
              (QVector<QPointF>{QPointF(100, 5), QPointF(20, 5)}));

    VertexItemBase* b = view.itemOf(g.vertex["b"]);
    b->setFlag(QGraphicsItem::ItemIsMovable, false);
    b->setPos(0, 300);
    // An item that is not movable has no cache entry after a move, yet its edges still follow it:
    // a->b rises from 1 to 2 and b->c from 0 to 1.
    EXPECT_EQ(view.coordinateCache().count(g.vertex["b"]), 0u);
    EXPECT_EQ(adjustments("a->b"), 2);
    EXPECT_EQ(adjustments("b->c"), 1);

    ScopedCapture capture;
    // The direct call stores the point even for an unmovable item and reports it as an error. It
    // does not move the item, which is still at (0, 300).
    view.cacheVertexItemPosition(g.vertex["b"], QPointF(7, 8));
    EXPECT_EQ(view.coordinateCache().at(g.vertex["b"]), QPointF(7, 8));
    EXPECT_EQ(capture.texts(Priority::Error), std::vector<std::string>{"unmovable item in coordinate map: 'b'"});

    // Caching the whole layout takes every item's actual position, movable or not, so it replaces
    // the (7, 8) stored above.
    view.cacheCurrentLayout();
    EXPECT_EQ(view.coordinateCache().at(g.vertex["b"]), QPointF(0, 300));
}

TEST(GraphWidgetTest, ARebuildDrawsEachEdgeOnceBetweenTheFinalPlacesOfItsEnds)
{
    // o stays at the origin, where new items stand: its item does not move in a rebuild.
    SmallGraph g({"a", "b", "c", "o", "p"}, {{"a", "b"}, {"b", "c"}, {"c", "a"}, {"a", "a"}, {"o", "b"}, {"o", "p"}});
    BoxVertexItem box;
    PointsEdgeItem points;
    RegistryGraphView view(g.graph);
    view.vertexKind = &box;
    view.edgeKind = &points;
    view.updateVisualization();
    view.itemOf(g.vertex["a"])->setPos(0, 100);
    view.itemOf(g.vertex["b"])->setPos(200, 0);
    view.itemOf(g.vertex["c"])->setPos(100, 300);
    // These two never moved, so their places are put into the cache by hand. Restoring (0, 0) to a
    // new item that already stands there is no move, and so causes no redraw by itself.
    view.cacheVertexItemPosition(g.vertex["o"], QPointF(0, 0));
    view.cacheVertexItemPosition(g.vertex["p"], QPointF(0, 0));

    // The rebuild makes new edge items, so the counters read below cover this one rebuild and
    // nothing from the moves above.
    view.updateVisualization();
    for(const auto& entry : view.edgeItems())
    {
        const auto* item = static_cast<PointsEdgeItem*>(entry.second);
        const std::string& label = entry.first->getLabel();
        if(label == "o->p")
        {
            EXPECT_EQ(item->adjustments, 0) << "neither end moved";
            continue;
        }
        // The edges at a vertex are its in-edges and then its out-edges: a loop is both.
        EXPECT_EQ(item->adjustments, label == "a->a" ? 2 : 1) << label;
        // Asking the view again after the rebuild gives the line for the final places. An edge
        // drawn too early would keep points that differ from it.
        EXPECT_EQ(item->getPoints(), view.getEdgePoints(view.itemOf(entry.first->getSourceVertex()),
                                                        view.itemOf(entry.first->getTargetVertex())))
            << label;
    }
}

/// Where the line between two boxes of 20 x 10 meets their borders.
struct EdgePointsCase
{
    const char* name;
    QPointF source;
    QPointF target;
    // When set, the source item is also the target and the target position is applied to that same
    // item, so both positions must be equal.
    bool loop;
    // Two points, the source's end first and the target's end second.
    QVector<QPointF> expected;
};

class EdgePointsTest : public ::testing::TestWithParam<EdgePointsCase>
{};

TEST_P(EdgePointsTest, LineRunsFromBorderToBorder)
{
    const EdgePointsCase& c = GetParam();
    SmallGraph g({"s", "t"});
    GraphWidget widget(g.graph);
    auto* source = new BoxVertexItem(&widget, g.vertex["s"]);
    auto* target = c.loop ? source : new BoxVertexItem(&widget, g.vertex["t"]);
    // The scene takes ownership of an added item, so the test deletes none. A loop has just one
    // item, which must not be added twice.
    widget.scene()->addItem(source);
    if(!c.loop)
        widget.scene()->addItem(target);
    source->setPos(c.source);
    target->setPos(c.target);
    // In the Diagonal case the centres are (10, 5) and (110, 105), so the line has slope 1. It
    // leaves the source's bottom, y = 10, at x = 15 and meets the target's top, y = 100, at x =
    // 105. Without a crossing the centres themselves are returned, as (10, 5) and (15, 5) in the
    // Overlapping case.
    EXPECT_EQ(widget.getEdgePoints(source, target), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, EdgePointsTest,
    ::testing::Values(
        // side by side: out through the source's right side, in through the target's left side
        EdgePointsCase{"Apart", QPointF(0, 0), QPointF(100, 0), false, {QPointF(20, 5), QPointF(100, 5)}},
        EdgePointsCase{"Backwards", QPointF(100, 0), QPointF(0, 0), false, {QPointF(100, 5), QPointF(20, 5)}},
        EdgePointsCase{"Diagonal", QPointF(0, 0), QPointF(100, 100), false, {QPointF(15, 10), QPointF(105, 100)}},
        // the target's connector inside the source's box: no crossing on either side
        EdgePointsCase{"Overlapping", QPointF(0, 0), QPointF(5, 0), false, {QPointF(10, 5), QPointF(15, 5)}},
        EdgePointsCase{"Loop", QPointF(30, 40), QPointF(30, 40), true, {QPointF(40, 45), QPointF(40, 45)}}),
    [](const ::testing::TestParamInfo<EdgePointsCase>& info) { return info.param.name; });

TEST(GraphWidgetTest, VisibilityByIdReachesOnlyItemsOfElementsWithThatId)
{
    SmallGraph g({"a", "b", "c"}, {{"a", "b"}});
    RegistryGraphView view(g.graph);
    view.updateVisualization();
    const unsigned int graphId = g.graph->getId();
    // An element's id belongs to one graph, so it is asked for with the graph's own id. The
    // visibility calls take an int, hence the cast.
    const int b = static_cast<int>(g.vertex["b"]->getId(graphId));
    const int ab = static_cast<int>(g.edge["a->b"]->getId(graphId));

    view.setVertexVisible(b, false);
    view.setEdgeVisible(ab, false);
    EXPECT_FALSE(view.itemOf(g.vertex["b"])->isVisible());
    EXPECT_TRUE(view.itemOf(g.vertex["a"])->isVisible());
    EXPECT_FALSE(view.itemOf(g.edge["a->b"])->isVisible());
    view.setVertexVisible(b, true);
    EXPECT_TRUE(view.itemOf(g.vertex["b"])->isVisible());

    // Ids the graph never gave (or that have no item) change nothing and never reach the graph.
    for(int id : {-1, 3, 1000, 1 << 30})
    {
        view.setVertexVisible(id, false);
        view.setEdgeVisible(id, false);
    }
    // Only vertex items are checked here: the item of a->b is still hidden from the step above.
    for(const auto& entry : view.vertexItems())
        EXPECT_TRUE(entry.second->isVisible());

    // The graph gives b's id to a new vertex, which has no item yet: b's old item stays as it is.
    g.graph->removeVertex(g.vertex["b"]);
    auto d = std::make_shared<Vertex>("d");
    // The reuse of the id is what the next lines depend on. If d got another id, hiding b's old id
    // would find nothing and the check would prove little.
    ASSERT_EQ(static_cast<int>(g.graph->addVertex(d)), b);
    view.setVertexVisible(b, false);
    EXPECT_TRUE(view.itemOf(g.vertex["b"])->isVisible());
    // The rebuild gives d an item, so the same number now reaches d where it reached nothing
    // before.
    view.updateVisualization();
    view.setVertexVisible(b, false);
    EXPECT_FALSE(view.itemOf(d)->isVisible());
}

TEST(GraphWidgetTest, VisibilityByIdFollowsTheIdsTheGraphGivesAfterTheItemsWereMade)
{
    // The graph changes after the scene was built, and nobody rebuilds it: the items stay, their
    // elements' ids change.
    SmallGraph g({"a", "b", "c"}, {{"a", "b"}, {"b", "c"}});
    RegistryGraphView view(g.graph);
    view.updateVisualization();
    const unsigned int graphId = g.graph->getId();
    // The item is visible already, so this changes nothing on screen. It makes the view look ids
    // up once under the old numbering, so that an answer kept from then would show up below.
    view.setVertexVisible(static_cast<int>(g.vertex["b"]->getId(graphId)), true); // the index is built now

    // b leaves, d takes its id, b comes back under a new id with its edges; b keeps its item.
    g.graph->removeVertex(g.vertex["b"]);
    // d has to join before b returns. In the other order b could get its old id back, and an
    // outdated lookup would pass unnoticed.
    g.graph->addVertex(std::make_shared<Vertex>("d"));
    g.graph->addVertex(g.vertex["b"]);
    for(const char* label : {"a->b", "b->c"})
        g.graph->addEdge(g.edge[label]);
    const int b = static_cast<int>(g.vertex["b"]->getId(graphId));
    const int bc = static_cast<int>(g.edge["b->c"]->getId(graphId));

    // The old numbering would lead these calls to the wrong items or to none. That a and a->b stay
    // visible shows that nothing else was hit.
    view.setVertexVisible(b, false);
    view.setEdgeVisible(bc, false);
    EXPECT_FALSE(view.itemOf(g.vertex["b"])->isVisible());
    EXPECT_FALSE(view.itemOf(g.edge["b->c"])->isVisible());
    EXPECT_TRUE(view.itemOf(g.vertex["a"])->isVisible());
    EXPECT_TRUE(view.itemOf(g.edge["a->b"])->isVisible());
    view.setVertexVisible(b, true);
    view.setEdgeVisible(bc, true);
    EXPECT_TRUE(view.itemOf(g.vertex["b"])->isVisible());
    EXPECT_TRUE(view.itemOf(g.edge["b->c"])->isVisible());
}

/// A view of boxes (20 x 10) at the given points, shown in a viewport of 300 x 200.
struct PlacedView
{
    explicit PlacedView(const std::vector<QPointF>& points)
    {
        std::vector<std::string> labels;
        for(size_t i = 0; i < points.size(); ++i)
            labels.push_back("v" + std::to_string(i));
        g.reset(new SmallGraph(labels));
        view.reset(new RegistryGraphView(g->graph));
        // The item kind has to be set before applyLayout, which populates the view. Items made
        // earlier would not be boxes of the known size.
        view->vertexKind = &box;
        view->resize(300, 200);
        view->show();
        GraphWidget::VertexItemCoordinateCache coordinates;
        for(size_t i = 0; i < points.size(); ++i)
            coordinates[g->vertex.at(labels[i])] = points[i];
        view->applyLayout(coordinates);
        // Showing and resizing take effect through events. Without handling them the viewport
        // might not have its final size when a test scrolls.
        QCoreApplication::processEvents();
    }

    // mapToScene turns the viewport's rectangle into a polygon in scene coordinates, and its
    // bounding rectangle is the part of the scene in sight.
    QRectF seen() const { return view->mapToScene(view->viewport()->rect()).boundingRect(); }
    QRectF items() const { return view->scene()->itemsBoundingRect(); }

    // Members are destroyed in reverse order: the view first, then the graph it shows, then the
    // box prototype it points to. Keep this order when adding members.
    BoxVertexItem box;
    std::unique_ptr<SmallGraph> g;
    std::unique_ptr<RegistryGraphView> view;
};

TEST(GraphWidgetTest, ScrollingToTheItemsShowsAllThatFitElseTheirTopLeftCorner)
{
    // Items that fit, far from where the view looks: all of them in sight.
    {
        PlacedView placed({QPointF(3000, 2000), QPointF(3100, 2050), QPointF(3050, 2100)});
        // Looking at the origin first puts the items, about 120 x 110 in size, out of sight, so
        // the scroll has to do real work.
        placed.view->centerOn(0, 0);
        placed.view->scrollToItems();
        EXPECT_TRUE(placed.seen().contains(placed.items()));
    }
    // A grid larger than the viewport: its top-left corner at the viewport's top-left.
    {
        std::vector<QPointF> grid;
        for(int x = 0; x < 10; ++x)
            for(int y = 0; y < 10; ++y)
                grid.emplace_back(500 + 100 * x, 400 + 100 * y);
        PlacedView placed(grid);
        // Starting at the opposite corner makes sure the view has to move. The grid measures about
        // 920 x 910 and cannot fit into 300 x 200.
        placed.view->centerOn(placed.items().bottomRight());
        placed.view->scrollToItems();
        // Scroll bars move in whole pixels, so the corner may be off by up to one unit.
        EXPECT_LE(std::abs(placed.seen().left() - placed.items().left()), 1.0);
        EXPECT_LE(std::abs(placed.seen().top() - placed.items().top()), 1.0);
    }
    // A ring larger than the viewport, whose corner holds nothing: the view starts near the item
    // closest to the corner, inside the items' rectangle, and shows vertex items.
    {
        std::vector<QPointF> ring;
        ring.reserve(40);
        for(int i = 0; i < 40; ++i)
            ring.emplace_back(2000 + 1000 * std::cos(i * M_PI / 20), 2000 + 1000 * std::sin(i * M_PI / 20));
        // The rectangle's corner is near (1000, 1000), but the closest item, at 225 degrees,
        // stands near (1293, 1293). A 300 x 200 view placed at the corner would end at y = 1200
        // and show no item at all.
        PlacedView placed(ring);
        placed.view->centerOn(0, 0);
        placed.view->scrollToItems();
        const QRectF seen = placed.seen();
        EXPECT_GE(seen.left(), placed.items().left() - 1);
        EXPECT_GE(seen.top(), placed.items().top() - 1);
        size_t inSight = 0;
        for(const auto& entry : placed.view->vertexItems())
            inSight += seen.intersects(entry.second->sceneBoundingRect()) ? 1 : 0;
        EXPECT_GE(inSight, 1u);
    }
    // An empty scene: nothing moves.
    SmallGraph none({});
    RegistryGraphView empty(none.graph);
    // No expectation follows: with no items there is no closest one to look for, and the call only
    // has to return.
    empty.scrollToItems();
}

TEST(GraphWidgetTest, FocusedElementShowsInTheStatusLine)
{
    SmallGraph g({"Mill lane"}, {});
    GraphWidget widget(g.graph);
    QSignalSpy status(&widget, &GraphWidget::currentStatus);
    widget.setFocusedElement(g.vertex["Mill lane"]);
    widget.clearFocus();
    // Without a label the text in brackets falls back to the class name, while the quoted part
    // just ends after the space.
    auto unnamed = std::make_shared<Vertex>("");
    widget.setFocusedElement(unnamed);
    EXPECT_EQ(statuses(status),
              (std::vector<std::pair<QString, int>>{
                  {QStringLiteral("GraphElement: 'tessal::Vertex Mill lane' (Mill lane)"), 2500},
                  {QString(), 2500},
                  {QStringLiteral("GraphElement: 'tessal::Vertex ' (tessal::Vertex)"), 2500}}));
    // The arrow is given as its three UTF-8 bytes, so the text must be read as UTF-8 to match. The
    // space after \x92 also ends the escape, since a hex digit there would be read as part of it.
    widget.updateStatus("Zürich \xe2\x86\x92 Genève", 10);
    EXPECT_EQ(statuses(status).back(), std::make_pair(QStringLiteral("Zürich → Genève"), 10));
}

TEST(GraphWidgetTest, DestroyingTheWidgetDeletesTheItemsWhileTheMapsExist)
{
    SmallGraph g({"a", "b"}, {{"a", "b"}});
    // A weak pointer does not keep the vertex alive, so it shows at the end whether something else
    // still does.
    std::weak_ptr<Vertex> watch = g.vertex["a"];
    auto view = std::make_unique<RegistryGraphView>(g.graph);
    // Two updates leave an older set of items that the maps no longer name. Deleting only the
    // mapped items would miss these.
    view->update();
    view->update();
    QPointer<QGraphicsScene> scene = view->scene();
    view.reset();
    EXPECT_TRUE(scene.isNull());
    // The graph's reference, the test's own and the edges are all dropped first, so that only a
    // leftover item could still hold the vertex.
    g.graph->removeVertex(g.vertex["a"]);
    g.vertex.erase("a");
    g.edge.clear();
    EXPECT_TRUE(watch.expired()) << "an item outlived the widget";
}

TEST(GraphWidgetTest, AFailingPopulationLeavesTheGraphAsItWas)
{
    SmallGraph g({"a", "b"}, {{"a", "b"}});
    RegistryGraphView view(g.graph);
    view.updateVisualization();
    // The hook is set after a first good build, so the failure meets a view that already has items
    // and a graph with content.
    view.populateHook = [] { throw std::runtime_error("no canvas today"); };
    QSignalSpy status(&view, &GraphWidget::currentStatus);
    ScopedCapture capture;
    view.updateVisualization();
    EXPECT_EQ(capture.texts(Priority::Error),
              std::vector<std::string>{"tessal::gui::GraphWidget::updateVisualization: no canvas today"});
    ASSERT_EQ(status.size(), 1);
    EXPECT_EQ(g.graph->getAllVertices().size(), 2u);
    EXPECT_EQ(g.graph->getAllEdges().size(), 1u);
    // The old items were cleared before the population failed, and the maps were emptied with
    // them, so no entry points to a deleted item. The graph itself keeps both vertices and the
    // edge.
    EXPECT_TRUE(view.vertexItems().empty());
}

} // namespace
} // namespace gui
} // namespace tessal
