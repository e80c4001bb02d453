// The base graph view (items from the registries, layouts by name) and the observed graph that
// signals each change.
#include <tessal/gui/BaseGraphView.hpp>
#include <tessal/gui/EdgeItemSimple.hpp>
#include <tessal/gui/GraphLayoutManager.hpp>
#include <tessal/gui/QBaseGraph.hpp>
#include <tessal/gui/VertexItemSimple.hpp>
#include <tessal/io/GVGraph.hpp>

#include "GraphViewFixture.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>
#include <vardek/logging/Logger.hpp>

#include <QCoreApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QSignalSpy>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tessal {
namespace gui {
namespace {

using test::itemsOfKind;
using test::SmallGraph;

/// A base graph view that lets the tests read its maps.
class OpenView : public BaseGraphView
{
public:
    using BaseGraphView::BaseGraphView;
    // The accessors return references to the view's own maps, so they show the state after the
    // latest rebuild and are valid only as long as the view.
    const VertexItemMap& vertexItems() const { return mVertexItemMap; }
    const EdgeItemMap& edgeItems() const { return mEdgeItemMap; }
    // Positions by vertex, filled by applying a layout and used when the items are next rebuilt.
    const VertexItemCoordinateCache& coordinateCache() const { return mVertexItemCoordinateCache; }
};

TEST(BaseGraphViewTest, PopulatesOneRegisteredItemPerVertexThenPerEdge)
{
    SmallGraph empty({});
    OpenView emptyView(empty.graph);
    EXPECT_EQ(emptyView.getClassName(), QStringLiteral("tessal::gui::BaseGraphView"));
    emptyView.populateCanvas();
    EXPECT_TRUE(emptyView.scene()->items().isEmpty());

    // A view without a graph can be populated as well; it just stays empty.
    OpenView noGraph(nullptr);
    noGraph.populateCanvas();
    EXPECT_TRUE(noGraph.scene()->items().isEmpty());

    SmallGraph g({"a", "b", "c"}, {{"a", "b"}, {"b", "c"}});
    OpenView view(g.graph);
    view.populateCanvas();
    EXPECT_EQ(itemsOfKind<VertexItemSimple>(view.scene()).size(), 3u);
    EXPECT_EQ(itemsOfKind<EdgeItemSimple>(view.scene()).size(), 2u);
    // Scene and maps are counted separately, since an item could be in one of them and missing
    // from the other.
    EXPECT_EQ(view.vertexItems().size(), 3u);
    EXPECT_EQ(view.edgeItems().size(), 2u);

    // Top-level items in the order they were added: the vertices' before the first edge's.
    std::vector<int> kinds;
    // Items with equal z value and the same parent are stacked in the order of insertion, so
    // ascending order shows who came first. Child items are skipped, because they would mix their
    // own types into the list.
    for(QGraphicsItem* item : view.scene()->items(Qt::AscendingOrder))
        if(!item->parentItem())
            kinds.push_back(item->type());
    EXPECT_EQ(kinds, (std::vector<int>{VertexItemSimple::Type, VertexItemSimple::Type, VertexItemSimple::Type,
                                       EdgeItemSimple::Type, EdgeItemSimple::Type}));
    // Populating alone places nothing: without a layout the vertices remain at the origin.
    for(const auto& entry : view.vertexItems())
        EXPECT_EQ(entry.second->pos(), QPointF(0, 0));
}

TEST(BaseGraphViewTest, ListsTheRegisteredLayoutsSorted)
{
    SmallGraph g({});
    BaseGraphView view(g.graph);
    QStringList expected;
    for(const std::string& name : GraphLayoutManager::getInstance()->getSupportedLayouts())
        expected << QString::fromStdString(name);
    EXPECT_EQ(view.getSupportedLayouts(), expected);
    // Fatal, because index 3 is read next. Registering or removing a layout changes this count and
    // may shift that index.
    ASSERT_EQ(expected.size(), 12);
    EXPECT_EQ(expected.at(3), QStringLiteral("grid-layout-default"));
}

TEST(BaseGraphViewTest, AppliesANamedLayoutThatTheNextRebuildKeeps)
{
    SmallGraph g({"a", "b", "c"}, {{"a", "b"}, {"b", "c"}});
    OpenView view(g.graph);
    // The first build leaves three vertex items in the scene, the starting point for the counts
    // below.
    view.updateVisualization();
    view.applyLayout("dot");

    GraphWidget::VertexItemMap noItems;
    // The same layout computed without the view, as a reference. Comparing it for equality relies
    // on dot giving the same coordinates for the same graph.
    const auto dot = GraphLayoutManager::getInstance()->getCoordinates(g.graph, "dot", noItems, nullptr);
    ASSERT_EQ(dot.size(), 3u);
    EXPECT_EQ(view.coordinateCache(), dot);
    // Three items from the first build and three from applying the layout: the old ones are not
    // cleared until the next updateVisualization(), which brings the count back to 3.
    EXPECT_EQ(itemsOfKind<VertexItemSimple>(view.scene()).size(), 6u) << "applying populates once more";

    view.updateVisualization();
    EXPECT_EQ(itemsOfKind<VertexItemSimple>(view.scene()).size(), 3u);
    for(const auto& entry : g.vertex)
        EXPECT_EQ(view.vertexItems().at(entry.second)->pos(), dot.at(entry.second)) << entry.first;
    // The edges lead from a over b to c and y grows downwards in a scene, so a smaller y means
    // that a is above c.
    EXPECT_LT(dot.at(g.vertex["a"]).y(), dot.at(g.vertex["c"]).y());

    view.applyLayout(std::string("grid-layout-default"));
    view.updateVisualization();
    // Equal positions collapse in a set, so its size is the number of different places taken.
    std::set<std::pair<double, double>> cells;
    for(const auto& entry : view.vertexItems())
        cells.emplace(entry.second->pos().x(), entry.second->pos().y());
    EXPECT_EQ(cells.size(), 3u) << "three labels, three cells of the diagonal";
}

TEST(BaseGraphViewTest, TheDefaultLayoutIsDotWithinTheDotLimitsAndSfdpAbove)
{
    // A chain of `edges` edges: dot within the edge limit, sfdp from one edge more on.
    for(const size_t edges : {io::GVGraph::DotEdgeLimit, io::GVGraph::DotEdgeLimit + 1})
    {
        SCOPED_TRACE(edges);
        std::vector<std::string> labels;
        std::vector<std::pair<std::string, std::string>> links;
        // One vertex more than edges: a chain with 2 edges needs v0, v1 and v2. Hence "<=" here
        // and "<" in the loop for the links.
        for(size_t i = 0; i <= edges; ++i)
            labels.push_back("v" + std::to_string(i));
        for(size_t i = 0; i < edges; ++i)
            links.emplace_back(labels[i], labels[i + 1]);
        SmallGraph g(labels, links);
        OpenView view(g.graph);
        view.updateVisualization();
        // Started after the first build, so that the message is looked for among the records of
        // the layout call alone.
        vardek::logging::ScopedCapture log;
        const std::string engine = view.applyDefaultLayout();
        EXPECT_EQ(engine, edges <= io::GVGraph::DotEdgeLimit ? "dot" : "sfdp");
        EXPECT_TRUE(log.contains(vardek::logging::Info, "Apply layout: " + engine));
        // Every vertex of the chain gets a position, whichever engine was chosen.
        EXPECT_EQ(view.coordinateCache().size(), edges + 1);
        if(engine == "dot")
        {
            GraphWidget::VertexItemMap noItems;
            EXPECT_EQ(view.coordinateCache(),
                      GraphLayoutManager::getInstance()->getCoordinates(g.graph, "dot", noItems, nullptr));
        }
    }
    OpenView noGraph(nullptr);
    // Unlike applyLayout() with a name, which throws without a graph, the default layout returns
    // normally.
    EXPECT_EQ(noGraph.applyDefaultLayout(), "");
}

TEST(BaseGraphViewTest, ALayoutScrollsToItsItems)
{
    SmallGraph g({"a", "b", "c"}, {{"a", "b"}, {"b", "c"}});
    OpenView view(g.graph);
    view.resize(400, 400);
    view.show();
    view.updateVisualization();
    // A former, larger graph reached far down right, and the view shows that part; the scene's
    // rectangle keeps that reach.
    QGraphicsRectItem* far = view.scene()->addRect(4000, 3000, 10, 10);
    view.updateSceneRect(view.scene()->sceneRect()); // as the event loop would tell the view
    view.centerOn(far);
    delete far;
    // Makes sure of the starting position: unless the items are out of sight now, the final check
    // would prove nothing about scrolling.
    ASSERT_FALSE(view.mapToScene(view.viewport()->rect()).boundingRect().intersects(view.scene()->itemsBoundingRect()));

    view.applyLayout("dot");
    view.updateVisualization();
    // Measured after the rebuild, because the items have taken their new places by then.
    const QRectF items = view.scene()->itemsBoundingRect();
    const QRectF seen = view.mapToScene(view.viewport()->rect()).boundingRect();
    EXPECT_TRUE(seen.contains(items)) << "the items fit, so all of them are in sight";
}

TEST(BaseGraphViewTest, LayoutFailuresPassToTheCaller)
{
    SmallGraph g({"a"});
    OpenView view(g.graph);
    view.updateVisualization();
    // Taken before the failing call, so that an item added before the exception would show as a
    // difference.
    const int items = view.scene()->items().size();
    // Layout names are case-sensitive: "dot" exists, "Dot" does not.
    EXPECT_EQ(test::thrownText<std::invalid_argument>([&] { view.applyLayout(std::string("Dot")); }),
              "tessal::gui::GraphLayoutManager::getGraphLayout: unknown layout 'Dot'");
    EXPECT_EQ(view.scene()->items().size(), items) << "nothing was populated";

    OpenView noGraph(nullptr);
    // Both kinds of layout are tried, as each must refuse a missing graph.
    EXPECT_THROW(noGraph.applyLayout(std::string("dot")), std::invalid_argument);
    EXPECT_THROW(noGraph.applyLayout(std::string("grid-layout-default")), std::invalid_argument);
}

TEST(QBaseGraphTest, SignalsEveryAdditionAndRemovalWhileItHappens)
{
    QBaseGraph observed;
    EXPECT_EQ(observed.getClassName(), QStringLiteral("tessal::gui::QBaseGraph"));
    const BaseGraph::Ptr graph = observed.getBaseGraph();
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->getImplementationType(), BaseGraph::LEMON_DIRECTED_GRAPH);

    int signalled = 0;
    // Sender and test run in the same thread, so the lambda is called directly during the emission
    // and the counter is up to date when addVertex() returns.
    QObject::connect(&observed, &QBaseGraph::graphChanged, [&] { ++signalled; });
    auto a = std::make_shared<Vertex>("a");
    graph->addVertex(a);
    EXPECT_EQ(signalled, 1) << "emitted inside addVertex";
    graph->removeVertex(a);
    EXPECT_EQ(signalled, 2);

    // A new edge with two new ends: the graph tells of each of the three.
    auto edge = std::make_shared<Edge>(std::make_shared<Vertex>("x"), std::make_shared<Vertex>("y"), "x->y");
    graph->addEdge(edge);
    // Two signals so far, plus one for the edge and one for each of its two ends: 2 + 3 = 5.
    EXPECT_EQ(signalled, 5);
    graph->removeEdge(edge);
    // Removing the edge leaves its ends in the graph, so a single signal is added.
    EXPECT_EQ(signalled, 6);
    graph->transactionEvent(TRANSACTION_START);
    graph->transactionEvent(TRANSACTION_STOP);
    EXPECT_EQ(signalled, 6) << "transactions are not signalled";
}

TEST(QBaseGraphTest, ADeletedObserverIsToldNothingMore)
{
    SmallGraph g({"a"});
    auto observed = std::make_unique<QBaseGraph>(g.graph);
    EXPECT_EQ(observed->getBaseGraph(), g.graph);
    QSignalSpy spy(observed.get(), &QBaseGraph::graphChanged);
    g.graph->addVertex(std::make_shared<Vertex>("b"));
    EXPECT_EQ(spy.size(), 1);

    // A second observer of the same graph stays.
    QBaseGraph second(g.graph);
    QSignalSpy secondSpy(&second, &QBaseGraph::graphChanged);
    // The graph outlives this observer. It must have been told to forget it, or the changes below
    // would call into a destroyed object.
    observed.reset();
    g.graph->addVertex(std::make_shared<Vertex>("c"));
    g.graph->removeVertex(g.vertex["a"]);
    // Adding "c" and removing "a" make two; "b" was added before this spy existed.
    EXPECT_EQ(secondSpy.size(), 2);

    // Braces make this an object built from a null pointer; with parentheses the line would
    // declare a function.
    EXPECT_EQ(test::thrownText<std::invalid_argument>([] { QBaseGraph none{BaseGraph::Ptr()}; }),
              "tessal::gui::QBaseGraph: no graph given");
}

TEST(QBaseGraphTest, GraphOutlivesNoObserverAndObserverKeepsItsGraph)
{
    // Watches the graph without keeping it alive, so it can tell when the last owner lets go.
    std::weak_ptr<BaseGraph> weak;
    {
        auto observed = std::make_unique<QBaseGraph>();
        // The shared pointer returned here is a temporary and gone after the statement, which
        // leaves the observer's own as the one that keeps the graph.
        weak = observed->getBaseGraph();
        EXPECT_FALSE(weak.expired()) << "the observer holds its graph";
    }
    EXPECT_TRUE(weak.expired()) << "and releases it when destroyed";
}

} // namespace
} // namespace gui
} // namespace tessal
