// The main window: its form, menus, tool bar, status tips and shortcuts, the recent-file entries,
// import (through the dialog and the recent list), export, layouts, the commands that only act on
// the view page, and failures reported in the status bar instead of thrown.
#include <tessal/gui/TessalGui.hpp>

#include <tessal/GraphIO.hpp>
#include <tessal/gui/BaseGraphView.hpp>
#include <tessal/gui/GraphLayoutManager.hpp>
#include <tessal/gui/VertexItemBase.hpp>
#include <tessal/gui/VertexItemTypeManager.hpp>
#include <tessal/gui/dialogs/IODialog.hpp>
#include <tessal/io/GVGraph.hpp>

#include "GraphViewFixture.hpp"
#include "support/ModalDialogDriver.hpp"
#include "support/TestFiles.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>
#include <vardek/logging/Logger.hpp>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTranslator>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tessal {
namespace gui {
namespace {

using test::BoxVertexItem;
using test::itemsOfKind;
using test::ModalDialogDriver;
using test::SmallGraph;
using test::TemporaryDirectory;
using test::waitUntil;
using test::writeFile;
using vardek::logging::Priority;
using vardek::logging::ScopedCapture;

// The path arrives as a macro, which must expand to a string literal because QStringLiteral works
// on literals only. Tests below count on the file behind it: it is named graph.gexf and holds five
// labelled vertices and six edges, so a change to the example graph means a change to those
// expectations.
const QString ExampleGraph = QStringLiteral(TESSAL_EXAMPLE_GRAPH);

// The search goes by type through the window's whole widget tree and gives null when there is no
// view. The window keeps ownership, so the pointer must not outlive it.
BaseGraphView* viewOf(const TessalGui& window)
{
    return window.findChild<BaseGraphView*>();
}

// Found by object name, so renaming the widget in the form makes this return null.
QTabWidget* tabsOf(const TessalGui& window)
{
    return window.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
}

// One entry per menu bar action, in menu bar order. An action without a menu adds a null pointer
// instead of being skipped, which keeps the positions the same as in the bar; recentActions relies
// on position 0 being the File menu.
std::vector<QMenu*> menusOf(const TessalGui& window)
{
    std::vector<QMenu*> menus;
    for(QAction* action : window.menuBar()->actions())
        menus.push_back(action->menu());
    return menus;
}

// The comparison takes in the accelerator mark and any translation: the File menu is found as
// "&File", not as "File", and as "&File!" while RecordingTranslator is installed.
QMenu* menuTitled(const TessalGui& window, const QString& title)
{
    for(QMenu* menu : menusOf(window))
        if(menu && menu->title() == title)
            return menu;
    return nullptr;
}

// Returns the first action with exactly this text, going through the menus in order. Recent-file
// entries are searched too but cannot be mistaken for a command, since their texts start with a
// number, as in "&1 g.gexf".
QAction* actionLabelled(const TessalGui& window, const QString& label)
{
    for(QMenu* menu : menusOf(window))
        for(QAction* action : menu->actions())
            if(action->text() == label)
                return action;
    return nullptr;
}

/// The five recent-file entries: the first (File) menu's actions between its two separators.
std::vector<QAction*> recentActions(const TessalGui& window)
{
    std::vector<QAction*> entries;
    int separators = 0;
    // The count is 0 over the four commands, 1 over the recent entries and 2 after the closing
    // separator, so only the middle stretch is collected. A menu lists its hidden actions as well,
    // so five entries come back even when no file is recent. A third separator among the commands
    // would shift the stretch.
    for(QAction* action : menusOf(window).at(0)->actions())
    {
        if(action->isSeparator())
            ++separators;
        else if(separators == 1)
            entries.push_back(action);
    }
    return entries;
}

// Writes the list where the import dialog keeps it: same organization, same settings label, same
// key. A window reads the list while it is built and again in updateRecentFileActions or after an
// import, so a test has to call this before one of those for the change to show in the menu.
void setRecentFiles(const QStringList& files)
{
    QSettings settings(QCoreApplication::organizationName(), dialogs::IODialog::DefaultSettingsLabel);
    settings.setValue(QStringLiteral("recentImportFileList"), files);
}

// A new QSettings object on each call reads the current value, not one remembered from before the
// action under test. A missing key gives an empty list.
QStringList recentFiles()
{
    return QSettings(QCoreApplication::organizationName(), dialogs::IODialog::DefaultSettingsLabel)
        .value(QStringLiteral("recentImportFileList"))
        .toStringList();
}

// A set makes the comparison independent of the order in which the graph lists its vertices, but
// it also merges equal labels. Where the number of vertices matters, the scene is checked with
// shownVertexLabels instead.
std::set<std::string> vertexLabels(const BaseGraph::Ptr& graph)
{
    std::set<std::string> labels;
    for(const Vertex::Ptr& vertex : graph->getAllVertices())
        labels.insert(vertex->getLabel());
    return labels;
}

/// The labels of the vertices whose items stand in the view's scene.
std::multiset<std::string> shownVertexLabels(const BaseGraphView& view)
{
    // A multiset keeps duplicates, so a vertex drawn twice shows up as a difference. With a plain
    // set, a redraw that forgot to clear the scene would pass unnoticed.
    std::multiset<std::string> labels;
    for(const VertexItemBase* item : itemsOfKind<VertexItemBase>(view.scene()))
        labels.insert(item->getVertex()->getLabel());
    return labels;
}

/// A marker in the scene that a redraw (which clears the scene) takes away. It is told by its data,
/// not by its address, which a new item may take over.
void markScene(BaseGraphView& view)
{
    auto* marker = new QGraphicsRectItem(0, 0, 1, 1);
    marker->setData(0, QStringLiteral("marker"));
    // From here the scene owns the marker and deletes it when it is cleared. The marker is a plain
    // rectangle, not a vertex or edge item, so counts of those are not changed by it.
    view.scene()->addItem(marker);
}

bool sceneIsMarked(const BaseGraphView& view)
{
    // Key 0 and the text have to match what markScene stores. An item without data under that key
    // gives an empty string and is passed over.
    for(const QGraphicsItem* item : view.scene()->items())
        if(item->data(0).toString() == QLatin1String("marker"))
            return true;
    return false;
}

// The object names are part of what is tested, since tabsOf and the lookups here find widgets by
// them. Pointers that are used further on are checked with ASSERT, which ends the test before a
// null one is dereferenced.
TEST(TessalGuiFormTest, FormBuildsTheWidgetTreeAndTheViewIsTheOnlyPage)
{
    SmallGraph g({"a", "b"}, {{"a", "b"}});
    TessalGui window(g.graph);
    EXPECT_EQ(window.objectName(), QStringLiteral("TessalGui"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("MainWindow"));
    EXPECT_EQ(window.size(), QSize(833, 600));

    auto* central = window.findChild<QWidget*>(QStringLiteral("centralwidget"));
    ASSERT_NE(central, nullptr);
    EXPECT_EQ(window.centralWidget(), central);
    auto* layout = window.findChild<QHBoxLayout*>(QStringLiteral("horizontalLayout"));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(central->layout(), layout);
    auto* splitter = window.findChild<QSplitter*>(QStringLiteral("splitter"));
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->orientation(), Qt::Horizontal);
    EXPECT_EQ(layout->indexOf(splitter), 0);
    QTabWidget* tabs = tabsOf(window);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(splitter->indexOf(tabs), 0);
    EXPECT_EQ(window.menuBar()->objectName(), QStringLiteral("menubar"));
    EXPECT_EQ(window.statusBar()->objectName(), QStringLiteral("statusbar"));
    // The placeholder pages are taken out, not deleted.
    EXPECT_NE(window.findChild<QWidget*>(QStringLiteral("tab")), nullptr);
    EXPECT_NE(window.findChild<QWidget*>(QStringLiteral("tab_2")), nullptr);

    BaseGraphView* view = viewOf(window);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->widget(0), view);
    EXPECT_EQ(tabs->currentWidget(), view);
    // The page title is the view's qualified class name, so renaming or moving the class changes
    // the text a user sees on the tab.
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("tessal::gui::BaseGraphView"));
    EXPECT_EQ(view->graph(), g.graph);
    // Drawn while the window was built: the page change reached the view.
    EXPECT_EQ(shownVertexLabels(*view), (std::multiset<std::string>{"a", "b"}));
    EXPECT_EQ(itemsOfKind<EdgeItemBase>(view->scene()).size(), 1u);
}

TEST(TessalGuiFormTest, DefaultWindowShowsANewEmptyGraphOfTheLemonBackend)
{
    TessalGui window;
    BaseGraphView* view = viewOf(window);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->graph());
    EXPECT_EQ(view->graph()->getImplementationType(), BaseGraph::LEMON_DIRECTED_GRAPH);
    EXPECT_TRUE(view->graph()->empty());
    // The view has a graph but nothing to draw, so the scene must hold no items at all, helper
    // items included.
    EXPECT_TRUE(view->scene()->items().isEmpty());
}

TEST(TessalGuiFormTest, NullGraphIsRefused)
{
    // The braces matter: with parentheses, "TessalGui window(BaseGraph::Ptr())" would declare a
    // function, nothing would be constructed and nothing thrown.
    EXPECT_THROW(TessalGui window{BaseGraph::Ptr()}, std::invalid_argument);
    // The constructor must not leave a half-built window behind when it throws. The list covers
    // the whole application, so a top-level widget still alive from another test would fail this
    // too.
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

// One row of the expected menu contents. The label doubles as the key for actionLabelled, so it
// has to be the exact text of the action; an empty shortcut means the action must have none.
struct ActionCase
{
    const char* label;
    const char* menu;
    const char* statusTip;
    QKeySequence shortcut;
    bool inToolBar;
};

/// The platform's key bindings exist once the application does.
std::vector<ActionCase> actionCases()
{
    // The order of the rows counts: the tool bar check picks those marked true from top to bottom
    // and expects the bar in that order, that is Import, Export, Layout. Standard keys are
    // compared instead of fixed combinations because Qt maps them differently per platform, and to
    // nothing on some.
    return {
        {"Import", "&File", "Import graph from file", QKeySequence(QKeySequence::Open), true},
        {"Export", "&File", "Export graph to file", QKeySequence(QKeySequence::SaveAs), true},
        {"Layout", "&File", "Select a layout", QKeySequence(), true},
        {"Save Scene", "&File", "Save scene", QKeySequence(), false},
        {"Play", "&View", "Play a graph", QKeySequence(), false},
        {"Reverse Play", "&View", "Reverse play a graph", QKeySequence(), false},
    };
}

TEST(TessalGuiMenuTest, MenusHoldTheCommandsWithStatusTipsShortcutsAndIcons)
{
    TessalGui window;
    std::vector<QMenu*> menus = menusOf(window);
    ASSERT_EQ(menus.size(), 2u);
    ASSERT_TRUE(menus[0] && menus[1]);
    EXPECT_EQ(menus[0]->title(), QStringLiteral("&File"));
    EXPECT_EQ(menus[1]->title(), QStringLiteral("&View"));

    // "&File": four commands, a separator, five recent-file entries, a separator.
    QStringList fileTexts;
    for(QAction* action : menus[0]->actions())
        fileTexts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    EXPECT_EQ(fileTexts.mid(0, 5), (QStringList{"Import", "Export", "Layout", "Save Scene", "|"}));
    // Four commands, one separator, five entries and the closing separator make 4 + 1 + 5 + 1 =
    // 11. The five entries are only counted here; their texts are checked in the recent-file
    // tests.
    EXPECT_EQ(fileTexts.size(), 11);
    EXPECT_EQ(fileTexts.last(), QStringLiteral("|"));
    QStringList viewTexts;
    for(QAction* action : menus[1]->actions())
        viewTexts << action->text();
    EXPECT_EQ(viewTexts, (QStringList{"Play", "Reverse Play"}));

    for(const ActionCase& c : actionCases())
    {
        SCOPED_TRACE(c.label);
        QAction* action = actionLabelled(window, QString::fromLatin1(c.label));
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(menuTitled(window, QString::fromLatin1(c.menu))->actions().contains(action));
        // The window, not the menu, is the parent and so deletes the action. That suits actions
        // which stand in a menu and in the tool bar at once.
        EXPECT_EQ(action->parent(), &window);
        EXPECT_EQ(action->statusTip(), QString::fromLatin1(c.statusTip));
        EXPECT_EQ(action->shortcut(), c.shortcut);
        EXPECT_FALSE(action->icon().isNull());
        EXPECT_TRUE(action->isIconVisibleInMenu());
    }

    // The tool bar: exactly Import, Export and Layout, the menus' own actions.
    const QList<QToolBar*> toolBars = window.findChildren<QToolBar*>();
    ASSERT_EQ(toolBars.size(), 1);
    QToolBar* toolBar = toolBars.first();
    EXPECT_EQ(toolBar->windowTitle(), QStringLiteral("Toolbar"));
    EXPECT_TRUE(toolBar->isFloatable());
    EXPECT_EQ(window.toolBarArea(toolBar), Qt::TopToolBarArea);
    // The list holds pointers, so the comparison below demands the same QAction objects as in the
    // menus, in the same order. A tool bar with its own copies of the actions would fail even if
    // they looked alike.
    QList<QAction*> expected;
    for(const ActionCase& c : actionCases())
        if(c.inToolBar)
            expected << actionLabelled(window, QString::fromLatin1(c.label));
    EXPECT_EQ(toolBar->actions(), expected);
}

/// Records each (context, source text) asked for and answers "<source>!".
class RecordingTranslator : public QTranslator
{
public:
    // The added "!" is what lets a test tell a text that went through translation from one that
    // did not. The disambiguation and the plural number are ignored, and null pointers are
    // recorded as empty strings, because std::string cannot be built from null.
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        asked.emplace(context ? context : "", source ? source : "");
        return QString::fromUtf8(source) + QLatin1Char('!');
    }
    // A QTranslator that has loaded no file counts as empty, and installTranslator reports failure
    // for an empty one. This translator answers from code, so it has to say that it has content.
    bool isEmpty() const override { return false; }

    // Mutable because translate is const in the base class. Being a set, it holds a pair once
    // however often the window asks for it, which is why the lambda in the test below can compare
    // the count with 1.
    mutable std::set<std::pair<std::string, std::string>> asked;
};

// The translator is installed before the window is built, since the texts are looked up during
// construction. The inner block destroys the window before the translator is removed, and the
// recorded requests are examined after that.
TEST(TessalGuiMenuTest, TextsAreTranslatedInTheirContextsAndActionLabelsAreNot)
{
    RecordingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    setRecentFiles({QStringLiteral("/data/g.gexf")});
    {
        TessalGui window;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("MainWindow!"));
        EXPECT_NE(menuTitled(window, QStringLiteral("&File!")), nullptr);
        EXPECT_NE(menuTitled(window, QStringLiteral("&View!")), nullptr);
        EXPECT_NE(actionLabelled(window, QStringLiteral("Import")), nullptr);
        EXPECT_EQ(actionLabelled(window, QStringLiteral("Import"))->statusTip(),
                  QStringLiteral("Import graph from file!"));
        EXPECT_EQ(window.findChild<QToolBar*>()->windowTitle(), QStringLiteral("Toolbar"));
        // The pattern is translated first and filled in afterwards: "&%1 %2" becomes "&%1 %2!",
        // and with 1 and g.gexf that gives "&1 g.gexf!". If the finished text were translated
        // instead, the request for "&%1 %2" checked below would be missing.
        EXPECT_EQ(recentActions(window).at(0)->text(), QStringLiteral("&1 g.gexf!"));
    }
    QCoreApplication::removeTranslator(&translator);

    // Context and source text must match together. The same text asked for under another context
    // does not count, because a translation file looks entries up by both: the form uses
    // "TessalGui", the menu titles "QObject", and the status tips the qualified class name.
    const auto asked = [&](const char* context, const char* source) {
        return translator.asked.count({context, source}) == 1;
    };
    EXPECT_TRUE(asked("TessalGui", "MainWindow"));
    EXPECT_TRUE(asked("TessalGui", "Tab 1"));
    EXPECT_TRUE(asked("QObject", "&File"));
    EXPECT_TRUE(asked("QObject", "&View"));
    for(const char* tip : {"Import graph from file", "Export graph to file", "Select a layout", "Save scene",
                           "Play a graph", "Reverse play a graph", "&%1 %2"})
        EXPECT_TRUE(asked("tessal::gui::TessalGui", tip)) << tip;
    // Here the context is ignored: none of these labels may have been asked for at all. Other code
    // finds actions by their label, as actionLabelled does, and that works in every language only
    // while labels stay untranslated.
    for(const char* label : {"Import", "Export", "Layout", "Save Scene", "Play", "Reverse Play", "Toolbar"})
        for(const auto& entry : translator.asked)
            EXPECT_NE(entry.second, label) << "translated: " << label;
}

// Relies on the recent-file list being empty when the test starts. The five actions exist even
// then and are merely hidden, so an index from 0 to 4 is valid whatever the settings hold.
TEST(TessalGuiRecentFilesTest, NoRecentFilesHidesAllFiveEntries)
{
    TessalGui window;
    const std::vector<QAction*> entries = recentActions(window);
    ASSERT_EQ(entries.size(), 5u);
    for(QAction* entry : entries)
    {
        EXPECT_FALSE(entry->isVisible());
        EXPECT_EQ(entry->parent(), &window);
    }
}

TEST(TessalGuiRecentFilesTest, FirstFiveOfSevenFilesAreNumberedInListOrder)
{
    QStringList files;
    // Both places marked %1 take the same number, so i = 2 gives "/data/dir 2/g2.gexf". The space
    // in the directory name shows that paths are not split at spaces.
    for(int i = 1; i <= 7; ++i)
        files << QStringLiteral("/data/dir %1/g%1.gexf").arg(i);
    // The first name gets no digit, so the 1 in "&1 g.gexf" can only come from the entry's
    // position and not from the file name.
    files[0] = QStringLiteral("/data/g.gexf");
    setRecentFiles(files);
    TessalGui window;
    const std::vector<QAction*> entries = recentActions(window);
    ASSERT_EQ(entries.size(), 5u);
    const QStringList texts{"&1 g.gexf", "&2 g2.gexf", "&3 g3.gexf", "&4 g4.gexf", "&5 g5.gexf"};
    for(int i = 0; i < 5; ++i)
    {
        EXPECT_TRUE(entries[i]->isVisible());
        EXPECT_EQ(entries[i]->text(), texts[i]);
        // The text shows just the file name, while the data keeps the full path; triggering an
        // entry depends on the data. Files six and seven get no entry.
        EXPECT_EQ(entries[i]->data().toString(), files[i]);
    }

    // Fewer files later: the entries beyond them are hidden again.
    setRecentFiles(files.mid(0, 2));
    // The update changes the same five actions instead of making new ones, so the pointers
    // collected above stay valid. Two files are left: entries 0 and 1 are visible, 2 to 4 hidden.
    window.updateRecentFileActions();
    EXPECT_TRUE(entries[1]->isVisible());
    for(int i = 2; i < 5; ++i)
        EXPECT_FALSE(entries[i]->isVisible());
}

// Qt takes a single "&" in an action text as the accelerator mark and shows "&&" as one ampersand.
// The name must therefore be doubled in the text but left as it is in the data, which has to
// remain a usable path.
TEST(TessalGuiRecentFilesTest, AmpersandInAFileNameIsShownNotTakenAsTheAccelerator)
{
    setRecentFiles({QStringLiteral("/data/R&D/R&D net.gexf")});
    TessalGui window;
    QAction* entry = recentActions(window).at(0);
    EXPECT_EQ(entry->text(), QStringLiteral("&1 R&&D net.gexf"));
    EXPECT_EQ(entry->data().toString(), QStringLiteral("/data/R&D/R&D net.gexf"));
    // NOLINTNEXTLINE(bugprone-suspicious-enum-usage): a modifier and a key make one key code, as in Qt
    EXPECT_EQ(QKeySequence::mnemonic(entry->text()), QKeySequence(Qt::ALT | Qt::Key_1));
}

// A path that ends in a separator has nothing after it and gives an empty name; a name without a
// separator comes back whole. QString's comparison does not tell null from empty, so the last two
// lines accept either.
TEST(TessalGuiRecentFilesTest, StrippedNameIsTheTextAfterTheLastSeparator)
{
    EXPECT_EQ(TessalGui::strippedName(QStringLiteral("/data/g.gexf")), QStringLiteral("g.gexf"));
    EXPECT_EQ(TessalGui::strippedName(QStringLiteral("g.gexf")), QStringLiteral("g.gexf"));
    EXPECT_EQ(TessalGui::strippedName(QStringLiteral("rel/dir/a b.tar.gexf")), QStringLiteral("a b.tar.gexf"));
    EXPECT_EQ(TessalGui::strippedName(QStringLiteral("/data/dir/")), QString());
    EXPECT_EQ(TessalGui::strippedName(QString()), QString());
}

/// Reading a recent-file entry imports the full path it holds and leaves the settings alone.
TEST(TessalGuiRecentFilesTest, EntryImportsItsFullPathAndLogsIt)
{
    TemporaryDirectory directory;
    const std::string path = directory.file("a & b.gexf");
    SmallGraph file({"p", "q"}, {{"p", "q"}});
    io::GraphIO::write(path, file.graph, representation::GEXF);
    const QStringList files{QString::fromStdString(path), ExampleGraph};
    setRecentFiles(files);

    TessalGui window;
    // A Qt message handler is a plain function pointer, so the lambda below cannot capture
    // anything and has to reach the list through a static. Statics outlive the test body, hence
    // the clear before use when the test is repeated in one process.
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if(type == QtDebugMsg)
                messages << text;
        });
    recentActions(window).at(0)->trigger();
    // The handler applies to the whole process and swallows whatever is not a debug message, so
    // the previous one is put back straight after the trigger and before the checks.
    qInstallMessageHandler(previous);

    // The quotation marks belong to the expected text because QDebug puts a QString in quotes.
    EXPECT_TRUE(messages.contains(QStringLiteral("Importing file from: \"%1\"").arg(files[0])))
        << messages.join('\n').toStdString();
    BaseGraphView* view = viewOf(window);
    EXPECT_EQ(vertexLabels(view->graph()), (std::set<std::string>{"p", "q"}));
    EXPECT_EQ(shownVertexLabels(*view), (std::multiset<std::string>{"p", "q"}));
    EXPECT_EQ(recentFiles(), files);
    EXPECT_EQ(recentActions(window).at(0)->text(), QStringLiteral("&1 a && b.gexf"));
}

TEST(TessalGuiRecentFilesTest, EntryOfAFileThatIsGoneFailsInItsBoxAndStays)
{
    TemporaryDirectory directory;
    const QString gone = QString::fromStdString(directory.file("gone.gexf"));
    setRecentFiles({gone});
    SmallGraph g({"kept"});
    TessalGui window(g.graph);
    ModalDialogDriver driver;
    // The answer is queued before the trigger. The box is modal, so trigger returns only after it
    // has been closed, and by then the driver's records can be read.
    driver.then(ModalDialogDriver::press(QMessageBox::Ok));
    recentActions(window).at(0)->trigger();
    ASSERT_EQ(driver.records().size(), 1u);
    EXPECT_EQ(driver.records()[0].title, QStringLiteral("Graph Import Failed"));
    EXPECT_EQ(viewOf(window)->graph(), g.graph);
    EXPECT_EQ(shownVertexLabels(*viewOf(window)), (std::multiset<std::string>{"kept"}));
    EXPECT_TRUE(recentActions(window).at(0)->isVisible());
    // A failed import does not remove the entry: the file may be on a drive that is back later,
    // and the path stays available for another try.
    EXPECT_EQ(recentActions(window).at(0)->data().toString(), gone);
}

// Member order matters. The window's initializer uses start, so start comes first, and destruction
// runs the other way round, which ends the window while its starting graph still exists. Members
// are also built before SetUp runs, so a derived fixture's SetUp finds the window already drawn.
class TessalGuiImportTest : public ::testing::Test
{
protected:
    QAction* action(const char* label) { return actionLabelled(window, QString::fromLatin1(label)); }
    BaseGraphView& view() { return *viewOf(window); }

    SmallGraph start{{"start"}};
    TessalGui window{start.graph};
    TemporaryDirectory directory;
};

TEST_F(TessalGuiImportTest, ImportShowsTheFileLaidOutWithDotAndReadsTheRecentFilesAgain)
{
    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::chooseFile(ExampleGraph, QStringLiteral("GEXF")));
    action("Import")->trigger();
    ASSERT_EQ(driver.records().size(), 1u);
    EXPECT_EQ(driver.records()[0].title, QStringLiteral("Choose input file"));

    const BaseGraph::Ptr shown = view().graph();
    ASSERT_NE(shown, start.graph);
    EXPECT_EQ(vertexLabels(shown), (std::set<std::string>{"Spring Hill reservoir", "North pump station",
                                                           "Old town tower", "Harbour district", "Mill lane, east"}));
    EXPECT_EQ(shownVertexLabels(view()).size(), 5u);
    EXPECT_EQ(itemsOfKind<EdgeItemBase>(view().scene()).size(), 6u);

    // Each vertex item stands where a dot layout of the same graph puts its vertex.
    GraphWidget::VertexItemMap items;
    // A scratch scene keeps this second layout away from the view's own scene, whose items are
    // being compared. The coordinates are looked up by vertex pointer, so the layout has to be
    // computed for the very graph that is shown; an equal copy would have other vertices.
    QGraphicsScene scene;
    const GraphWidget::VertexItemCoordinateCache dot =
        GraphLayoutManager::getInstance()->getCoordinates(shown, "dot", items, &scene);
    ASSERT_EQ(dot.size(), 5u);
    for(const VertexItemBase* item : itemsOfKind<VertexItemBase>(view().scene()))
        EXPECT_EQ(item->pos(), dot.at(item->getVertex())) << item->getVertex()->getLabel();

    // The window was built before this file was chosen, so the entry can only appear because the
    // list was read again after the dialog.
    EXPECT_EQ(recentActions(window).at(0)->text(), QStringLiteral("&1 graph.gexf"));
    EXPECT_EQ(recentActions(window).at(0)->data().toString(), ExampleGraph);
}

/// A chain of `edges` edges over the first vertices of `vertices`; the others stand alone.
SmallGraph chainGraph(size_t vertices, size_t edges)
{
    std::vector<std::string> labels;
    std::vector<std::pair<std::string, std::string>> links;
    for(size_t i = 0; i < vertices; ++i)
        labels.push_back("v" + std::to_string(i));
    // Needs edges < vertices, since the last link reads labels[edges]. chainGraph(5, 2) gives v0
    // to v1 to v2, with v3 and v4 alone.
    for(size_t i = 0; i < edges; ++i)
        links.emplace_back(labels[i], labels[i + 1]);
    return SmallGraph(labels, links);
}

TEST_F(TessalGuiImportTest, ANewGraphIsLaidOutByDotWithinTheDotLimitsBySfdpAboveAndTheStatusBarSaysWhich)
{
    const std::string sfdp = "Laid out by sfdp: dot would take long on more than " +
                             std::to_string(io::GVGraph::DotVertexLimit) + " vertices or " +
                             std::to_string(io::GVGraph::DotEdgeLimit) + " edges (Layout offers it)";
    // Both limits are inclusive, and each pair of rows crosses just one of them. A chain of n
    // edges needs n + 1 vertices, which is why the first two rows add to the edge limit. The first
    // row can expect dot only while DotEdgeLimit + 1 does not exceed DotVertexLimit, so keep that
    // in mind when changing either constant.
    const struct
    {
        const char* name;
        size_t vertices;
        size_t edges;
        const char* engine;
        std::string status;
    } cases[] = {
        {"at the edge limit", io::GVGraph::DotEdgeLimit + 1, io::GVGraph::DotEdgeLimit, "dot", "Laid out by dot"},
        {"an edge more", io::GVGraph::DotEdgeLimit + 2, io::GVGraph::DotEdgeLimit + 1, "sfdp", sfdp},
        {"at the vertex limit", io::GVGraph::DotVertexLimit, 1, "dot", "Laid out by dot"},
        {"a vertex more", io::GVGraph::DotVertexLimit + 1, 1, "sfdp", sfdp},
    };
    for(const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SmallGraph g = chainGraph(c.vertices, c.edges);
        BaseGraph::Ptr graph = g.graph;
        // A new capture per round, so the count below sees only the messages for this graph.
        ScopedCapture log;
        window.activateGraph(graph);
        EXPECT_EQ(window.statusBar()->currentMessage().toStdString(), c.status);
        const std::vector<std::string> infos = log.texts(Priority::Info);
        // Exactly one message: the chosen engine must run, and must not run twice for one
        // activation.
        EXPECT_EQ(std::count(infos.begin(), infos.end(), std::string("Apply layout: ") + c.engine), 1);
        const std::vector<VertexItemBase*> shown = itemsOfKind<VertexItemBase>(view().scene());
        ASSERT_EQ(shown.size(), c.vertices);
        // Within the limits exactly as dot lays the graph out when chosen. (sfdp's positions
        // depend on graphviz's random numbers, which it does not seed afresh for each layout.)
        if(std::string(c.engine) != "dot")
            continue;
        GraphWidget::VertexItemMap items;
        QGraphicsScene scene;
        const GraphWidget::VertexItemCoordinateCache expected =
            GraphLayoutManager::getInstance()->getCoordinates(graph, "dot", items, &scene);
        // ASSERT stops at the first misplaced item; with EXPECT, a wrong layout of a graph at the
        // limit would print a failure for nearly every vertex.
        for(const VertexItemBase* item : shown)
            ASSERT_EQ(item->pos(), expected.at(item->getVertex())) << item->getVertex()->getLabel();
    }
    // The last round was laid out by sfdp, yet dot must still be on offer, as the status text
    // promises.
    EXPECT_TRUE(view().getSupportedLayouts().contains(QStringLiteral("dot")));
}

TEST_F(TessalGuiImportTest, ImportScrollsToTheLaidOutGraph)
{
    window.resize(1000, 800);
    // The viewport gets its real size only once the window is shown and its events are handled.
    // Without this, the visible areas measured below would mean little.
    window.show();
    QCoreApplication::processEvents();
    // A long chain reaches far down; the view is scrolled to its end.
    SmallGraph tall = chainGraph(60, 59);
    BaseGraph::Ptr graph = tall.graph;
    window.activateGraph(graph);
    QCoreApplication::processEvents();
    // Scrolling to the far corner first makes sure the example cannot be in sight merely because
    // the view never moved.
    view().centerOn(view().sceneRect().bottomRight());

    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::chooseFile(ExampleGraph, QStringLiteral("GEXF")));
    action("Import")->trigger();
    QCoreApplication::processEvents();
    const QRectF seen = view().mapToScene(view().viewport()->rect()).boundingRect();
    const QRectF items = view().scene()->itemsBoundingRect();
    EXPECT_TRUE(seen.contains(items)) << "the example fits: all of it is in sight";

    // A graph larger than the view starts at the top-left corner of its items.
    BaseGraph::Ptr again = tall.graph;
    window.activateGraph(again);
    QCoreApplication::processEvents();
    const QRectF tallItems = view().scene()->itemsBoundingRect();
    const QRectF tallSeen = view().mapToScene(view().viewport()->rect()).boundingRect();
    // The point tested lies one unit inside the corner, so rounding of the scroll position to
    // whole pixels does not decide the result.
    EXPECT_TRUE(tallSeen.contains(tallItems.topLeft() + QPointF(1, 1)));
}

TEST_F(TessalGuiImportTest, AfterImportTheNewGraphRedrawsOnChangesAndTheOldOneNoLonger)
{
    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::chooseFile(ExampleGraph, QStringLiteral("GEXF")));
    action("Import")->trigger();
    const BaseGraph::Ptr imported = view().graph();
    ASSERT_NE(imported, start.graph);

    // A vertex added as the view's double-click adds it shows at once.
    imported->addVertex(std::make_shared<Vertex>("added"));
    // No event loop runs between adding and checking, so the redraw has to happen within addVertex
    // itself.
    EXPECT_EQ(shownVertexLabels(view()).count("added"), 1u);

    // The former graph's observer is gone: its changes redraw nothing.
    markScene(view());
    start.graph->addVertex(std::make_shared<Vertex>("elsewhere"));
    EXPECT_TRUE(sceneIsMarked(view()));
}

TEST_F(TessalGuiImportTest, FailedImportKeepsTheShownGraph)
{
    const std::string broken = directory.file("broken.gexf");
    // The text stops inside a tag, so it is not well-formed XML and the reader has to fail. Two
    // dialogs follow: the file choice and then the failure box.
    writeFile(broken, "<gexf><graph><nodes><node id=\"0\"");
    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::chooseFile(QString::fromStdString(broken), QStringLiteral("GEXF")))
        .then(ModalDialogDriver::press(QMessageBox::Ok));
    action("Import")->trigger();
    ASSERT_EQ(driver.records().size(), 2u);
    EXPECT_EQ(driver.records()[1].title, QStringLiteral("Graph Import Failed"));
    EXPECT_EQ(view().graph(), start.graph);
    EXPECT_EQ(shownVertexLabels(view()), (std::multiset<std::string>{"start"}));
    // The dialog recorded the choice, and the menu shows it.
    EXPECT_EQ(recentActions(window).at(0)->text(), QStringLiteral("&1 broken.gexf"));
}

TEST_F(TessalGuiImportTest, CancelledImportChangesNothingButReadsTheRecentFilesAgain)
{
    markScene(view());
    // The settings change after the window was built, so the menu does not know of it yet. The new
    // entry can only come from the reading that follows the dialog, even a cancelled one.
    setRecentFiles({QStringLiteral("/data/later.gexf")});
    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::cancel());
    action("Import")->trigger();
    EXPECT_EQ(view().graph(), start.graph);
    EXPECT_TRUE(sceneIsMarked(view()));
    EXPECT_EQ(recentActions(window).at(0)->text(), QStringLiteral("&1 later.gexf"));
}

TEST_F(TessalGuiImportTest, ExportBeforeAnyImportWritesTheStartingGraphWithVerticesAddedSince)
{
    start.graph->addVertex(std::make_shared<Vertex>("added"));
    EXPECT_EQ(shownVertexLabels(view()), (std::multiset<std::string>{"start", "added"}));
    const std::string out = directory.file("out.gexf");
    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::chooseFile(QString::fromStdString(out), QStringLiteral("GEXF")));
    action("Export")->trigger();
    ASSERT_EQ(driver.records().size(), 1u);
    EXPECT_TRUE(driver.records()[0].saving);
    BaseGraph::Ptr written = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    // Reading into a new graph checks what really stands in the file, and the reader is not told
    // the format, so the file has to be recognizable by itself.
    io::GraphIO::read(out, written, representation::UNKNOWN);
    EXPECT_EQ(vertexLabels(written), (std::set<std::string>{"start", "added"}));
}

TEST_F(TessalGuiImportTest, StatusTextsOfTheViewGoToTheStatusBar)
{
    // The view's status method is called directly, so only the connection from view to status bar
    // is tested here, not zooming.
    view().updateStatus("Zoomed-in", 1000);
    EXPECT_EQ(window.statusBar()->currentMessage(), QStringLiteral("Zoomed-in"));
}

TEST_F(TessalGuiImportTest, LayoutDialogOffersTheViewsLayoutsAndAppliesTheChosenOne)
{
    SmallGraph g({"a", "b", "c"}, {{"a", "b"}, {"a", "c"}});
    BaseGraph::Ptr graph = g.graph;
    window.activateGraph(graph);
    const QStringList layouts = view().getSupportedLayouts();
    ASSERT_TRUE(layouts.contains(QStringLiteral("circo")));

    ModalDialogDriver driver;
    QStringList offered;
    // This step runs inside trigger, while the dialog is open. A failing ASSERT leaves only the
    // lambda, not the test, so the checks after the trigger still run.
    driver.then([&](QWidget* dialog) {
        auto* input = qobject_cast<QInputDialog*>(dialog);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->windowTitle(), QStringLiteral("Select Layout"));
        EXPECT_EQ(input->labelText(), QStringLiteral("select a layout:"));
        EXPECT_FALSE(input->isComboBoxEditable());
        // The first layout is preselected, so accepting the dialog untouched applies that one.
        // FailingChosenLayoutIsReportedAndTheViewIsRedrawnAllTheSame uses this.
        EXPECT_EQ(input->textValue(), layouts.first());
        offered = input->comboBoxItems();
        input->setTextValue(QStringLiteral("circo"));
        input->accept();
    });
    action("Layout")->trigger();
    EXPECT_EQ(offered, layouts);

    GraphWidget::VertexItemMap items;
    QGraphicsScene scene;
    // activateGraph has already laid out this small graph with dot, so items standing at circo's
    // positions show that the choice was applied.
    const GraphWidget::VertexItemCoordinateCache circo =
        GraphLayoutManager::getInstance()->getCoordinates(graph, "circo", items, &scene);
    const std::vector<VertexItemBase*> shown = itemsOfKind<VertexItemBase>(view().scene());
    ASSERT_EQ(shown.size(), 3u);
    for(const VertexItemBase* item : shown)
        EXPECT_EQ(item->pos(), circo.at(item->getVertex())) << item->getVertex()->getLabel();
}

TEST_F(TessalGuiImportTest, CancelledLayoutDialogAppliesNothingButRedraws)
{
    markScene(view());
    // The position is copied, not the item pointer, because the redraw deletes the old item and
    // makes another.
    const QPointF before = itemsOfKind<VertexItemBase>(view().scene()).at(0)->pos();
    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::cancel());
    action("Layout")->trigger();
    EXPECT_FALSE(sceneIsMarked(view()));
    EXPECT_EQ(itemsOfKind<VertexItemBase>(view().scene()).at(0)->pos(), before);
}

TEST_F(TessalGuiImportTest, SaveSceneAsksForAPdfOrSvgFile)
{
    ModalDialogDriver driver;
    // Cancelling ends the command after its dialog, so the title and filters can be checked
    // without writing a file.
    driver.then(ModalDialogDriver::cancel());
    action("Save Scene")->trigger();
    ASSERT_EQ(driver.records().size(), 1u);
    EXPECT_EQ(driver.records()[0].title, QStringLiteral("Export scene"));
    EXPECT_EQ(driver.records()[0].nameFilters, (QStringList{"PDF Files (*.pdf)", "SVG Files (*.svg)"}));
}

/// With another page current, the commands on the view do nothing; export still works.
TEST_F(TessalGuiImportTest, CommandsOnTheViewDoNothingWhileAnotherPageIsCurrent)
{
    QTabWidget* tabs = tabsOf(window);
    auto* other = new QWidget;
    // The tab widget takes ownership of the page, so it needs no delete here.
    tabs->addTab(other, QStringLiteral("other"));
    tabs->setCurrentWidget(other);
    // The marker is set only after the page change, so it records nothing but what the commands
    // below do.
    markScene(view());

    ModalDialogDriver driver; // no step: any dialog would fail the test
    for(const char* label : {"Layout", "Save Scene", "Play", "Reverse Play"})
        action(label)->trigger();
    start.graph->addVertex(std::make_shared<Vertex>("added"));
    // Play works over time, so its effects would not be visible right after the trigger. The pause
    // gives a player that was wrongly started the chance to hide items. The vertex added just
    // before must not cause a redraw either.
    QTest::qWait(400);
    EXPECT_TRUE(sceneIsMarked(view()));
    for(const VertexItemBase* item : itemsOfKind<VertexItemBase>(view().scene()))
        EXPECT_TRUE(item->isVisible());

    const std::string out = directory.file("out.gexf");
    driver.then(ModalDialogDriver::chooseFile(QString::fromStdString(out), QStringLiteral("GEXF")));
    action("Export")->trigger();
    EXPECT_EQ(driver.records().size(), 1u);

    // Back on the view, the page change redraws it.
    tabs->setCurrentWidget(&view());
    // The redraw on return catches up with what was missed: the vertex added while the other page
    // was current appears now.
    EXPECT_FALSE(sceneIsMarked(view()));
    EXPECT_EQ(shownVertexLabels(view()), (std::multiset<std::string>{"start", "added"}));
}

// Asks whether every vertex and edge item has the given visibility, so passing false means "all
// hidden" and is not the opposite of passing true: with one of five items hidden, both calls
// return false. Other items are ignored, and a scene without vertices and edges gives true for
// either.
bool allItemsVisible(const BaseGraphView& view, bool visible)
{
    for(QGraphicsItem* item : view.scene()->items())
        if((dynamic_cast<VertexItemBase*>(item) || dynamic_cast<EdgeItemBase*>(item)) && item->isVisible() != visible)
            return false;
    return true;
}

TEST_F(TessalGuiImportTest, PlayRevealsTheGraphAndReversePlayHidesIt)
{
    SmallGraph g({"a", "b", "c"}, {{"a", "b"}, {"b", "c"}});
    BaseGraph::Ptr graph = g.graph;
    window.activateGraph(graph);
    ASSERT_TRUE(allItemsVisible(view(), true));

    // Forwards: all hidden at once and the first element shown again at once, the others one by
    // one after it.
    action("Play")->trigger();
    // Waits for "not everything visible" and not for "all hidden", because the first element is
    // back at once and the fully hidden state may never be seen. Without this wait, the next one
    // could succeed before playing had begun.
    ASSERT_TRUE(waitUntil([&]() { return !allItemsVisible(view(), true); }, std::chrono::seconds(5)));
    ASSERT_TRUE(waitUntil([&]() { return allItemsVisible(view(), true); }, std::chrono::seconds(10)));

    action("Reverse Play")->trigger();
    ASSERT_TRUE(waitUntil([&]() { return allItemsVisible(view(), false); }, std::chrono::seconds(10)));
    // The player thread ends after its last pause and deletes itself in the event loop.
    QTest::qWait(600);
}

/// A vertex item kind that fails the next `failures` times it is asked for an item.
class FailingVertexItem : public BoxVertexItem
{
public:
    using BoxVertexItem::BoxVertexItem;
    // Static, so that tests can set it without holding the registered object and the const
    // createNewItem can still count down. It is shared by all tests in the process, so a test must
    // leave it at 0.
    static int failures;

    VertexItemBase* createNewItem(GraphWidget* widget, const Vertex::Ptr& vertex, QGraphicsItem* parent) const override
    {
        if(failures > 0)
        {
            // Counted down before the throw, so a failure uses up one unit. A drawing pass that
            // stops at its first failing vertex thus costs one, however many vertices the graph
            // has.
            --failures;
            throw std::runtime_error("no item for " + vertex->getLabel());
        }
        // The items handed out are ordinary boxes, so once the count is at 0 this kind draws like
        // a working one.
        return new BoxVertexItem(widget, vertex, QSizeF(20, 10), parent);
    }
};
int FailingVertexItem::failures = 0;

class TessalGuiFailureTest : public TessalGuiImportTest
{
protected:
    void SetUp() override
    {
        // Runs after the fixture's members are built, so the window has already drawn its starting
        // graph without this kind; the failures hit only what a test does next.
        VertexItemTypeManager::getInstance()->registerVisualization("tessal::Vertex", new FailingVertexItem, true);
    }
};

/// refresh, the first redraw and the layout's own population fail; the last redraw still runs.
TEST_F(TessalGuiFailureTest, FailingLayoutOfAShownGraphIsReportedAndTheViewIsRedrawnAllTheSame)
{
    SmallGraph g({"a", "b"}, {{"a", "b"}});
    BaseGraph::Ptr graph = g.graph;
    // One failure for each of the three passes named above, and the fourth pass succeeds. If
    // activateGraph gains or loses a pass, this number has to follow, or the check for 0 below or
    // the redraw fails.
    FailingVertexItem::failures = 3;
    ScopedCapture capture;
    window.activateGraph(graph);
    EXPECT_EQ(FailingVertexItem::failures, 0);
    const std::string reported = "tessal::gui::TessalGui::activateGraph: no item for ";
    const std::vector<std::string> errors = capture.texts(Priority::Error);
    ASSERT_FALSE(errors.empty());
    // rfind with start position 0 is a test for the prefix. The vertex name after it is left open,
    // because the order in which the vertices are drawn is not part of the contract.
    EXPECT_EQ(errors.back().rfind(reported, 0), 0u) << errors.back();
    EXPECT_EQ(window.statusBar()->currentMessage().toStdString(), errors.back());
    EXPECT_EQ(view().graph(), graph);
    EXPECT_EQ(shownVertexLabels(view()), (std::multiset<std::string>{"a", "b"}));

    // The new graph is observed although its layout failed.
    graph->addVertex(std::make_shared<Vertex>("c"));
    EXPECT_EQ(shownVertexLabels(view()).count("c"), 1u);
}

TEST_F(TessalGuiFailureTest, FailingChosenLayoutIsReportedAndTheViewIsRedrawnAllTheSame)
{
    // A single failure is used up by the layout's own population, so the redraw that follows finds
    // the count at 0 and succeeds. The starting graph has one vertex, which is why the whole
    // message can be compared here.
    FailingVertexItem::failures = 1;
    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::accept());
    ScopedCapture capture;
    action("Layout")->trigger();
    EXPECT_EQ(FailingVertexItem::failures, 0);
    EXPECT_EQ(window.statusBar()->currentMessage(),
              QStringLiteral("tessal::gui::TessalGui::selectLayout: no item for start"));
    EXPECT_TRUE(capture.contains(Priority::Error, "tessal::gui::TessalGui::selectLayout: no item for start"));
    EXPECT_EQ(shownVertexLabels(view()), (std::multiset<std::string>{"start"}));
}

TEST_F(TessalGuiFailureTest, FailingImportOfTheRecentListIsReportedAndTheGraphShown)
{
    // More failures than the import can use up, so no pass succeeds, the last redraw included. The
    // earlier tests instead let the count run out.
    FailingVertexItem::failures = 100;
    setRecentFiles({ExampleGraph});
    // The window was built before the list was set, so without this call entry 0 would not yet
    // hold the example's path.
    window.updateRecentFileActions();
    ScopedCapture capture;
    recentActions(window).at(0)->trigger();
    const std::vector<std::string> errors = capture.texts(Priority::Error);
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& text) {
                                return text.rfind("tessal::gui::TessalGui::activateGraph: no item for ", 0) == 0;
                            }),
              1);
    // The last redraw failed as well and said so last.
    EXPECT_TRUE(window.statusBar()->currentMessage().startsWith(
        QStringLiteral("tessal::gui::GraphWidget::updateVisualization: no item for ")))
        << window.statusBar()->currentMessage().toStdString();
    // The import itself succeeded: the graph is exchanged although none of its vertices could be
    // drawn.
    EXPECT_EQ(vertexLabels(view().graph()).count("Old town tower"), 1u);
    EXPECT_TRUE(itemsOfKind<VertexItemBase>(view().scene()).empty());
    // The counter outlives the test, and what is left of the 100 would make later drawing fail.
    // The checks above are EXPECTs, which do not end the test, so this line is reached even when
    // one of them fails.
    FailingVertexItem::failures = 0;
}

} // namespace
} // namespace gui
} // namespace tessal
