// The layout registry and its layouts: the twelve names, the Graphviz engines through the graphviz
// bridge, and the grid layout's cells, scalings and cache.
#include <tessal/gui/GraphLayoutManager.hpp>
#include <tessal/gui/layouts/GVLayout.hpp>
#include <tessal/gui/layouts/GridLayout.hpp>
#include <tessal/io/GVGraph.hpp>

#include "GraphViewFixture.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>
#include <vardek/logging/Logger.hpp>

#include <QGraphicsGridLayout>
#include <QGraphicsScene>
#include <QGraphicsWidget>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tessal {
namespace gui {
namespace {

using test::BoxVertexItem;
using test::itemsOfKind;
using test::RegistryGraphView;
using test::SmallGraph;
using vardek::logging::Priority;
using vardek::logging::ScopedCapture;

// Checks the process-wide layout registry first, then the Graphviz layout through that registry
// and as an object of its own, and last the grid layout on views whose items are real scene items.
// Both layouts work in two steps: update() arranges a graph and stores the result, and
// getCoordinates() hands back what is stored, whatever graph it is given. The names below stand in
// sorted order because they are compared with the iteration order of a std::set.
const std::vector<std::string> RegisteredNames = {"circo", "dot",  "fdp",  "grid-layout-default",
                                                   "neato", "nop",  "nop1", "nop2",
                                                   "osage", "patchwork", "sfdp", "twopi"};

/// A layout that answers to the given names and lays nothing out.
class NamedLayout : public GraphLayout
{
public:
    explicit NamedLayout(std::set<std::string> names)
        : mNames(std::move(names))
    {
    }
    // The tests tell this layout from the built-in ones by pointer or by this name; neither has
    // the "tessal::gui::layouts::" prefix of the real classes.
    std::string getClassName() const override { return "NamedLayout"; }
    GraphWidget::VertexItemCoordinateCache getCoordinates(const BaseGraph::Ptr&) const override { return {}; }
    void update(const BaseGraph::Ptr&, const std::string&, GraphWidget::VertexItemMap&, QGraphicsScene*) override {}
    std::set<std::string> getSupportedLayouts() const override { return mNames; }

private:
    std::set<std::string> mNames;
};

TEST(LayoutRegistryTest, HoldsTheTwelveNamesOfTheGraphvizAndTheGridLayout)
{
    GraphLayoutManager* registry = GraphLayoutManager::getInstance();
    // Two calls must give the same object, since names registered through one pointer are looked
    // up through another.
    EXPECT_EQ(registry, GraphLayoutManager::getInstance());
    const std::set<std::string> names = registry->getSupportedLayouts();
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()), RegisteredNames);

    // The layout under "dot" is the reference for the loop: the other ten engine names must give
    // the same pointer, not just an equal class name.
    const GraphLayout::Ptr graphviz = registry->getGraphLayout("dot");
    for(const std::string& name : RegisteredNames)
    {
        const GraphLayout::Ptr layout = registry->getGraphLayout(name);
        ASSERT_TRUE(layout) << name;
        if(name == "grid-layout-default")
            EXPECT_EQ(layout->getClassName(), "tessal::gui::layouts::GridLayout");
        else
            EXPECT_EQ(layout, graphviz) << name << ": one Graphviz layout stands under every engine name";
    }
    EXPECT_EQ(graphviz->getClassName(), "tessal::gui::layouts::GVLayout");

    // Names are matched exactly: another case, an empty name and a trailing space are all unknown.
    // The registry thus refuses the empty name that GVLayout::update itself accepts.
    for(const std::string& name : {std::string("Dot"), std::string(), std::string("dot ")})
        EXPECT_EQ(test::thrownText<std::invalid_argument>([&] { registry->getGraphLayout(name); }),
                  "tessal::gui::GraphLayoutManager::getGraphLayout: unknown layout '" + name + "'");
    SmallGraph g({"a"});
    GraphWidget::VertexItemMap items;
    QGraphicsScene scene;
    // getCoordinates finds the layout through getGraphLayout, so the error carries that method's
    // name and comes before anything is laid out.
    EXPECT_EQ(test::thrownText<std::invalid_argument>([&] { registry->getCoordinates(g.graph, "Dot", items, &scene); }),
              "tessal::gui::GraphLayoutManager::getGraphLayout: unknown layout 'Dot'");
}

TEST(LayoutRegistryTest, RegisteringATakenNameFailsAfterTheNamesBeforeIt)
{
    GraphLayoutManager* registry = GraphLayoutManager::getInstance();
    // The set hands out its names sorted, so "aaa-mine" is registered first, "dot" then fails, and
    // "zzz-mine" is not reached. A change of these names must keep one on either side of the taken
    // one.
    auto layout = std::make_shared<NamedLayout>(std::set<std::string>{"aaa-mine", "dot", "zzz-mine"});
    EXPECT_EQ(test::thrownText<std::runtime_error>([&] { registry->registerLayout(layout); }),
              "tessal::gui::GraphLayoutManager::registerLayout: layout 'dot' is already registered");
    // The names registered before the failure stay; there is no roll-back.
    EXPECT_EQ(registry->getGraphLayout("aaa-mine"), layout);
    EXPECT_EQ(registry->getGraphLayout("dot")->getClassName(), "tessal::gui::layouts::GVLayout");
    EXPECT_THROW(registry->getGraphLayout("zzz-mine"), std::invalid_argument);
    EXPECT_THROW(registry->registerLayout(nullptr), std::invalid_argument);

    // "zzz-mine" is still free after the failed call, so another layout can take it. With
    // "aaa-mine" that makes 12 + 2 = 14 names.
    auto other = std::make_shared<NamedLayout>(std::set<std::string>{"zzz-mine"});
    registry->registerLayout(other);
    EXPECT_EQ(registry->getGraphLayout("zzz-mine"), other);
    EXPECT_EQ(registry->getSupportedLayouts().size(), RegisteredNames.size() + 2);
}

/// A 50-vertex graph: a chain with chords, so every engine has something to arrange.
SmallGraph fiftyVertices()
{
    std::vector<std::string> labels;
    std::vector<std::pair<std::string, std::string>> links;
    for(int i = 0; i < 50; ++i)
    {
        labels.push_back("v" + std::to_string(i));
        if(i > 0)
            links.emplace_back("v" + std::to_string(i - 1), "v" + std::to_string(i));
        // Chords run from i - 7 to i for the multiples of 3 from 9 to 48: v2 to v9, v5 to v12 and
        // so on. These 14 and the 49 chain edges make 63.
        if(i >= 7 && i % 3 == 0)
            links.emplace_back("v" + std::to_string(i - 7), "v" + std::to_string(i));
    }
    return SmallGraph(labels, links);
}

// The parameter is the engine's registered name, passed on unchanged as the layout name.
class GraphvizEngineTest : public ::testing::TestWithParam<std::string>
{
};

TEST_P(GraphvizEngineTest, GivesOnePositionPerVertex)
{
    SmallGraph g = fiftyVertices();
    GraphWidget::VertexItemMap items;
    QGraphicsScene scene;
    const GraphWidget::VertexItemCoordinateCache coordinates =
        GraphLayoutManager::getInstance()->getCoordinates(g.graph, GetParam(), items, &scene);
    ASSERT_EQ(coordinates.size(), 50u);
    // Exact positions depend on the engine, so the test asks only for one entry per vertex and
    // more than one distinct point among them. Some vertices may coincide without failing it.
    std::set<std::pair<double, double>> distinct;
    for(const auto& entry : g.vertex)
    {
        ASSERT_EQ(coordinates.count(entry.second), 1u) << entry.first;
        const QPointF point = coordinates.at(entry.second);
        distinct.emplace(point.x(), point.y());
    }
    EXPECT_GT(distinct.size(), 1u) << "the engine placed every vertex on one point";
    EXPECT_TRUE(scene.items().isEmpty()) << "the Graphviz layouts leave the scene alone";
}

// The three nop names are left out because those engines take over positions that a graph already
// has instead of arranging it, and this graph brings none.
INSTANTIATE_TEST_SUITE_P(EveryRealEngine, GraphvizEngineTest,
                         ::testing::Values("circo", "dot", "fdp", "neato", "osage", "patchwork", "sfdp", "twopi"));

TEST(GraphvizLayoutTest, DotPlacesAChainDownwardsAlongItsEdges)
{
    SmallGraph g({"a", "b", "c", "d"}, {{"a", "b"}, {"b", "c"}, {"c", "d"}});
    GraphWidget::VertexItemMap items;
    // The Graphviz layouts put nothing into a scene, so a null scene is accepted here. The grid
    // layout refuses one.
    const auto coordinates = GraphLayoutManager::getInstance()->getCoordinates(g.graph, "dot", items, nullptr);
    ASSERT_EQ(coordinates.size(), 4u);
    // In Qt's scene y grows downwards, so the source of an edge must have the smaller y.
    // Graphviz's own y axis points up, and a missing flip on the way would turn these comparisons
    // round.
    EXPECT_LT(coordinates.at(g.vertex["a"]).y(), coordinates.at(g.vertex["b"]).y());
    EXPECT_LT(coordinates.at(g.vertex["b"]).y(), coordinates.at(g.vertex["c"]).y());
    EXPECT_LT(coordinates.at(g.vertex["c"]).y(), coordinates.at(g.vertex["d"]).y());
    EXPECT_EQ(coordinates.at(g.vertex["a"]).x(), coordinates.at(g.vertex["d"]).x());
}

TEST(GraphvizLayoutTest, AnEmptyNameRunsDotAndEachUpdateReplacesTheGraph)
{
    // A layout object of its own, not the registry's, so that what it holds depends on nothing but
    // the updates in this test.
    layouts::GVLayout layout;
    EXPECT_EQ(layout.getSupportedLayouts(),
              (std::set<std::string>{"circo", "dot", "fdp", "neato", "nop", "nop1", "nop2", "osage", "patchwork",
                                     "sfdp", "twopi"}));
    EXPECT_TRUE(layout.getCoordinates(nullptr).empty()) << "the graph made by the constructor has no vertex";

    SmallGraph g({"a", "b", "c"}, {{"a", "b"}, {"a", "c"}});
    GraphWidget::VertexItemMap items;
    layout.update(g.graph, "dot", items, nullptr);
    const auto byDot = layout.getCoordinates(nullptr);
    layout.update(g.graph, "", items, nullptr);
    // The stored positions come back the same for a null graph and for the real one, since the
    // argument does not select anything. Equality with byDot also shows that the empty name ran
    // dot on a graph this small.
    EXPECT_EQ(layout.getCoordinates(g.graph), byDot);
    ASSERT_EQ(byDot.size(), 3u);
    EXPECT_LT(byDot.at(g.vertex["a"]).y(), byDot.at(g.vertex["b"]).y());

    SmallGraph empty({});
    layout.update(empty.graph, "dot", items, nullptr);
    // The call asks for g, but the last update was of the empty graph, so nothing is left of g's
    // three positions.
    EXPECT_TRUE(layout.getCoordinates(g.graph).empty()) << "the positions are those of the last update";
}

TEST(GraphvizLayoutTest, AboveTheDotLimitsAnEmptyNameRunsSfdpAndEveryEngineTakesTheQuickSettings)
{
    // Each limit is tested at its value and one above it. A chain of n edges needs n + 1 vertices,
    // hence DotEdgeLimit + 1 vertices for DotEdgeLimit edges. The vertex cases have no edges, so
    // that the edge limit cannot be what switches the engine.
    const struct
    {
        const char* name;
        size_t vertices;
        size_t edges;
        // The engine expected to run, read from the "Apply layout: " log message.
        const char* engine;
        // The name handed to update(); empty leaves the choice of engine to the layout.
        const char* chosen;
        // graph attributes of the laid-out graphviz graph
        const char* splines;
        // "false" makes Graphviz remove overlaps between vertices, "true" leaves them in place. It
        // is "true" only in the case above OverlapRemovalVertexLimit.
        const char* overlap;
        const char* packmode;
    } cases[] = {
        {"at the edge limit", io::GVGraph::DotEdgeLimit + 1, io::GVGraph::DotEdgeLimit, "dot", "", "true", "false", ""},
        {"an edge more", io::GVGraph::DotEdgeLimit + 2, io::GVGraph::DotEdgeLimit + 1, "sfdp", "", "false", "false",
         "array"},
        {"at the vertex limit", io::GVGraph::DotVertexLimit, 0, "dot", "", "true", "false", ""},
        {"a vertex more", io::GVGraph::DotVertexLimit + 1, 0, "sfdp", "", "false", "false", "array"},
        {"a chosen engine above the limits", io::GVGraph::DotEdgeLimit + 2, io::GVGraph::DotEdgeLimit + 1, "neato",
         "neato", "false", "false", "array"},
        {"a chosen engine within them", 4, 3, "neato", "neato", "true", "false", ""},
        {"overlaps kept above their limit", layouts::GVLayout::OverlapRemovalVertexLimit + 1, 0, "sfdp", "", "false",
         "true", "array"},
    };
    // One layout serves all cases, and the large and small ones alternate. Settings that carried
    // over from one update to the next would show, for instance as "array" in the case at the
    // vertex limit.
    layouts::GVLayout layout;
    GraphWidget::VertexItemMap items;
    for(const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const BaseGraph::Ptr graph = test::chainGraph(c.vertices, c.edges);
        // Made anew for each case, so that an engine name logged for an earlier case cannot
        // satisfy the search below.
        ScopedCapture log;
        layout.update(graph, c.chosen, items, nullptr);
        const std::vector<std::string> infos = log.texts(Priority::Info);
        EXPECT_NE(std::find(infos.begin(), infos.end(), std::string("Apply layout: ") + c.engine), infos.end());
        ASSERT_NE(layout.getGVGraph(), nullptr);
        EXPECT_EQ(layout.getGVGraph()->getGraphAttribute("splines", ""), c.splines);
        EXPECT_EQ(layout.getGVGraph()->getGraphAttribute("overlap", ""), c.overlap);
        EXPECT_EQ(layout.getGVGraph()->getGraphAttribute("packmode", ""), c.packmode);
        // The quick settings may change where vertices go, but not how many get a position.
        EXPECT_EQ(layout.getCoordinates(graph).size(), c.vertices);
    }
}

TEST(GraphvizLayoutTest, FailuresPassToTheCallerAndKeepNoReleasedGraph)
{
    layouts::GVLayout layout;
    SmallGraph g({"a", "b"}, {{"a", "b"}});
    GraphWidget::VertexItemMap items;
    layout.update(g.graph, "dot", items, nullptr);
    ASSERT_EQ(layout.getCoordinates(nullptr).size(), 2u);

    EXPECT_EQ(test::thrownText<std::invalid_argument>([&] { layout.update(nullptr, "dot", items, nullptr); }),
              "tessal::gui::layouts::GVLayout::initialize: no graph given");
    EXPECT_EQ(layout.getCoordinates(nullptr).size(), 2u) << "a missing graph is refused before anything changes";
    // An unknown engine fails later than a null graph does, and what the layout holds just after
    // it is not examined. What counts is that the next update with a real engine works and gives
    // both positions.
    EXPECT_THROW(layout.update(g.graph, "no-such-engine", items, nullptr), std::runtime_error);
    layout.update(g.graph, "neato", items, nullptr);
    EXPECT_EQ(layout.getCoordinates(nullptr).size(), 2u);
}

/// A view of a graph whose vertex items are boxes of one size, laid out on a grid.
struct GridFixture : public ::testing::Test
{
    // The views keep a pointer to this item as their vertex kind. As a member of the fixture it
    // outlives the views, which are locals of the test bodies.
    BoxVertexItem box;

    std::unique_ptr<RegistryGraphView> viewOf(const BaseGraph::Ptr& graph)
    {
        auto view = std::make_unique<RegistryGraphView>(graph);
        view->vertexKind = &box;
        // The vertex items are made here, after the kind is set. Without this call the map given
        // to the grid layout would have no box items to place.
        view->updateVisualization();
        return view;
    }

    static GraphWidget::VertexItemMap& itemsOf(RegistryGraphView& view)
    {
        // The view hands its map out as const, while update() takes a non-const reference. One
        // test also erases an entry through this reference to get a vertex without an item.
        return const_cast<GraphWidget::VertexItemMap&>(view.vertexItems());
    }

    /// The grid an item was placed in.
    static QGraphicsGridLayout* gridOf(VertexItemBase* item)
    {
        // The cast is unchecked and relies on the grid being the only layout these items are put
        // into. An item that is in no layout gives null.
        return static_cast<QGraphicsGridLayout*>(item->parentLayoutItem());
    }
};

TEST_F(GridFixture, DistinctLabelsGoDownTheDiagonalAndEqualLabelsShareACell)
{
    // The LEMON backend iterates the newest vertex first: a, b, a in iterator order.
    SmallGraph g({"a", "b", "a2"});
    // The label is changed after building, so g.vertex still finds this vertex under "a2" while
    // the layout sees two vertices labelled "a".
    g.vertex["a2"]->setLabel("a");
    auto view = viewOf(g.graph);
    layouts::GridLayout grid({}, {});
    EXPECT_EQ(grid.getClassName(), "tessal::gui::layouts::GridLayout");
    EXPECT_EQ(grid.getSupportedLayouts(), std::set<std::string>{"grid-layout-default"});

    grid.update(g.graph, "ignored", itemsOf(*view), view->scene());
    // Labels are collected in iterator order and a repeated one is dropped: a, b, a gives {a, b}.
    // Without label functions the rows and columns both use the vertex label, so "b" has index 1
    // in both and goes to cell (1, 1).
    EXPECT_EQ(grid.getRows(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(grid.getColumnIndex("b"), 1u);
    EXPECT_EQ(grid.getRowIndex("a"), 0u);

    VertexItemBase* a = view->itemOf(g.vertex["a"]);
    VertexItemBase* a2 = view->itemOf(g.vertex["a2"]);
    VertexItemBase* b = view->itemOf(g.vertex["b"]);
    QGraphicsGridLayout* cells = gridOf(b);
    ASSERT_TRUE(cells);
    EXPECT_EQ(gridOf(a), cells);
    EXPECT_EQ(cells->rowCount(), 2);
    EXPECT_EQ(cells->columnCount(), 2);
    EXPECT_EQ(cells->itemAt(1, 1), b);
    // Both items were put into cell (0, 0), and itemAt can return just one of them, so either is
    // accepted. Their equal positions are compared below.
    EXPECT_TRUE(cells->itemAt(0, 0) == a || cells->itemAt(0, 0) == a2);
    EXPECT_EQ(cells->itemAt(0, 1), nullptr);
    EXPECT_EQ(cells->itemAt(1, 0), nullptr);
    EXPECT_EQ(a->pos(), a2->pos());
    EXPECT_GT(b->pos().x(), a->pos().x());
    EXPECT_GT(b->pos().y(), a->pos().y());

    const auto coordinates = grid.getCoordinates(nullptr);
    ASSERT_EQ(coordinates.size(), 3u);
    EXPECT_EQ(coordinates.at(g.vertex["b"]), b->pos());
    EXPECT_EQ(itemsOfKind<QGraphicsWidget>(view->scene()).size(), 1u) << "the widget holding the grid";
}

TEST_F(GridFixture, TheColumnLabelSelectsTheGridRowAndScalingsMultiplyTheCache)
{
    // Every vertex has the column label "same": all share grid row 0, one horizontal line.
    SmallGraph g({"x", "y", "z"});
    auto view = viewOf(g.graph);
    // The first function gives the column label, whose index becomes the grid row; the second,
    // left empty here, falls back to the vertex label. One shared column label therefore means one
    // y and, from three row labels, three different x.
    layouts::GridLayout grid([](const Vertex::Ptr&) { return std::string("same"); }, {});
    grid.update(g.graph, "", itemsOf(*view), view->scene());
    const double y = view->itemOf(g.vertex["x"])->pos().y();
    std::set<double> xs;
    for(const auto& entry : g.vertex)
    {
        EXPECT_EQ(view->itemOf(entry.second)->pos().y(), y) << entry.first;
        xs.insert(view->itemOf(entry.second)->pos().x());
    }
    EXPECT_EQ(xs.size(), 3u);
    // getPosition gives label indices, not scene coordinates: x is the column index, 0 for the
    // shared label, and y is the row index.
    EXPECT_EQ(grid.getPosition(g.vertex["y"]), QPointF(0.0, static_cast<double>(grid.getRowIndex("y"))));

    // Column scaling 2 and offset 1: column label index 1 goes to grid row (1 + 1) x 2 = 4.
    SmallGraph h({"p", "q"});
    auto other = viewOf(h.graph);
    layouts::GridLayout scaled({}, [](const Vertex::Ptr&) { return std::string("one"); });
    scaled.setColumnScaling(2.0);
    scaled.setColumnOffset(1.0);
    scaled.update(h.graph, "", itemsOf(*other), other->scene());
    // Index 1 belongs to the second vertex in the graph's own order, so its label is read from the
    // graph and not assumed to be "q".
    const std::string second = h.graph->getAllVertices()[1]->getLabel();
    ASSERT_EQ(scaled.getColumnIndex(second), 1u);
    EXPECT_EQ(scaled.getXPosition(second), 4.0);
    VertexItemBase* item = other->itemOf(h.vertex[second]);
    EXPECT_EQ(gridOf(item)->itemAt(4, 0), item);
    // The cached point is the item's scene position times the scalings: x is doubled by the column
    // scaling, y is unchanged because no row scaling was set. The item itself stays where the grid
    // put it.
    EXPECT_EQ(scaled.getCoordinates(nullptr).at(h.vertex[second]), QPointF(item->pos().x() * 2.0, item->pos().y()));
}

TEST_F(GridFixture, VerticesWithoutItemsAreLoggedTwiceAndTheCacheIsNeverEmptied)
{
    SmallGraph g({"a", "b"});
    auto view = viewOf(g.graph);
    layouts::GridLayout grid({}, {});
    grid.update(g.graph, "", itemsOf(*view), view->scene());
    ASSERT_EQ(grid.getCoordinates(nullptr).size(), 2u);

    SmallGraph h({"c", "lonely"});
    auto other = viewOf(h.graph);
    // The vertex stays in the graph and only loses its map entry, so the layout meets a vertex it
    // has no item for.
    itemsOf(*other).erase(h.vertex["lonely"]);
    ScopedCapture capture;
    grid.update(h.graph, "", itemsOf(*other), other->scene());
    const std::string missing =
        "tessal::gui::layouts::GridLayout: failed to find vertex that corresponds to vertex: lonely";
    EXPECT_EQ(capture.texts(Priority::Warning), (std::vector<std::string>{missing, missing}));
    const auto coordinates = grid.getCoordinates(nullptr);
    EXPECT_EQ(coordinates.size(), 3u) << "a and b of the first graph stay, c comes, lonely gets none";
    EXPECT_EQ(coordinates.count(h.vertex["lonely"]), 0u);
    EXPECT_EQ(coordinates.count(g.vertex["a"]), 1u);

    SmallGraph empty({});
    grid.update(empty.graph, "", itemsOf(*other), other->scene());
    // Updating with an empty graph adds no entry and removes none. This differs from GVLayout,
    // where such an update leaves no positions.
    EXPECT_EQ(grid.getCoordinates(nullptr), coordinates);
    // This scene had two updates, the one with the empty graph included; the first update of the
    // test went to the other view's scene.
    EXPECT_EQ(itemsOfKind<QGraphicsWidget>(other->scene()).size(), 2u) << "each update adds a widget";
}

TEST_F(GridFixture, FailuresLeaveTheItemsWhereTheyWere)
{
    SmallGraph g({"a", "b"});
    auto view = viewOf(g.graph);
    int calls = 0;
    layouts::GridLayout failing(
        [&](const Vertex::Ptr& vertex) {
            // With two vertices, the fourth call must ask for a label that was already given. The
            // update thus fails after it has begun its work, not on its first look at the graph.
            if(++calls > 3)
                throw std::runtime_error("no label");
            return vertex->getLabel();
        },
        {});
    EXPECT_EQ(test::thrownText<std::runtime_error>([&] { failing.update(g.graph, "", itemsOf(*view), view->scene()); }),
              "no label");
    for(const auto& entry : g.vertex)
    {
        // The labels must all be taken before an item is moved: an item already put into the grid
        // would have a parent item and a parent layout here.
        EXPECT_EQ(view->itemOf(entry.second)->parentItem(), nullptr);
        EXPECT_EQ(view->itemOf(entry.second)->parentLayoutItem(), nullptr);
    }
    EXPECT_TRUE(itemsOfKind<QGraphicsWidget>(view->scene()).empty());
    EXPECT_TRUE(failing.getCoordinates(nullptr).empty());

    layouts::GridLayout huge({}, {});
    huge.setRowScaling(1e300);
    // The two labels have indices 0 and 1, and 1 x 1e300 does not fit the int that a grid cell is
    // addressed by. The range has to be checked before the conversion, which would be undefined
    // for such a value.
    EXPECT_THROW(huge.update(g.graph, "", itemsOf(*view), view->scene()), std::out_of_range);
    EXPECT_THROW(huge.update(nullptr, "", itemsOf(*view), view->scene()), std::invalid_argument);
    EXPECT_THROW(huge.update(g.graph, "", itemsOf(*view), nullptr), std::invalid_argument);
    EXPECT_EQ(test::thrownText<std::invalid_argument>([&] { huge.getColumnIndex("zz"); }),
              "tessal::gui::GridLayout::getColumnIndex: unknown column label 'zz'");
    EXPECT_EQ(test::thrownText<std::invalid_argument>([&] { huge.getRowIndex("zz"); }),
              "tessal::gui::GridLayout::getRowIndex: unknown row label 'zz'");
}

} // namespace
} // namespace gui
} // namespace tessal
