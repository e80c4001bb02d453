// The action commander: actions with text, icon, shortcut and status tip connected to a slot of
// their receiver, mapped actions handing their own object to the slot, and refused connections.
// The commander's members take the slot as a signature (what SLOT() makes), so the tests pass
// their slots in that form.
#include <tessal/gui/ActionCommander.hpp>

#include "support/TestSupport.hpp"

#include <vardek/logging/Logger.hpp>

#include <gtest/gtest.h>

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QObject>
#include <QPixmap>
#include <QSignalMapper>

#include <functional>
#include <stdexcept>
#include <vector>

namespace tessal {
namespace gui {
namespace {

using vardek::logging::ScopedCapture;

// Q_OBJECT puts hit() and take(QObject*) into the meta object, where a connection made from a
// signature string looks them up at run time. The moc output included at the end of the file
// supplies that table.
class Receiver : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    int hits = 0;
    // Objects in the order the slot received them, repeats included, so a test can compare a whole
    // sequence of triggers. The pointers are borrowed, not owned.
    std::vector<QObject*> taken;

public slots:
    void hit() { ++hits; }
    void take(QObject* object) { taken.push_back(object); }
};

// A single flat colour, so that one pixel read back from an action's icon is enough to recognise
// it.
QIcon redIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

/// The actions the receivers own, and the signal mappers.
int actionsOf(const QObject& owner)
{
    // Grandchildren are left out on purpose: the count then tells whether the action belongs to
    // this very object.
    return owner.findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly).size();
}
int mappersOf(const QObject& owner)
{
    return owner.findChildren<QSignalMapper*>(QString(), Qt::FindDirectChildrenOnly).size();
}

// One way of calling addAction together with what it should lead to. The test body is shared, so a
// further overload needs just another entry in the list below.
struct AddActionCase
{
    // Becomes the last part of the test's name, so it must be unique among the cases and consist
    // of letters, digits or underscores.
    const char* name;
    bool withIcon;
    bool toParent; ///< the commander's parent receives (no receiver given, or null to the six-argument member)
    // Takes the commander as const, so the cases compile only while addAction can be called on a
    // const commander. The cases that go to the parent ignore the receiver.
    std::function<QAction*(const ActionCommander&, Receiver& receiver)> add;
};

class AddActionTest : public ::testing::TestWithParam<AddActionCase>
{};

TEST_P(AddActionTest, ActionHasTheLabelIconAndOwnerAndTriggersTheSlot)
{
    const AddActionCase& c = GetParam();
    // Parent and receiver are of the same class, so a connection to the wrong one would still
    // succeed and show up in that object's hits.
    Receiver parent;
    Receiver receiver;
    ActionCommander commander(&parent);

    QAction* action = c.add(commander, receiver);
    // Fatal, because the checks below dereference the action.
    ASSERT_NE(action, nullptr);
    // For "ShortcutNullReceiver" toParent is true: the parent must own the action and count the
    // triggers, while the receiver stays without action and hits. For "Receiver" the roles are
    // swapped.
    Receiver& expected = c.toParent ? parent : receiver;
    Receiver& other = c.toParent ? receiver : parent;

    // Taken as UTF-8 and unchanged: no accelerator, no translation.
    EXPECT_EQ(action->text(), QStringLiteral("Öffnen & mehr"));
    EXPECT_EQ(action->parent(), &expected);
    EXPECT_EQ(actionsOf(other), 0);
    EXPECT_EQ(action->icon().isNull(), !c.withIcon);
    if(c.withIcon)
    {
        // An action without a setting of its own follows the application-wide attribute for icons
        // in menus, which may hide them.
        EXPECT_TRUE(action->isIconVisibleInMenu());
        // Pixel (8, 8) lies in the middle of the 16 by 16 pixmap, away from any edge.
        EXPECT_EQ(action->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    }

    // Two triggers tell a lasting single connection from others: a slot connected twice would
    // count 4, one that is dropped after its first call would count 1.
    action->trigger();
    action->trigger();
    EXPECT_EQ(expected.hits, 2);
    EXPECT_EQ(other.hits, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Members, AddActionTest,
    ::testing::Values(AddActionCase{"Receiver", false, false,
                                    [](const ActionCommander& commander, Receiver& receiver) {
                                        return commander.addAction("Öffnen & mehr", SLOT(hit()), &receiver);
                                    }},
                      AddActionCase{"IconReceiver", true, false,
                                    [](const ActionCommander& commander, Receiver& receiver) {
                                        return commander.addAction("Öffnen & mehr", SLOT(hit()), redIcon(), &receiver);
                                    }},
                      AddActionCase{"Parent", false, true,
                                    [](const ActionCommander& commander, Receiver&) {
                                        return commander.addAction("Öffnen & mehr", SLOT(hit()));
                                    }},
                      AddActionCase{"IconParent", true, true,
                                    [](const ActionCommander& commander, Receiver&) {
                                        return commander.addAction("Öffnen & mehr", SLOT(hit()), redIcon());
                                    }},
                      AddActionCase{"ShortcutReceiver", true, false,
                                    [](const ActionCommander& commander, Receiver& receiver) {
                                        // An empty shortcut and tip keep the longest overload
                                        // comparable with the shorter ones, so the same
                                        // expectations serve for it.
                                        return commander.addAction("Öffnen & mehr", SLOT(hit()), redIcon(),
                                                                   QKeySequence(), QString(), &receiver);
                                    }},
                      AddActionCase{"ShortcutNullReceiver", true, true,
                                    [](const ActionCommander& commander, Receiver&) {
                                        // The null is passed explicitly here, whereas the
                                        // "IconParent" case leaves the receiver out. Both must end
                                        // at the commander's parent.
                                        return commander.addAction("Öffnen & mehr", SLOT(hit()), redIcon(),
                                                                   QKeySequence(), QString(), nullptr);
                                    }}),
    [](const ::testing::TestParamInfo<AddActionCase>& info) { return std::string(info.param.name); });

TEST(ActionCommanderTest, ShortcutIsAlwaysSetAndOnlyANonEmptyStatusTip)
{
    Receiver parent;
    ActionCommander commander(&parent);

    // The key behind a standard shortcut such as Open depends on the platform. Building the
    // expected value from the same constant below keeps the comparison valid everywhere.
    QAction* open = commander.addAction("Import", SLOT(hit()), redIcon(), QKeySequence(QKeySequence::Open),
                                        QStringLiteral("Import graph from file"));
    EXPECT_EQ(open->shortcut(), QKeySequence(QKeySequence::Open));
    EXPECT_EQ(open->statusTip(), QStringLiteral("Import graph from file"));
    EXPECT_EQ(open->parent(), &parent);

    QAction* layout = commander.addAction("Layout", SLOT(hit()), redIcon(), QKeySequence(), QString());
    EXPECT_TRUE(layout->shortcut().isEmpty());
    EXPECT_TRUE(layout->statusTip().isEmpty());

    // The shortcut must arrive although no status tip results, so the two settings must not depend
    // on each other.
    QAction* again =
        commander.addAction("Again", SLOT(hit()), redIcon(), QKeySequence(Qt::CTRL + Qt::Key_G), QStringLiteral(""));
    EXPECT_TRUE(again->statusTip().isEmpty());
    EXPECT_EQ(again->shortcut(), QKeySequence(Qt::CTRL + Qt::Key_G));
}

TEST(ActionCommanderTest, RefusedConnectionIsLoggedOnceAndThrownAndTheActionStaysWithItsReceiver)
{
    // One string serves for both the log record and the exception, which pins them to the same
    // wording.
    const std::string expected =
        "tessal::gui::ActionCommander::addAction: Failed to connect action Import to the widget menu";
    struct Refusal
    {
        // Looked up by its signature at run time, so a wrong one still compiles and is refused
        // when connecting.
        const char* member;
        // Chooses between the overload with icon, shortcut and tip and the short one, so that the
        // refusal is seen through both.
        bool icon;
    };
    // A slot the receiver lacks, one with an argument type it lacks, and one that needs an
    // argument triggered() does not give.
    for(const Refusal& refusal :
        {Refusal{SLOT(missing()), false}, Refusal{SLOT(hit(int)), true}, Refusal{SLOT(take(QObject*)), false}})
    {
        SCOPED_TRACE(refusal.member);
        // A new receiver each round, because the check for exactly one action would otherwise
        // count those of earlier rounds too.
        Receiver receiver;
        ActionCommander commander(&receiver);
        ScopedCapture capture;
        EXPECT_EQ(test::thrownText<std::runtime_error>([&] {
                      if(refusal.icon)
                          commander.addAction("Import", refusal.member, redIcon(), QKeySequence(QKeySequence::Open),
                                              QStringLiteral("tip"));
                      else
                          commander.addAction("Import", refusal.member);
                  }),
                  expected);
        EXPECT_EQ(capture.texts(vardek::logging::Error), std::vector<std::string>{expected});
        // The line above looks at errors alone; this one also rules out additional records of
        // other levels. It is fatal because the first record is indexed next.
        ASSERT_EQ(capture.records().size(), 1u);
        EXPECT_EQ(capture.records()[0].category, "tessal");
        // Searched for rather than compared, since the text of a function's signature differs
        // between compilers.
        EXPECT_NE(capture.records()[0].function.find("ActionCommander::addAction"), std::string::npos);
        // The action exists as its receiver's child and triggers nothing.
        ASSERT_EQ(actionsOf(receiver), 1);
        // The lookup needs no name because the assertion above has established that there is
        // exactly one action.
        receiver.findChild<QAction*>()->trigger();
        EXPECT_EQ(receiver.hits, 0);
    }
}

TEST(ActionCommanderTest, NullReceiverIsRefusedAndLeavesNoActionBehind)
{
    // With neither a parent nor a receiver there is no object to connect to, so both calls below
    // must fail.
    ActionCommander commander(nullptr);
    ScopedCapture capture;
    EXPECT_EQ(test::thrownText<std::runtime_error>([&] { commander.addAction("Play", SLOT(hit())); }),
              "tessal::gui::ActionCommander::addAction: Failed to connect action Play to the widget menu");
    // The null here is the mapped object; the receiver is left out and falls back to the
    // commander's parent, which is null as well.
    EXPECT_EQ(
        test::thrownText<std::runtime_error>([&] { commander.addMappedAction("Play", SLOT(take(QObject*)), nullptr); }),
        "tessal::gui::ActionCommander::addMappedAction: Failed to connect action Play to the widget menu");
    // One error per refused call: the capture spans both, hence 2.
    EXPECT_EQ(capture.texts(vardek::logging::Error).size(), 2u);
    // (Nothing owns the action and mapper made before the refusal: the leak checker of the
    // sanitizer build sees that they are deleted.)
}

TEST(ActionCommanderTest, MappedActionsEachHandTheirOwnObjectToTheSlot)
{
    Receiver parent;
    Receiver receiver;
    // Plain objects will do, as the slot just records their addresses.
    QObject first;
    QObject second;
    ActionCommander commander(&parent);

    QAction* one = commander.addMappedAction("One", SLOT(take(QObject*)), &first, &receiver);
    QAction* two = commander.addMappedAction("Two", SLOT(take(QObject*)), &second, redIcon(), &receiver);
    EXPECT_EQ(one->parent(), &receiver);
    EXPECT_EQ(two->parent(), &receiver);
    // Each mapped action brings a mapper of its own, owned by the receiver like the action: two
    // actions, two mappers.
    EXPECT_EQ(mappersOf(receiver), 2);
    EXPECT_TRUE(one->icon().isNull());
    EXPECT_TRUE(two->isIconVisibleInMenu());
    EXPECT_FALSE(two->icon().isNull());

    // The order differs from that of creation and repeats one action. A mapper that handed over
    // the object added last, or went by creation order, could not give second, first, second.
    two->trigger();
    one->trigger();
    two->trigger();
    EXPECT_EQ(receiver.taken, (std::vector<QObject*>{&second, &first, &second}));

    // Without a receiver the commander's parent takes that role for the action, the mapper and the
    // slot call.
    QAction* three = commander.addMappedAction("Three", SLOT(take(QObject*)), &first);
    QAction* four = commander.addMappedAction("Four", SLOT(take(QObject*)), &second, redIcon());
    EXPECT_EQ(three->parent(), &parent);
    EXPECT_EQ(four->parent(), &parent);
    EXPECT_EQ(mappersOf(parent), 2);
    four->trigger();
    three->trigger();
    EXPECT_EQ(parent.taken, (std::vector<QObject*>{&second, &first}));
    // Still the three calls from above: triggering the parent's actions must not reach the
    // receiver.
    EXPECT_EQ(receiver.taken.size(), 3u);
}

TEST(ActionCommanderTest, MappedActionToASlotWithoutAnObjectIsRefused)
{
    Receiver receiver;
    QObject mapped;
    ActionCommander commander(&receiver);
    ScopedCapture capture;
    const std::string expected =
        "tessal::gui::ActionCommander::addMappedAction: Failed to connect action Pick to the widget menu";
    // Receiver has no hit(int), and a mapped action has an object to hand over, not a number.
    EXPECT_EQ(test::thrownText<std::runtime_error>(
                  [&] { commander.addMappedAction("Pick", SLOT(hit(int)), &mapped, &receiver); }),
              expected);
    EXPECT_EQ(capture.texts(vardek::logging::Error), std::vector<std::string>{expected});
    // at() throws on an empty list, so a missing record ends in a failed test instead of an
    // invalid access.
    EXPECT_NE(capture.records().at(0).function.find("ActionCommander::addMappedAction"), std::string::npos);
    // The refusal comes after both objects were made, and they remain children of the receiver,
    // which deletes them with itself.
    EXPECT_EQ(actionsOf(receiver), 1);
    EXPECT_EQ(mappersOf(receiver), 1);
}

} // namespace
} // namespace gui
} // namespace tessal

#include "ActionCommanderTest.moc"
