// The add-vertex and add-edge dialogs: their forms, the list of registered types (descending, the
// first row preselected) and the answers of both pages.
#include <tessal/EdgeTypeManager.hpp>
#include <tessal/VertexTypeManager.hpp>
#include <tessal/gui/AddEdgeDialog.hpp>
#include <tessal/gui/AddVertexDialog.hpp>

#include "support/ModalDialogDriver.hpp"
#include "RegistryTestElements.hpp"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <set>
#include <string>

namespace tessal {
namespace gui {
namespace {

using test::ModalDialogDriver;

// Types that sort below the plain ones ("tessal::Vertex", "tessal::Edge"), so that the lists hold
// several names while the greatest stays the plain type's.
[[maybe_unused]] const bool registered = [] {
    // Names are compared byte by byte. 'G' sorts before 't', and "tessal::G" before "tessal::V",
    // so both names stay below "tessal::Vertex".
    for(const char* name : {"GuiTestVertex", "tessal::GuiTestVertex"})
        VertexTypeManager::getInstance()->registerType(std::make_shared<test::NamedElement<Vertex>>(name),
                                                       Vertex::PtrList(), true);
    // Likewise "tessal::D" sorts before "tessal::E", which keeps both names below "tessal::Edge".
    for(const char* name : {"GuiTestEdge", "tessal::DemoEdge"})
        EdgeTypeManager::getInstance()->registerType(std::make_shared<test::NamedElement<Edge>>(name),
                                                     Edge::PtrList(), true);
    // The value serves just to initialise the constant, which makes the registrations run during
    // static initialisation, before any test builds a dialog.
    return true;
}();

/// What differs between the two dialogs.
template <typename Dialog>
struct DialogTraits;

// The primary template has no definition, so adding a dialog to the typed tests without a
// specialisation like this one fails to compile.
template <>
struct DialogTraits<AddVertexDialog>
{
    // A std::set iterates in ascending order, the reverse of what the dialog shows; the tests turn
    // it round themselves.
    static std::set<std::string> registeredTypes() { return VertexTypeManager::getInstance()->getSupportedTypes(); }
    // Nothing here takes the type out again, so it stays visible to tests that run later. The name
    // should therefore sort below the others, or the preselected row of those tests would change.
    static void registerLateType(const std::string& name)
    {
        VertexTypeManager::getInstance()->registerType(std::make_shared<test::NamedElement<Vertex>>(name),
                                                       Vertex::PtrList(), true);
    }
    static constexpr const char* objectName = "AddVertexDialog";
    // What the edit page answers before anything is typed into it.
    static constexpr const char* presetClassname = "tessal::TheVertexClass";
    static constexpr int height = 146;
};

template <>
struct DialogTraits<AddEdgeDialog>
{
    static std::set<std::string> registeredTypes() { return EdgeTypeManager::getInstance()->getSupportedTypes(); }
    static void registerLateType(const std::string& name)
    {
        EdgeTypeManager::getInstance()->registerType(std::make_shared<test::NamedElement<Edge>>(name),
                                                     Edge::PtrList(), true);
    }
    static constexpr const char* objectName = "AddEdgeDialog";
    static constexpr const char* presetClassname = "tessal::TheEdgeClass";
    static constexpr int height = 158;
};

// The helpers are static and take the dialog, so a test can use them through the class name and
// work with several dialogs at once.
template <typename Dialog>
class AddElementDialogTest : public ::testing::Test
{
protected:
    using Traits = DialogTraits<Dialog>;

    template <typename Child>
    static Child* child(Dialog& dialog, const char* name)
    {
        // The dialog's type depends on the template parameter, hence the "template" keyword before
        // findChild. The search goes through nested children too, so widgets inside the tab pages
        // are found.
        Child* found = dialog.template findChild<Child*>(QString::fromLatin1(name));
        // A fatal assertion is possible only in functions returning void, so a missing widget is
        // reported with its name and null is returned.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Keeps the order of the rows: the first entry is row 0, the one preselected in a new dialog.
    static QStringList listed(Dialog& dialog)
    {
        QStringList names;
        QComboBox* box = child<QComboBox>(dialog, "comboBox_className");
        for(int row = 0; row < box->count(); ++row)
            names << box->itemText(row);
        return names;
    }

    /// Runs the dialog modally, as its callers do, and presses a button of its button box.
    static int execAndPress(Dialog& dialog, QDialogButtonBox::StandardButton button)
    {
        ModalDialogDriver driver;
        // Must be queued before exec(), which does not return until the dialog is closed. The
        // click thus happens inside the dialog's own event loop.
        driver.then([button](QWidget* shown) {
            shown->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(button)->click();
        });
        return dialog.exec();
    }
};

using Dialogs = ::testing::Types<AddVertexDialog, AddEdgeDialog>;
// The empty third argument picks gtest's default names (/0, /1) without the GNU extension of
// giving a variadic macro no argument at all.
TYPED_TEST_SUITE(AddElementDialogTest, Dialogs, );

TYPED_TEST(AddElementDialogTest, FormHasItsWidgetsTextsAndSize)
{
    using Test = AddElementDialogTest<TypeParam>;
    TypeParam dialog;
    EXPECT_EQ(dialog.objectName(), QLatin1String(Test::Traits::objectName));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Dialog"));
    EXPECT_EQ(dialog.size(), QSize(413, Test::Traits::height));
    EXPECT_EQ(dialog.parent(), nullptr);

    QTabWidget* tabs = Test::template child<QTabWidget>(dialog, "tabWidget");
    // Fatal, because the pages with index 0 and 1 are dereferenced below.
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Preselect"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Edit"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->widget(0)->objectName(), QStringLiteral("tab"));
    EXPECT_EQ(tabs->widget(1)->objectName(), QStringLiteral("tab_2"));
    EXPECT_EQ(Test::template child<QLabel>(dialog, "label")->text(), QStringLiteral("ClassName:"));
    EXPECT_EQ(Test::template child<QLabel>(dialog, "label_3")->text(), QStringLiteral("ClassName:"));
    EXPECT_EQ(Test::template child<QLabel>(dialog, "label_4")->text(), QStringLiteral("Label:"));
    EXPECT_TRUE(tabs->widget(0)->isAncestorOf(Test::template child<QComboBox>(dialog, "comboBox_className")));
    EXPECT_TRUE(tabs->widget(1)->isAncestorOf(Test::template child<QLineEdit>(dialog, "lineEdit_className")));
    // The label's field lies outside the tabs, so it can be filled in whichever page is current.
    EXPECT_FALSE(tabs->isAncestorOf(Test::template child<QLineEdit>(dialog, "lineEdit_label")));
    EXPECT_EQ(Test::template child<QComboBox>(dialog, "comboBox_className")->sizePolicy(),
              QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed));

    QDialogButtonBox* buttons = Test::template child<QDialogButtonBox>(dialog, "buttonBox");
    EXPECT_EQ(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons->orientation(), Qt::Horizontal);
}

TYPED_TEST(AddElementDialogTest, ListsTheRegisteredTypesDescendingWithTheFirstRowCurrent)
{
    using Test = AddElementDialogTest<TypeParam>;
    TypeParam dialog;
    QStringList expected;
    // Prepending while walking upwards reverses the order: a, b, c becomes c, b, a.
    for(const std::string& name : Test::Traits::registeredTypes())
        expected.prepend(QString::fromStdString(name));
    // Two types are registered at the top of this file and the plain one exists besides. With
    // fewer names a wrong order could go unnoticed.
    ASSERT_GE(expected.size(), 3);
    EXPECT_EQ(Test::listed(dialog), expected);
    EXPECT_EQ(Test::template child<QComboBox>(dialog, "comboBox_className")->currentIndex(), 0);
    EXPECT_EQ(dialog.getClassname(), expected.front());
}

TYPED_TEST(AddElementDialogTest, AcceptedUnchangedGivesTheGreatestTypeAndTheLabelTheLabel)
{
    using Test = AddElementDialogTest<TypeParam>;
    TypeParam dialog;
    ASSERT_EQ(Test::execAndPress(dialog, QDialogButtonBox::Ok), QDialog::Accepted);
    // The last element of the ascending set is the first row of the descending list. The temporary
    // set lives until the end of the statement, long enough for the dereferenced iterator.
    EXPECT_EQ(dialog.getClassname().toStdString(), *Test::Traits::registeredTypes().rbegin());
    EXPECT_EQ(dialog.getLabel(), QStringLiteral("TheLabel"));
}

TYPED_TEST(AddElementDialogTest, CancelledDialogIsRejected)
{
    using Test = AddElementDialogTest<TypeParam>;
    TypeParam dialog;
    EXPECT_EQ(Test::execAndPress(dialog, QDialogButtonBox::Cancel), QDialog::Rejected);
}

TYPED_TEST(AddElementDialogTest, EditPageGivesTheTypedNameAndPreselectTheListAgain)
{
    using Test = AddElementDialogTest<TypeParam>;
    TypeParam dialog;
    // A copy, not a reference: the list returned by listed() is gone after this statement.
    const QString greatest = Test::listed(dialog).front();
    QTabWidget* tabs = Test::template child<QTabWidget>(dialog, "tabWidget");
    QLineEdit* typed = Test::template child<QLineEdit>(dialog, "lineEdit_className");

    // The current page decides which widget getClassname() reads, so switching tabs changes the
    // answer without any other input.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(dialog.getClassname(), QLatin1String(Test::Traits::presetClassname));
    typed->setText(QStringLiteral("tessal::Typed"));
    EXPECT_EQ(dialog.getClassname(), QStringLiteral("tessal::Typed"));

    tabs->setCurrentIndex(0);
    // The text typed on the other page is kept but does not count while this page is current.
    EXPECT_EQ(dialog.getClassname(), greatest);
    QComboBox* box = Test::template child<QComboBox>(dialog, "comboBox_className");
    // The last row holds the smallest name, so it differs from the preselected one as long as the
    // list has several entries.
    box->setCurrentIndex(box->count() - 1);
    EXPECT_EQ(dialog.getClassname(), box->itemText(box->count() - 1));

    // The typed page's answer reaches the caller after the dialog is accepted.
    tabs->setCurrentIndex(1);
    Test::template child<QLineEdit>(dialog, "lineEdit_label")->setText(QStringLiteral("Zürich → Genève"));
    ASSERT_EQ(Test::execAndPress(dialog, QDialogButtonBox::Ok), QDialog::Accepted);
    // The edit page was current when Ok was pressed, and that choice still governs the answer
    // after the dialog has closed.
    EXPECT_EQ(dialog.getClassname(), QStringLiteral("tessal::Typed"));
    // Spelled as UTF-8 bytes so that the check does not depend on how the compiler reads this
    // source. A hex escape runs on to the first character that is no hex digit; here 'r', the
    // space and 'v' end them.
    EXPECT_EQ(dialog.getLabel().toStdString(), "Z\xc3\xbcrich \xe2\x86\x92 Gen\xc3\xa8ve");
}

TYPED_TEST(AddElementDialogTest, TypesRegisteredLaterAreNotInAnOpenDialog)
{
    using Test = AddElementDialogTest<TypeParam>;
    TypeParam open;
    const QStringList before = Test::listed(open);
    // Sorts last, whatever else is registered.
    Test::Traits::registerLateType("ALateType");
    // The rows are filled in when the dialog is built and do not follow the registry afterwards.
    EXPECT_EQ(Test::listed(open), before);

    TypeParam later;
    // 'A' sorts before 'G' and 't', so in descending order the name comes last and the preselected
    // first row stays as it was.
    EXPECT_EQ(Test::listed(later).back(), QStringLiteral("ALateType"));
}

TEST(AddVertexDialogTest, AcceptedUnchangedGivesThePlainVertex)
{
    AddVertexDialog dialog;
    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::accept());
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    // "tessal::Vertex" is greater than "tessal::GuiTestVertex" and "GuiTestVertex", so it is in
    // the first row. A vertex type registered with a greater name would change this answer.
    EXPECT_EQ(dialog.getClassname(), QStringLiteral("tessal::Vertex"));
    EXPECT_EQ(dialog.getLabel(), QStringLiteral("TheLabel"));
}

// The library registers the weighted edge while it loads; it sorts above the plain edge.
TEST(AddEdgeDialogTest, AcceptedUnchangedGivesTheWeightedEdge)
{
    AddEdgeDialog dialog;
    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::accept());
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    // After the common "tessal::" the letter 'N' is greater than 'E', which puts this type above
    // "tessal::Edge" and into the first row.
    EXPECT_EQ(dialog.getClassname(), QStringLiteral("tessal::NWeightedEdge_i_5"));
    EXPECT_EQ(dialog.getLabel(), QStringLiteral("TheLabel"));
}

} // namespace
} // namespace gui
} // namespace tessal
