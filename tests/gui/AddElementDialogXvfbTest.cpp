// The add-vertex dialog on a real X server, driven as a user would: clicks on the "Edit" tab and
// into the fields, typed text, Return; a screenshot shows the filled-in dialog.
#include <tessal/gui/AddVertexDialog.hpp>

#include "support/GuiTestEnvironment.hpp"
#include "support/ModalDialogDriver.hpp"
#include "support/TestSupport.hpp"
#include "support/XvfbDisplay.hpp"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

namespace tessal {
namespace gui {
namespace {

using test::ModalDialogDriver;
using test::XvfbDisplay;

TEST(AddVertexDialogXvfbTest, TypedClassNameAndLabelAreTakenWithReturn)
{
    if(!XvfbDisplay::available())
        GTEST_SKIP() << "needs an X server (run through tests/support/run-gui-test)";

    const QString screenshot = QString::fromStdString(TESSAL_BINARY_DIR) + "/add-vertex-dialog.png";
    AddVertexDialog dialog;
    ModalDialogDriver driver(std::chrono::seconds(30));
    driver.then([&](QWidget*) {
        ASSERT_TRUE(test::waitUntil([&] { return dialog.isActiveWindow(); }));
        auto* tabs = dialog.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
        auto* className = dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit_className"));
        auto* label = dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit_label"));

        XvfbDisplay::clickOn(tabs->tabBar(), tabs->tabBar()->tabRect(1).center());
        ASSERT_TRUE(test::waitUntil([&] { return tabs->currentIndex() == 1; }));
        XvfbDisplay::clickOn(className);
        XvfbDisplay::key(QStringLiteral("ctrl+a"));
        XvfbDisplay::type(QStringLiteral("tessal::TypedVertex"));
        XvfbDisplay::clickOn(label);
        XvfbDisplay::key(QStringLiteral("ctrl+a"));
        XvfbDisplay::type(QStringLiteral("Mill lane"));
        ASSERT_TRUE(test::waitUntil([&] { return label->text() == QStringLiteral("Mill lane"); }));
        XvfbDisplay::saveScreenshot(screenshot, &dialog);
        XvfbDisplay::key(QStringLiteral("Return"));
    });

    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.getClassname(), QStringLiteral("tessal::TypedVertex"));
    EXPECT_EQ(dialog.getLabel(), QStringLiteral("Mill lane"));

    // The screenshot is the real screen: the dialog's light window and its dark typed text.
    QImage image(screenshot);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), dialog.size());
    int dark = 0;
    for(int y = 0; y < image.height(); ++y)
        for(int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 80 ? 1 : 0;
    EXPECT_GT(dark, 200) << "no text on the screenshot";
    EXPECT_LT(dark, image.width() * image.height() / 4) << "the screenshot is mostly dark";
}

} // namespace
} // namespace gui
} // namespace tessal
