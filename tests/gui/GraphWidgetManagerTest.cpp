// The graph widget manager: its window, menus, tool bar and registration, pages sharing its graph,
// the commands with and without pages, import and export through the file dialogs, the help text,
// and what it leaves behind when it goes or when its icons are missing.
#include <tessal/GraphIO.hpp>
#include <tessal/gui/BaseGraphView.hpp>
#include <tessal/gui/EdgeItemBase.hpp>
#include <tessal/gui/GraphWidgetManager.hpp>
#include <tessal/gui/IconManager.hpp>
#include <tessal/gui/WidgetManager.hpp>

#include "GraphViewFixture.hpp"
#include "IconTestSupport.hpp"
#include "support/ModalDialogDriver.hpp"
#include "support/ScopedEnvironment.hpp"
#include "support/TestSupport.hpp"

#include <vardek/logging/Logger.hpp>

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessal {
namespace gui {
namespace {

using test::ModalDialogDriver;
using test::RegistryGraphView;
using vardek::logging::ScopedCapture;

using Strings = std::vector<std::string>;

/// A page kind that names itself.
class NamedView : public RegistryGraphView
{
public:
    using RegistryGraphView::RegistryGraphView;
    // RegistryGraphView does not override this and goes by the name of GraphWidget, so a page
    // needs a name of its own where a test has to tell two kinds apart.
    QString getClassName() const override { return QStringLiteral("tessal::test::NamedView"); }
};

/// The entries of a menu or tool bar: action texts, "---" for a separator.
Strings entriesOf(const QWidget* widget)
{
    // Separators are spelled out so that their place among the actions is compared too.
    Strings entries;
    for(QAction* action : widget->actions())
        entries.push_back(action->isSeparator() ? std::string("---") : action->text().toStdString());
    return entries;
}

/// The manager's own trace lines among those captured (the pages and item registries add theirs).
Strings managerTraces(const ScopedCapture& capture)
{
    // The prefix decides: a page's own line starts with "Refresh widget: " and is left out, while
    // the manager's starts with "Refresh current widget: ".
    Strings traces;
    for(const std::string& text : capture.texts(vardek::logging::Debug))
        if(text.rfind("Refresh current widget: ", 0) == 0 || text.rfind("Shuffle current widget: ", 0) == 0)
            traces.push_back(text);
    return traces;
}

// Gives each test a fresh manager. The window and the tab widget are borrowed from it, so both
// pointers are dead once a test resets the manager.
class GraphWidgetManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The icons must be findable before the manager is made, since its constructor throws
        // without them, as the last test of the file shows.
        test::useBuildTreeIcons();
        manager.reset(new GraphWidgetManager);
        window = manager->mainWindow();
        // The cast gives null if the central widget is of another kind, and the ASSERT then keeps
        // the test body from running.
        tabs = qobject_cast<QTabWidget*>(window->centralWidget());
        ASSERT_NE(tabs, nullptr);
    }

    /// A new page over its own small graph, added to the manager.
    RegistryGraphView* addPage(const std::vector<std::string>& labels = {"a", "b"})
    {
        // At least two labels are needed, because the first two are linked. The SmallGraph itself
        // is a temporary, and the page goes on holding its graph.
        auto* page = new RegistryGraphView(test::SmallGraph(labels, {{labels[0], labels[1]}}).graph);
        // From here on the page is deleted along with the manager, unless a test takes its tab out
        // first.
        manager->addGraphWidget(page);
        return page;
    }

    // Child items are counted as well, so the result is good for comparing with 0 or with an
    // earlier count, not with the number of vertices.
    static size_t itemsOf(const GraphWidget* page) { return page->scene()->items().size(); }
    QString status() const { return window->statusBar()->currentMessage(); }

    // Declared before the manager, so the directory outlives it.
    test::TemporaryDirectory directory;
    std::unique_ptr<GraphWidgetManager> manager;
    QMainWindow* window = nullptr;
    QTabWidget* tabs = nullptr;
};

TEST_F(GraphWidgetManagerTest, NewManagerShowsARegisteredWindowWithoutPages)
{
    WidgetManager* registry = WidgetManager::getInstance();
    // Construction alone registers the manager and its window, with no further call.
    EXPECT_EQ(registry->getGraphWidgetManager(), manager.get());
    EXPECT_EQ(registry->getMainWindow(), window);

    // With no parent, the window depends on the manager for its deletion.
    EXPECT_EQ(window->parent(), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tessal"));
    EXPECT_EQ(window->minimumSize(), QSize(850, 400));
    EXPECT_EQ(tabs->count(), 0);
    EXPECT_EQ(manager->currentGraphWidget(), nullptr);
    EXPECT_EQ(status(), QStringLiteral("Ready"));

    // The manager starts with an empty graph of its own, which is separate from the graphs that
    // pages bring along.
    ASSERT_NE(manager->graph(), nullptr);
    EXPECT_TRUE(manager->graph()->empty());
    EXPECT_EQ(manager->graph()->getImplementationType(), BaseGraph::LEMON_DIRECTED_GRAPH);
    EXPECT_EQ(GraphWidgetManager::TIMEOUT, 6900);
}

TEST_F(GraphWidgetManagerTest, MenusAndToolBarHoldTheFourCommands)
{
    QMenuBar* bar = window->menuBar();
    EXPECT_EQ(entriesOf(bar), (Strings{"&File", "&Edit", "&View"}));
    std::vector<QMenu*> menus;
    // Each entry of the menu bar is an action that leads to its menu.
    for(QAction* action : bar->actions())
        menus.push_back(action->menu());
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(entriesOf(menus[0]), (Strings{"Import", "Export", "---"}));
    EXPECT_EQ(entriesOf(menus[1]), Strings{});
    EXPECT_EQ(entriesOf(menus[2]), (Strings{"Refresh", "Shuffle"}));
    // The menus have no parent, so no other Qt object deletes them.
    for(QMenu* menu : menus)
        EXPECT_EQ(menu->parent(), nullptr) << menu->title().toStdString();

    const QList<QToolBar*> toolBars = window->findChildren<QToolBar*>();
    ASSERT_EQ(toolBars.size(), 1);
    EXPECT_EQ(toolBars[0]->windowTitle(), QStringLiteral("Toolbar"));
    EXPECT_TRUE(toolBars[0]->isFloatable());
    EXPECT_EQ(entriesOf(toolBars[0]), (Strings{"Import", "Export"}));
    // The menu and the tool bar share one action, so a change to it shows in both places.
    EXPECT_EQ(toolBars[0]->actions()[0], menus[0]->actions()[0]);

    struct Expected
    {
        QAction* action;
        const char* icon;
        QKeySequence shortcut;
        const char* statusTip;
    };
    // Import and export are compared with Qt's standard keys because the actual keys differ
    // between platforms. Refresh and shuffle have neither a shortcut nor a status tip.
    const std::vector<Expected> expected = {
        {menus[0]->actions()[0], "import_white", QKeySequence(QKeySequence::Open), "Import graph from file"},
        {menus[0]->actions()[1], "export_white", QKeySequence(QKeySequence::SaveAs), "Export graph to file"},
        {menus[2]->actions()[0], "refresh_white", QKeySequence(), ""},
        {menus[2]->actions()[1], "shuffle_white", QKeySequence(), ""},
    };
    for(const Expected& e : expected)
    {
        SCOPED_TRACE(e.icon);
        EXPECT_EQ(e.action->parent(), manager.get());
        // QIcon has no comparison operator. Copies of one icon share a cache key, so equal keys
        // mean that the action uses the icon manager's icon.
        EXPECT_EQ(e.action->icon().cacheKey(), IconManager::getInstance()->getIcon(e.icon).cacheKey());
        EXPECT_EQ(e.action->shortcut(), e.shortcut);
        EXPECT_EQ(e.action->statusTip(), QString::fromUtf8(e.statusTip));
    }
}

TEST_F(GraphWidgetManagerTest, CommandsWithoutPagesDoNothing)
{
    ScopedCapture capture;
    manager->refresh();
    manager->shuffle();
    // The index 0 names no page here, so the slot has to cope with an index that leads nowhere.
    manager->tabChanged(0);
    manager->notifyAll();
    manager->resetGraph(true);
    // The View menu is triggered too, so the path through the actions is covered along with the
    // direct calls.
    for(QAction* action : window->menuBar()->actions()[2]->menu()->actions())
        action->trigger();
    EXPECT_TRUE(capture.records().empty());
    EXPECT_EQ(status(), QStringLiteral("Ready"));

    // The last page going makes the tab widget report a change to no page.
    RegistryGraphView* page = addPage();
    // removeTab() takes the page out without deleting it, which is why the test deletes it itself.
    tabs->removeTab(0);
    EXPECT_EQ(manager->currentGraphWidget(), nullptr);
    delete page;
    // A second capture starts here, so the traces from adding the page do not count.
    ScopedCapture afterRemoval;
    manager->refresh();
    manager->shuffle();
    EXPECT_TRUE(managerTraces(afterRemoval).empty());
}

TEST_F(GraphWidgetManagerTest, PagesAreTitledByClassAndKeepTheirGraph)
{
    // The capture has to start before the first page is added, because adding it already triggers
    // a refresh.
    ScopedCapture capture;
    RegistryGraphView* first = addPage({"a", "b"});
    auto* second = new NamedView(test::SmallGraph({"x", "y", "z"}).graph);
    // Remembered before the page is added, to show that adding does not swap its graph for the
    // manager's.
    const BaseGraph::Ptr secondGraph = second->graph();
    manager->addGraphWidget(second);
    // A null page is ignored: the count below is 3 after four calls.
    manager->addGraphWidget(nullptr);
    auto* plain = new GraphWidget(BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH));
    manager->addGraphWidget(plain);

    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("tessal::gui::GraphWidget"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("tessal::test::NamedView"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("tessal::gui::GraphWidget"));
    EXPECT_EQ(tabs->widget(2), plain);
    EXPECT_EQ(second->graph(), secondGraph);
    EXPECT_NE(first->graph(), manager->graph());
    EXPECT_EQ(manager->currentGraphWidget(), first);

    // The first page became current and was refreshed; the second stays unbuilt until shown.
    EXPECT_EQ(managerTraces(capture), Strings{"Refresh current widget: tessal::gui::GraphWidget"});
    EXPECT_EQ(first->vertexItems().size(), 2u);
    EXPECT_EQ(itemsOf(second), 0u);
    // Showing a page is what builds it. The switch refreshes the second page, and its three
    // vertices get their items.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(managerTraces(capture), (Strings{"Refresh current widget: tessal::gui::GraphWidget",
                                               "Refresh current widget: tessal::test::NamedView"}));
    EXPECT_EQ(second->vertexItems().size(), 3u);
}

TEST_F(GraphWidgetManagerTest, RefreshAndShuffleReachTheCurrentPageOnly)
{
    RegistryGraphView* first = addPage({"a", "b"});
    RegistryGraphView* second = addPage({"c", "d"});
    // The switch fills the second page, and the first was filled when it was added. Both are
    // cleared next, so any item found later comes from the calls under test.
    tabs->setCurrentIndex(1);
    first->clearVisualization();
    second->clearVisualization();
    // The spies are attached after the set-up, so they count only what the calls below send.
    QSignalSpy firstStatus(first, &GraphWidget::currentStatus);
    QSignalSpy secondStatus(second, &GraphWidget::currentStatus);

    ScopedCapture capture;
    manager->refresh();
    EXPECT_EQ(second->vertexItems().size(), 2u);
    EXPECT_EQ(itemsOf(first), 0u);
    manager->shuffle();
    EXPECT_EQ(managerTraces(capture), (Strings{"Refresh current widget: tessal::gui::GraphWidget",
                                               "Shuffle current widget: tessal::gui::GraphWidget"}));
    // This line comes from the page itself and shows that the manager's refresh reached it.
    // managerTraces() leaves it out.
    EXPECT_TRUE(capture.contains(vardek::logging::Debug, "Refresh widget: tessal::gui::GraphWidget keep all data"));
    ASSERT_EQ(secondStatus.size(), 1);
    EXPECT_EQ(secondStatus[0][0].toString(),
              QStringLiteral("Shuffelled all nodes representing a 'Vertex' of basic GraphWidget"));
    EXPECT_EQ(firstStatus.size(), 0);

    // notifyAll reaches every page.
    manager->notifyAll();
    // The first page was still empty after refresh() and shuffle(), so its two items come from
    // notifyAll().
    EXPECT_EQ(first->vertexItems().size(), 2u);
    // Still the two lines from before, since notifyAll() adds no trace of the manager's own.
    EXPECT_EQ(managerTraces(capture).size(), 2u);
}

TEST_F(GraphWidgetManagerTest, ResetGraphDiscardsOrKeepsTheGraphAndClearsEveryPage)
{
    RegistryGraphView* first = addPage({"a", "b"});
    RegistryGraphView* second = addPage({"c", "d"});
    // The second page has not been shown and so holds no items. It is filled by hand to give the
    // reset something to clear.
    second->refresh();
    ASSERT_GT(itemsOf(first), 0u);
    ASSERT_GT(itemsOf(second), 0u);

    // Holding on to the old graph keeps it alive, so the new one cannot have the same address and
    // the comparison below means something.
    const BaseGraph::Ptr before = manager->graph();
    // Without an argument the graph is replaced. With true it is kept, and in both cases the
    // scenes are emptied.
    manager->resetGraph();
    const BaseGraph::Ptr fresh = manager->graph();
    EXPECT_NE(fresh, before);
    EXPECT_TRUE(fresh->empty());
    EXPECT_EQ(fresh->getImplementationType(), BaseGraph::LEMON_DIRECTED_GRAPH);
    for(RegistryGraphView* page : {first, second})
    {
        EXPECT_EQ(page->graph(), fresh);
        EXPECT_EQ(itemsOf(page), 0u);
        EXPECT_TRUE(page->vertexItems().empty());
    }

    // Kept: the same graph with what was added to it, scenes cleared again.
    fresh->addVertex(std::make_shared<Vertex>("kept"));
    // Fills the scenes again, that of the hidden page included, so the second reset has items to
    // remove.
    manager->notifyAll();
    ASSERT_EQ(second->vertexItems().size(), 1u);
    manager->resetGraph(true);
    EXPECT_EQ(manager->graph(), fresh);
    for(RegistryGraphView* page : {first, second})
    {
        EXPECT_EQ(page->graph(), fresh);
        EXPECT_EQ(itemsOf(page), 0u);
    }
    // The vertex added above is still there, so only the views were cleared and not the graph.
    EXPECT_EQ(fresh->getVertexCount(), 1u);
}

TEST_F(GraphWidgetManagerTest, ExportOfTheEmptyGraphIsRefusedAndWritesNothing)
{
    // The case without pages must come first, because the page added in the second round stays.
    for(bool withPage : {false, true})
    {
        SCOPED_TRACE(withPage ? "with a page" : "without pages");
        // The page brings a graph with two vertices, yet the export is still refused, because it
        // is the manager's own graph that counts and that one is empty.
        GraphWidget* page = withPage ? addPage() : nullptr;
        QWidget* parent = nullptr;
        QString shown;
        ModalDialogDriver driver;
        // The parent and the status text are read while the box is open, since the box is gone
        // once the export returns.
        driver.then([&](QWidget* box) {
            parent = box->parentWidget();
            shown = status();
            ModalDialogDriver::press(QMessageBox::Ok)(box);
        });
        manager->exportGraph();

        ASSERT_EQ(driver.records().size(), 1u); // no file dialog
        const test::DialogRecord& box = driver.records()[0];
        EXPECT_EQ(box.className, QStringLiteral("QMessageBox"));
        EXPECT_EQ(box.title, QStringLiteral("Graph Export Failed"));
        EXPECT_EQ(box.text, QStringLiteral("Graph is empty"));
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(box.buttons, QMessageBox::Ok);
        // The status is set before the graph is checked, so it appears for a refused export too.
        EXPECT_EQ(shown, QStringLiteral("Exporting graph..."));
        // The box belongs to the current page if there is one and to the window otherwise.
        EXPECT_EQ(parent, withPage ? page : static_cast<QWidget*>(window));
    }
    EXPECT_TRUE(QDir(QString::fromStdString(directory.path())).isEmpty());
}

TEST_F(GraphWidgetManagerTest, ImportHandsTheGraphToEveryPageAndExportWritesIt)
{
    RegistryGraphView* first = addPage({"a", "b"});
    RegistryGraphView* second = addPage({"c", "d"});
    // write() returns the name of the file it wrote, and that name is what the import is given.
    const std::string written = io::GraphIO::write(
        directory.file("in.gexf"), test::SmallGraph({"p", "q", "r"}, {{"p", "q"}, {"q", "r"}}).graph,
        representation::GEXF);

    QString shown;
    {
        // This driver ends with the block, so it is gone before the one for the export is set up.
        ModalDialogDriver driver;
        driver.then([&](QWidget* dialog) {
            // Read while the file dialog is open, which shows that the text is set before the user
            // is asked.
            shown = status();
            ModalDialogDriver::chooseFile(QString::fromStdString(written))(dialog);
        });
        manager->importGraph();
    }
    EXPECT_EQ(shown, QStringLiteral("Importing graph..."));

    const BaseGraph::Ptr imported = manager->graph();
    EXPECT_EQ(imported->getVertexCount(), 3u);
    EXPECT_EQ(imported->getEdgeCount(), 2u);
    // The second page is not the current one, yet it gets the graph and its items as well.
    for(RegistryGraphView* page : {first, second})
    {
        EXPECT_EQ(page->graph(), imported);
        EXPECT_EQ(page->vertexItems().size(), 3u);
        EXPECT_EQ(page->edgeItems().size(), 2u);
    }
    // Every item of the scenes shows the imported graph's elements.
    for(auto* item : test::itemsOfKind<VertexItemBase>(second->scene()))
        EXPECT_TRUE(imported->contains(item->getVertex()));

    ModalDialogDriver exportDriver;
    exportDriver.then(ModalDialogDriver::chooseFile(QString::fromStdString(directory.file("out.gexf")), "GEXF"));
    manager->exportGraph();
    EXPECT_EQ(status(), QStringLiteral("Exporting graph..."));
    // The file is read into a new, empty graph, so the counts can only come from what was
    // exported.
    BaseGraph::Ptr back = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    io::GraphIO::read(directory.file("out.gexf"), back, representation::GEXF);
    EXPECT_EQ(back->getVertexCount(), 3u);
    EXPECT_EQ(back->getEdgeCount(), 2u);
}

TEST_F(GraphWidgetManagerTest, AfterAnImportEveryBaseGraphViewPageShowsEachElementOnce)
{
    auto* first = new BaseGraphView(test::SmallGraph({"a", "b"}, {{"a", "b"}}).graph);
    auto* second = new BaseGraphView(test::SmallGraph({"c"}).graph);
    manager->addGraphWidget(first);
    manager->addGraphWidget(second);
    // One page is shown and the other hidden, so both ways of being updated are covered.
    ASSERT_EQ(manager->currentGraphWidget(), first);
    const std::string written = io::GraphIO::write(
        directory.file("in.gexf"), test::SmallGraph({"p", "q", "r"}, {{"p", "q"}, {"q", "r"}}).graph,
        representation::GEXF);
    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::chooseFile(QString::fromStdString(written)));
    manager->importGraph();

    const BaseGraph::Ptr imported = manager->graph();
    for(const BaseGraphView* page : {first, second})
    {
        // A multiset keeps duplicates. If a page had two items for p, p would be listed twice and
        // differ from the expected single entry, which a plain set would hide.
        std::multiset<Vertex*> vertices;
        for(const VertexItemBase* item : test::itemsOfKind<VertexItemBase>(page->scene()))
            vertices.insert(item->getVertex().get());
        std::multiset<Edge*> edges;
        for(const EdgeItemBase* item : test::itemsOfKind<EdgeItemBase>(page->scene()))
            edges.insert(item->getEdge().get());
        // The addresses are compared and not the labels, so the items must show the imported
        // graph's own objects.
        std::multiset<Vertex*> expectedVertices;
        for(const Vertex::Ptr& vertex : imported->getAllVertices())
            expectedVertices.insert(vertex.get());
        std::multiset<Edge*> expectedEdges;
        for(const Edge::Ptr& edge : imported->getAllEdges())
            expectedEdges.insert(edge.get());
        EXPECT_EQ(vertices, expectedVertices) << page->getClassName().toStdString();
        EXPECT_EQ(edges, expectedEdges);
    }
}

TEST_F(GraphWidgetManagerTest, CancelledImportChangesNothing)
{
    RegistryGraphView* page = addPage({"a", "b"});
    const BaseGraph::Ptr pageGraph = page->graph();
    const BaseGraph::Ptr before = manager->graph();
    // The page was refreshed when it was added, so this count is above 0 and a cleared scene would
    // be noticed.
    const size_t items = itemsOf(page);

    // The capture starts after the page is added, so any manager trace in it would mean that the
    // cancelled import refreshed something.
    ScopedCapture capture;
    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::cancel());
    manager->importGraph();
    EXPECT_EQ(driver.records().size(), 1u);
    EXPECT_EQ(manager->graph(), before);
    EXPECT_EQ(page->graph(), pageGraph);
    EXPECT_EQ(itemsOf(page), items);
    EXPECT_TRUE(managerTraces(capture).empty());
}

TEST_F(GraphWidgetManagerTest, DestructionDeletesWindowAndPagesAndWithdrawsFromTheRegistry)
{
    // A QPointer turns null when its object is deleted. The plain window pointer of the fixture
    // does not and must not be used after the reset.
    QPointer<QMainWindow> watchWindow(window);
    QPointer<RegistryGraphView> watchPage(addPage());
    manager.reset();
    EXPECT_TRUE(watchWindow.isNull());
    EXPECT_TRUE(watchPage.isNull());

    WidgetManager* registry = WidgetManager::getInstance();
    // With nothing registered, the lookups throw instead of returning null.
    EXPECT_THROW(registry->getGraphWidgetManager(), std::runtime_error);
    EXPECT_THROW(registry->getMainWindow(), std::runtime_error);

    // A manager that goes after another registered leaves the newer one's entries.
    auto older = std::make_unique<GraphWidgetManager>();
    auto newer = std::make_unique<GraphWidgetManager>();
    // The newer manager has taken over both entries by now, so the older one must withdraw only
    // what is still its own.
    older.reset();
    EXPECT_EQ(registry->getGraphWidgetManager(), newer.get());
    EXPECT_EQ(registry->getMainWindow(), newer->mainWindow());
}

TEST(GraphWidgetManagerHelpTest, HelpTextHasItsSectionsInOrder)
{
    // A static member taking a string stream, beside the form for any output stream.
    void (*const intoStringStream)(std::stringstream&, const std::string&) = &GraphWidgetManager::helpSetup;
    std::stringstream viaPointer;
    intoStringStream(viaPointer, "viewer");
    // An ostringstream is not a stringstream, so this call takes the form for any output stream,
    // while the pointer's type above picks the other one.
    std::ostringstream anyStream;
    GraphWidgetManager::helpSetup(anyStream, "viewer");
    EXPECT_EQ(viaPointer.str(), anyStream.str());

    std::stringstream stream;
    GraphWidgetManager::helpSetup(stream, "viewer");
    const std::string text = stream.str();
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");

    Strings lines;
    std::string line;
    std::istringstream in(text);
    // getline() yields no extra line after the final newline, so the two newlines at the end of
    // the text leave exactly one empty line at the end of the list.
    while(std::getline(in, line))
        lines.push_back(line);
    // Checked before the iterator arithmetic, which would run past the end of a shorter list.
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ((Strings(lines.begin(), lines.begin() + 7)),
              (Strings{"usage: viewer [--help]", "", "Options:", "-------", "    --help displays this informative message",
                       "", "Details:"}));
    EXPECT_EQ((Strings(lines.end() - 4, lines.end())),
              (Strings{"Notes:", "    -*  available in move-around mode only", "    -** available in drag-n-drop mode only",
                       ""}));

    // Section headers, each underlined, in order.
    std::vector<size_t> at;
    for(const char* header : {"Options:", "Details:", "Features:", "Keys Combinations:", "Notes:"})
    {
        // Only a line that equals the header matches, so a mention inside a longer line does not
        // count.
        const auto found = std::find(lines.begin(), lines.end(), header);
        ASSERT_NE(found, lines.end()) << header;
        at.push_back(found - lines.begin());
    }
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    // The underline covers the words without the colon, 8 dashes for "Features", and leaves a gap
    // where the header has a space.
    EXPECT_EQ(lines[at[2] + 1], "--------");
    EXPECT_EQ(lines[at[3] + 1], "---- ------------");

    // Keys: four groups of 6, 1, 16 and 2 lines, each followed by an empty line.
    std::vector<size_t> groups(1, 0);
    // Starts behind the header and its underline and stops before the notes.
    for(size_t i = at[3] + 2; i < at[4]; ++i)
    {
        // An empty line closes a group by opening the next one at 0. The fourth group is also
        // followed by an empty line, which gives the 0 at the end of the expected list.
        if(lines[i].empty())
            groups.push_back(0);
        else
            ++groups.back();
    }
    EXPECT_EQ(groups, (std::vector<size_t>{6, 1, 16, 2, 0}));
}

TEST(GraphWidgetManagerIconsTest, MissingIconsLeaveNoWindowAndNoRegistration)
{
    test::TemporaryDirectory empty;
    // PKG_CONFIG_PATH adds directories to the search and PKG_CONFIG_LIBDIR replaces the default
    // ones. With both on an empty directory, pkg-config finds no package at all.
    test::ScopedEnvironment environment({{"PKG_CONFIG_PATH", empty.path()}, {"PKG_CONFIG_LIBDIR", empty.path()}});
    ScopedCapture capture;
    // The constructor throws, so the destructor never runs, and the constructor has to clear away
    // whatever it had already made.
    EXPECT_EQ(test::thrownText<std::runtime_error>([] { GraphWidgetManager manager; }),
              "tessal::gui::IconManager: tessal is not installed - failed to find icon dir");

    WidgetManager* registry = WidgetManager::getInstance();
    EXPECT_THROW(registry->getGraphWidgetManager(), std::runtime_error);
    EXPECT_THROW(registry->getMainWindow(), std::runtime_error);
    // Objects given to deleteLater() wait for an event loop, and none is running here. Their
    // deletion is carried out now, so that a window on its way out is not counted below.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for(QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<QMainWindow*>(widget), nullptr);

    // Once the icons are there, the next manager builds.
    test::useBuildTreeIcons();
    // This variable still points to the empty directory. Unsetting it gives pkg-config its default
    // directories back before the next manager looks for its icons.
    environment.unset("PKG_CONFIG_LIBDIR");
    GraphWidgetManager manager;
    EXPECT_EQ(registry->getGraphWidgetManager(), &manager);
}

} // namespace
} // namespace gui
} // namespace tessal
