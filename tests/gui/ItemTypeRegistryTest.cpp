// The vertex and edge item type registries: the "default" kinds, kinds registered under element
// class names, duplicate registrations and their texts. The registries are process-wide: each
// test case runs in a process of its own, and the first one here needs fresh registries.
#include <tessal/gui/EdgeItemSimple.hpp>
#include <tessal/gui/EdgeItemTypeManager.hpp>
#include <tessal/gui/GraphWidget.hpp>
#include <tessal/gui/VertexItemSimple.hpp>
#include <tessal/gui/VertexItemTypeManager.hpp>

#include "GraphViewFixture.hpp"
#include "RegistryTestElements.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>
#include <vardek/logging/Logger.hpp>

#include <memory>

namespace tessal {
namespace gui {
namespace {

using test::BoxVertexItem;
using test::PointsEdgeItem;
using test::SmallGraph;
using vardek::logging::Priority;
using vardek::logging::ScopedCapture;

// Both list checks compare the complete contents of a registry, so one earlier registration in the
// same process would make this case fail.
TEST(ItemTypeRegistryTest, FreshRegistriesHoldOnlyTheDefaultKinds)
{
    EXPECT_EQ(VertexItemTypeManager::getInstance()->getSupportedTypes(), QStringList{"default"});
    EXPECT_EQ(EdgeItemTypeManager::getInstance()->getSupportedTypes(), QStringList{"default"});
    // Two calls giving one pointer show that the registry is shared. The other cases rely on this
    // when they register through one getInstance call and look up through another.
    EXPECT_EQ(VertexItemTypeManager::getInstance(), VertexItemTypeManager::getInstance());

    // With only the default kinds every vertex gets a simple vertex item, every edge a simple
    // edge item, each vertex item after a debug line that names its class.
    SmallGraph g({"a", "b"}, {{"a", "b"}});
    GraphWidget widget(g.graph);
    // The capture begins after the widget is built, so messages logged during its construction
    // stay out of the exact comparison at the end.
    ScopedCapture capture;
    QGraphicsItem* vertexItem = VertexItemTypeManager::getInstance()->createItem(&widget, g.vertex["a"], nullptr);
    QGraphicsItem* edgeItem = EdgeItemTypeManager::getInstance()->createItem(&widget, g.edge["a->b"], nullptr);
    // QGraphicsScene::addItem takes ownership of the item, which is why nothing here deletes what
    // createItem returned.
    widget.scene()->addItem(vertexItem);
    widget.scene()->addItem(edgeItem);
    EXPECT_EQ(vertexItem->type(), VertexItemSimple::Type);
    EXPECT_EQ(edgeItem->type(), EdgeItemSimple::Type);
    // createItem returns the Qt base type. The cast down reaches the element, which shows that the
    // item is bound to the one it was requested for.
    EXPECT_EQ(static_cast<VertexItemBase*>(vertexItem)->getVertex(), g.vertex["a"]);
    EXPECT_EQ(static_cast<EdgeItemBase*>(edgeItem)->getEdge(), g.edge["a->b"]);
    // The list holds one text for two created items: the vertex fallback is logged at debug level,
    // and the edge item adds no line there.
    EXPECT_EQ(capture.texts(Priority::Debug),
              std::vector<std::string>{"type 'tessal::Vertex' is not registered. Using default."});
}

TEST(ItemTypeRegistryTest, AKindRegisteredForAVertexClassServesThatClassOnly)
{
    VertexItemTypeManager::getInstance()->registerVisualization("tessal::Vertex", new BoxVertexItem(), true);
    // QStringList equality includes the order, so the built-in kind has to come before the
    // registered one.
    EXPECT_EQ(VertexItemTypeManager::getInstance()->getSupportedTypes(), (QStringList{"default", "tessal::Vertex"}));

    SmallGraph g({"plain"});
    // The first argument is the class name that the debug text below reports. The vertex is never
    // added to the graph, so the registry has to choose the item from the class name alone.
    auto other = std::make_shared<test::NamedElement<Vertex>>("tessal::OtherVertex", "other");
    GraphWidget widget(g.graph);
    ScopedCapture capture;
    QGraphicsItem* plain = VertexItemTypeManager::getInstance()->createItem(&widget, g.vertex["plain"], nullptr);
    QGraphicsItem* unlisted = VertexItemTypeManager::getInstance()->createItem(&widget, other, nullptr);
    // An explicit type overrides the vertex's class.
    QGraphicsItem* chosen =
        VertexItemTypeManager::getInstance()->createItem(&widget, g.vertex["plain"], nullptr, "default");
    for(QGraphicsItem* item : {plain, unlisted, chosen})
        widget.scene()->addItem(item);
    EXPECT_NE(dynamic_cast<BoxVertexItem*>(plain), nullptr);
    EXPECT_EQ(unlisted->type(), VertexItemSimple::Type);
    EXPECT_EQ(chosen->type(), VertexItemSimple::Type);
    // One text per createItem call, in call order. The explicit "default" is reported as created
    // and not as a fallback, because "default" is itself a registered type.
    EXPECT_EQ(capture.texts(Priority::Debug),
              (std::vector<std::string>{"GraphicsItem (Vertex) of type 'tessal::Vertex' created.",
                                        "type 'tessal::OtherVertex' is not registered. Using default.",
                                        "GraphicsItem (Vertex) of type 'default' created."}));
}

TEST(ItemTypeRegistryTest, ARegisteredVertexTypeKeepsItsFirstKind)
{
    VertexItemTypeManager* registry = VertexItemTypeManager::getInstance();
    VertexItemBase* first = new BoxVertexItem();
    registry->registerVisualization("tessal::DuplicateVertex", first, true);

    // The unique_ptr keeps ownership across both refused registrations, so the case works only if
    // the registry neither keeps nor deletes a prototype it turns down.
    auto second = std::make_unique<BoxVertexItem>();
    {
        // Each attempt has a capture in its own block. A shared one would hold two warnings by the
        // second count, which expects exactly one.
        ScopedCapture capture;
        registry->registerVisualization("tessal::DuplicateVertex", second.get(), false);
        EXPECT_EQ(capture.texts(Priority::Warning),
                  std::vector<std::string>{"type 'tessal::DuplicateVertex' is already registered."});
    }
    {
        ScopedCapture capture;
        // With the last argument true a taken name throws, but the warning is still logged, as the
        // count after it shows. With false, as above, the warning is all that happens.
        EXPECT_EQ(test::thrownText<std::runtime_error>(
                      [&] { registry->registerVisualization("tessal::DuplicateVertex", second.get(), true); }),
                  "tessal::gui::VertexItemTypeManager::registerVisualization: type 'tessal::DuplicateVertex' is "
                  "already registered");
        EXPECT_EQ(capture.texts(Priority::Warning).size(), 1u);
    }
    // Comparing addresses proves that neither attempt replaced the first prototype.
    EXPECT_EQ(registry->graphicsItemByType("tessal::DuplicateVertex", true), first);
    // A null prototype throws even with the flag false, unlike a duplicate name, and the name must
    // not show up in the list afterwards.
    EXPECT_EQ(test::thrownText<std::invalid_argument>(
                  [&] { registry->registerVisualization("tessal::NoVertex", nullptr, false); }),
              "tessal::gui::VertexItemTypeManager::registerVisualization: no prototype given for type "
              "'tessal::NoVertex'");
    EXPECT_FALSE(registry->getSupportedTypes().contains("tessal::NoVertex"));
}

TEST(ItemTypeRegistryTest, AskingForAnUnregisteredVertexTypeLogsThenThrowsOrFallsBack)
{
    VertexItemTypeManager* registry = VertexItemTypeManager::getInstance();
    ScopedCapture capture;
    EXPECT_EQ(test::thrownText<std::runtime_error>([&] { registry->graphicsItemByType("x", true); }),
              "tessal::gui::VertexItemTypeManager::graphicsItemByType: type 'x' is not registered");
    // The text says that the default is used although the call threw: the message is logged before
    // the flag decides between throwing and falling back.
    EXPECT_EQ(capture.texts(Priority::Debug), std::vector<std::string>{"type 'x' is not registered. Using default."});
    // The fallback hands out the default prototype itself, not a copy, so the two pointers are
    // equal.
    EXPECT_EQ(registry->graphicsItemByType("x", false), registry->graphicsItemByType("default", true));
}

TEST(ItemTypeRegistryTest, ARegisteredEdgeTypeThrowsAndANewOneIsTakenSilently)
{
    EdgeItemTypeManager* registry = EdgeItemTypeManager::getInstance();
    ScopedCapture capture;
    EdgeItemBase* first = new PointsEdgeItem();
    // The edge registry's call takes no flag: a taken name throws here without one.
    registry->registerVisualization("tessal::Edge", first);
    EXPECT_TRUE(capture.records().empty());
    EXPECT_EQ(registry->getSupportedTypes(), (QStringList{"default", "tessal::Edge"}));

    auto second = std::make_unique<PointsEdgeItem>();
    EXPECT_EQ(test::thrownText<std::runtime_error>([&] { registry->registerVisualization("tessal::Edge", second.get()); }),
              "tessal::gui::EdgeItemTypeManager::registerVisualization: type 'tessal::Edge' is already registered");
    EXPECT_EQ(registry->graphicsItemByType("tessal::Edge"), first);
    EXPECT_EQ(registry->graphicsItemByType("tessal::Unlisted"), registry->graphicsItemByType("default"));
    // The capture has run since before the first registration, so this covers the refused
    // duplicate and the fallback for "tessal::Unlisted" too. The vertex registry logs in both
    // situations.
    EXPECT_TRUE(capture.records().empty());

    SmallGraph g({"a", "b"}, {{"a", "b"}});
    GraphWidget widget(g.graph);
    // The edge's class is now registered, so the item comes from the new prototype and not from
    // the default kind.
    QGraphicsItem* item = registry->createItem(&widget, g.edge["a->b"], nullptr);
    widget.scene()->addItem(item);
    EXPECT_NE(dynamic_cast<PointsEdgeItem*>(item), nullptr);
}

} // namespace
} // namespace gui
} // namespace tessal
