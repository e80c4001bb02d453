// The grid layout dialog: its boxes show and write the registered grid layout's numbers.
#include <tessal/gui/GraphLayoutManager.hpp>
#include <tessal/gui/dialogs/GridLayout.hpp>
#include <tessal/gui/layouts/GridLayout.hpp>

#include "GraphViewFixture.hpp"
#include "support/ModalDialogDriver.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTranslator>

#include <set>
#include <string>

namespace tessal {
namespace gui {
namespace {

using test::ModalDialogDriver;

// Looks the layout up by name in the manager's shared instance; the result is null if what it
// finds is not a grid layout. The tests and the dialog work on this one object, so the numbers a
// test sets stay in it for the next.
layouts::GridLayout::Ptr registeredGrid()
{
    return std::dynamic_pointer_cast<layouts::GridLayout>(
        GraphLayoutManager::getInstance()->getGraphLayout("grid-layout-default"));
}

template <typename Box>
Box* box(const QDialog& dialog, const char* name)
{
    // Name and class must both match. The check is a non-fatal one because this function returns a
    // value, so a caller still gets the null pointer after a failure.
    Box* found = dialog.findChild<Box*>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return found;
}

TEST(GridLayoutDialogTest, ShowsTheLayoutsNumbersAndTheLayoutTakesThemBackAsTheBoxesHoldThem)
{
    const layouts::GridLayout::Ptr grid = registeredGrid();
    ASSERT_TRUE(grid);
    // Each number tries another path through the boxes: 2.5 and 3.0 fit and come back unchanged,
    // 25.0 is cut to 10.0, and 1.5 becomes 1 in an integer box.
    grid->setColumnScaling(2.5);
    grid->setRowScaling(25.0); // beyond the box's range
    grid->setColumnOffset(3.0);
    grid->setRowOffset(1.5);

    dialogs::GridLayout dialog;
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("GridLayout"));
    EXPECT_EQ(dialog.getGridLayout(), grid);
    std::set<QString> titles;
    for(const QGroupBox* group : dialog.findChildren<QGroupBox*>())
        titles.insert(group->title());
    EXPECT_EQ(titles, (std::set<QString>{"Scaling Factor", "Offset"}));
    // A multiset, since "Column" and "Row" each occur twice; a plain set would still match if one
    // of a pair were gone.
    std::multiset<QString> labels;
    for(const QLabel* label : dialog.findChildren<QLabel*>())
        labels.insert(label->text());
    EXPECT_EQ(labels, (std::multiset<QString>{"Column", "Column", "Row", "Row"}));

    EXPECT_EQ(box<QDoubleSpinBox>(dialog, "columnScalingSpinBox")->value(), 2.5);
    EXPECT_EQ(box<QDoubleSpinBox>(dialog, "rowScalingSpinBox")->value(), 10.0);
    EXPECT_EQ(box<QSpinBox>(dialog, "columnOffsetSpinBox")->value(), 3);
    EXPECT_EQ(box<QSpinBox>(dialog, "rowOffsetSpinBox")->value(), 1);
    // No box was edited: opening the dialog alone has already written the boxes' values back to
    // the layout.
    EXPECT_EQ(grid->getColumnScaling(), 2.5);
    EXPECT_EQ(grid->getRowScaling(), 10.0) << "clamped by the box";
    EXPECT_EQ(grid->getColumnOffset(), 3.0);
    EXPECT_EQ(grid->getRowOffset(), 1.0) << "truncated by the box";
}

TEST(GridLayoutDialogTest, BoxValuesReachTheLayoutAtOnceAndThePositionsAtItsNextUpdate)
{
    const layouts::GridLayout::Ptr grid = registeredGrid();
    test::SmallGraph g({"a", "b"});
    test::RegistryGraphView view(g.graph);
    view.updateVisualization();
    auto& items = const_cast<GraphWidget::VertexItemMap&>(view.vertexItems());
    grid->update(g.graph, "", items, view.scene());
    // A copy, as auto drops any reference, taken after an update so that there are positions to
    // compare with.
    const auto before = grid->getCoordinates(g.graph);

    dialogs::GridLayout dialog;
    box<QSpinBox>(dialog, "columnOffsetSpinBox")->setValue(2);
    EXPECT_EQ(grid->getColumnOffset(), 2.0);
    box<QSpinBox>(dialog, "rowOffsetSpinBox")->setValue(4);
    EXPECT_EQ(grid->getRowOffset(), 4.0);
    box<QDoubleSpinBox>(dialog, "columnScalingSpinBox")->setValue(0.5);
    EXPECT_EQ(grid->getColumnScaling(), 0.5);
    box<QDoubleSpinBox>(dialog, "rowScalingSpinBox")->setValue(3.0);
    EXPECT_EQ(grid->getRowScaling(), 3.0);
    EXPECT_EQ(grid->getCoordinates(g.graph), before);

    grid->update(g.graph, "", items, view.scene());
    EXPECT_NE(grid->getCoordinates(g.graph), before);
    const std::string first = g.graph->getAllVertices().front()->getLabel();
    // The first vertex stands in column 0. The offset is added before scaling, (0 + 2) * 0.5 =
    // 1.0; scaling first would give 0 * 0.5 + 2 = 2.0.
    EXPECT_EQ(grid->getXPosition(first), (0 + 2) * 0.5);
}

TEST(GridLayoutDialogTest, ExecuteReturnsTheResultOfTheDialog)
{
    {
        ModalDialogDriver driver;
        driver.then([](QWidget* dialog) {
            // Takes the first push button in the dialog, without a name; the accepted result below
            // depends on that being the accepting one.
            auto* ok = dialog->findChild<QPushButton*>();
            ASSERT_TRUE(ok);
            ok->click();
        });
        EXPECT_EQ(dialogs::GridLayout::execute(), QDialog::Accepted);
        ASSERT_EQ(driver.records().size(), 1u);
        EXPECT_EQ(driver.records()[0].title, QStringLiteral("GridLayout"));
    }
    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::cancel());
    EXPECT_EQ(dialogs::GridLayout::execute(), QDialog::Rejected);
}

/// Marks every text it is asked for and remembers the contexts asked.
class RecordingTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override
    {
        (void) disambiguation;
        (void) n;
        contexts.insert(QString::fromLatin1(context));
        return QStringLiteral("<") + QString::fromUtf8(sourceText) + QStringLiteral(">");
    }
    // A translator without loaded data counts as empty, and installTranslator() then reports
    // failure and announces no language change; false makes this one count as filled.
    bool isEmpty() const override { return false; }

    mutable std::set<QString> contexts;
};

TEST(GridLayoutDialogTest, TextsAreTranslatedInTheContextDialog)
{
    RecordingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    {
        // Built after the installation, as the texts are fetched while the dialog is made, and
        // gone before the translator is removed and destroyed.
        dialogs::GridLayout dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("<GridLayout>"));
        EXPECT_EQ(box<QLabel>(dialog, "rowScalingLabel")->text(), QStringLiteral("<Row>"));
    }
    QCoreApplication::removeTranslator(&translator);
    // Contexts of Qt's own widgets may be recorded as well, so only these two are looked up.
    EXPECT_EQ(translator.contexts.count(QStringLiteral("Dialog")), 1u);
    EXPECT_EQ(translator.contexts.count(QStringLiteral("GridLayoutDialog")), 0u);
}

} // namespace
} // namespace gui
} // namespace tessal
