// The widget registry: what is stored is returned, an empty entry is logged and thrown, and no
// widget is accepted through setWidget. Each test case runs in a process of its own, so each
// starts with a fresh registry.
#include <tessal/gui/WidgetManager.hpp>

#include "support/TestSupport.hpp"

#include <vardek/logging/Logger.hpp>

#include <gtest/gtest.h>

#include <QMainWindow>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessal {
namespace gui {

namespace dialogs {
// Applications define the property dialog; the registry only keeps a pointer to one.
class PropertyDialog
{};
} // namespace dialogs

namespace {

using vardek::logging::ScopedCapture;

struct Getter
{
    const char* name;
    std::function<void()> get;
    std::string message;
};

std::vector<Getter> getters()
{
    WidgetManager* registry = WidgetManager::getInstance();
    return {
        {"getGraphWidgetManager", [registry] { registry->getGraphWidgetManager(); },
         "tessal::gui::WidgetManager::getGraphWidgetManager: mpGraphWidgetManager has not been initialized!"},
        {"getMainWindow", [registry] { registry->getMainWindow(); },
         "tessal::gui::WidgetManager::getMainWindow: mpMainWindow has not been initialized!"},
        {"getPropertyDialog", [registry] { registry->getPropertyDialog(); },
         "tessal::gui::WidgetManager::getPropertyDialog: mpPropertyDialog has not been initialized!"},
    };
}

TEST(WidgetManagerTest, FreshRegistryLogsAndThrowsForEveryEntry)
{
    for(const Getter& getter : getters())
    {
        SCOPED_TRACE(getter.name);
        ScopedCapture capture;
        EXPECT_EQ(test::thrownText<std::runtime_error>(getter.get), getter.message);
        ASSERT_EQ(capture.records().size(), 1u);
        EXPECT_EQ(capture.records()[0].priority, vardek::logging::Error);
        EXPECT_EQ(capture.records()[0].text, getter.message);
        EXPECT_EQ(capture.records()[0].category, "tessal");
        EXPECT_NE(capture.records()[0].function.find(std::string("WidgetManager::") + getter.name), std::string::npos);
    }
}

TEST(WidgetManagerTest, StoredPointersComeBackAndNullClearsThem)
{
    WidgetManager* registry = WidgetManager::getInstance();
    EXPECT_EQ(WidgetManager::getInstance(), registry);

    QMainWindow window;
    dialogs::PropertyDialog propertyDialog;
    // The tabbed window builder is only stored and compared here, never used.
    alignas(alignof(std::max_align_t)) unsigned char builderStorage[16] = {};
    auto* builder = reinterpret_cast<GraphWidgetManager*>(builderStorage);

    registry->setMainWindow(&window);
    registry->setPropertyDialog(&propertyDialog);
    registry->setGraphWidgetManager(builder);
    EXPECT_EQ(registry->getMainWindow(), &window);
    EXPECT_EQ(registry->getPropertyDialog(), &propertyDialog);
    EXPECT_EQ(registry->getGraphWidgetManager(), builder);

    // Each entry on its own: clearing one keeps the others.
    registry->setMainWindow(nullptr);
    EXPECT_EQ(test::thrownText<std::runtime_error>([&] { registry->getMainWindow(); }), getters()[1].message);
    EXPECT_EQ(registry->getPropertyDialog(), &propertyDialog);
    EXPECT_EQ(registry->getGraphWidgetManager(), builder);

    registry->setMainWindow(&window);
    EXPECT_EQ(registry->getMainWindow(), &window);
    registry->setPropertyDialog(nullptr);
    registry->setGraphWidgetManager(nullptr);
    EXPECT_EQ(test::thrownText<std::runtime_error>([&] { registry->getPropertyDialog(); }), getters()[2].message);
    EXPECT_EQ(test::thrownText<std::runtime_error>([&] { registry->getGraphWidgetManager(); }), getters()[0].message);
    registry->setMainWindow(nullptr);
}

TEST(WidgetManagerTest, SetWidgetRefusesEveryWidgetWithoutLogging)
{
    ScopedCapture capture;
    // A widget is never looked at: the null pointer is refused like any other.
    EXPECT_EQ(test::thrownText<std::invalid_argument>([] { WidgetManager::getInstance()->setWidget(nullptr); }),
              "tessal::gui::WidgetManager::setWidget: unsupported widget type");
    EXPECT_TRUE(capture.records().empty());
}

} // namespace
} // namespace gui
} // namespace tessal
