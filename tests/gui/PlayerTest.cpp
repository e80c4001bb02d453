// The player: the play list in breadth-first order from the sources, the thread's sweeps with
// their pauses, and plays that end when the graph, the widget or the application goes.
#include <tessal/gui/BaseGraphView.hpp>
#include <tessal/gui/Player.hpp>
#include <tessal/gui/PlayerConfiguration.hpp>
#include <tessal/gui/PlayerThread.hpp>
#include <tessal/gui/VertexItemBase.hpp>

#include "support/ModalDialogDriver.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace tessal {
namespace gui {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

/// A graph of one backend with vertices and edges named by label ("a", "a->b"; parallel edges get
/// a suffix: "a->b#2").
struct PlayGraph
{
    BaseGraph::Ptr graph;
    // Keyed by the label given at construction, which is how the tests name the vertices they
    // expect.
    std::map<std::string, Vertex::Ptr> vertex;
    std::map<std::string, Edge::Ptr> edge;

    // Both ends of a link must be among the labels, since at() throws std::out_of_range for
    // others. Labels must differ: a repeated one would replace the map entry while the earlier
    // vertex stays in the graph.
    PlayGraph(BaseGraph::ImplementationType type, const std::vector<std::string>& labels,
              const std::vector<std::pair<std::string, std::string>>& links = {})
        : graph(BaseGraph::getInstance(type))
    {
        for(const std::string& label : labels)
        {
            vertex[label] = std::make_shared<Vertex>(label);
            graph->addVertex(vertex[label]);
        }
        for(const auto& link : links)
        {
            std::string label = link.first + "->" + link.second;
            // The first edge keeps the plain name. A second u->v finds it taken and becomes
            // "u->v#2", a third "u->v#3", so that no edge overwrites another in the map.
            for(int n = 2; edge.count(label); ++n)
                label = link.first + "->" + link.second + "#" + std::to_string(n);
            edge[label] = std::make_shared<Edge>(vertex.at(link.first), vertex.at(link.second), label);
            graph->addEdge(edge[label]);
        }
    }

    // Each entry is dereferenced, so the list must hold no null element.
    std::vector<std::string> labelsOf(const std::vector<GraphElement::Ptr>& elements) const
    {
        std::vector<std::string> labels;
        labels.reserve(elements.size());
        for(const GraphElement::Ptr& element : elements)
            labels.push_back(element->getLabel());
        return labels;
    }
};

/// The play list the player computes for the graph.
std::vector<std::string> playlistOf(const PlayGraph& g)
{
    BaseGraphView view(g.graph);
    Player player(&view);
    // Only computes the list; no thread is started and no item is needed, so the view is not given
    // its items here.
    player.identifyPlaylist();
    return g.labelsOf(player.getPlaylist());
}

struct PlaylistCase
{
    const char* name;
    std::vector<std::string> labels;
    std::vector<std::pair<std::string, std::string>> links;
    /// The expected play list of the graph (some depend on the backend's orders or on addresses).
    std::function<std::vector<std::string>(const PlayGraph&)> expected;
};

// Compares with std::less, which orders unrelated pointers totally where the built-in < need not.
std::string lowestAddress(const PlayGraph& g, const std::vector<std::string>& labels)
{
    return *std::min_element(labels.begin(), labels.end(), [&](const std::string& a, const std::string& b) {
        return std::less<Vertex*>()(g.vertex.at(a).get(), g.vertex.at(b).get());
    });
}

const PlaylistCase PlaylistCases[] = {
    {"chain", {"a", "b", "c"}, {{"a", "b"}, {"b", "c"}},
     [](const PlayGraph&) { return std::vector<std::string>{"a", "a->b", "b", "b->c", "c"}; }},
    {"fan: the search reaches the first out-edge's target first", {"a", "b", "c"}, {{"a", "b"}, {"a", "c"}},
     [](const PlayGraph& g) {
         // The backends may list the out-edges of "a" in different orders, so the expectation
         // takes the first one from the graph and puts the other target after it.
         const Edge::Ptr first = g.graph->getOutEdges(g.vertex.at("a")).front();
         const std::string x = first->getTargetVertex()->getLabel();
         const std::string y = x == "b" ? "c" : "b";
         return std::vector<std::string>{"a", "a->" + x, x, "a->" + y, y};
     }},
    {"an edge back to an earlier vertex comes after the later one", {"s", "a", "b"},
     {{"s", "a"}, {"a", "b"}, {"b", "a"}},
     [](const PlayGraph&) { return std::vector<std::string>{"s", "s->a", "a", "a->b", "b", "b->a"}; }},
    {"a cycle starts at its lowest address", {"a", "b", "c"}, {{"a", "b"}, {"b", "c"}, {"c", "a"}},
     [](const PlayGraph& g) {
         // Follows the cycle from l, the start: if l is "b", then n is "c" and m is "a", which
         // gives b, b->c, c, c->a, a, a->b. The closing edge comes last because its target is
         // already in the list.
         const std::string l = lowestAddress(g, {"a", "b", "c"});
         const std::string n = l == "a" ? "b" : l == "b" ? "c" : "a";
         const std::string m = n == "a" ? "b" : n == "b" ? "c" : "a";
         return std::vector<std::string>{l, l + "->" + n, n, n + "->" + m, m, m + "->" + l};
     }},
    {"a self-loop is an in-edge and follows its vertex", {"a", "l"}, {{"l", "l"}},
     [](const PlayGraph&) { return std::vector<std::string>{"a", "l", "l->l"}; }},
    {"parallel edges in the order getEdges gives", {"u", "v"}, {{"u", "v"}, {"u", "v"}},
     [](const PlayGraph& g) {
         // The order of parallel edges is the backend's own, so it is read with the same getEdges
         // call. All of them stand before "v", the later end.
         std::vector<std::string> expected{"u"};
         for(const Edge::Ptr& edge : g.graph->getEdges(g.vertex.at("u"), g.vertex.at("v")))
             expected.push_back(edge->getLabel());
         expected.push_back("v");
         return expected;
     }},
    {"sources in vertex order, each with what it reaches", {"a", "b", "c", "d", "e"}, {{"a", "b"}, {"c", "d"}},
     [](const PlayGraph& g) {
         // Only vertices without an in-edge start a block, so "b" and "d" are found nowhere among
         // the keys and are skipped below. "e" has no edges at all and makes a block of its own.
         const std::map<std::string, std::vector<std::string>> blocks = {
             {"a", {"a", "a->b", "b"}}, {"c", {"c", "c->d", "d"}}, {"e", {"e"}}};
         std::vector<std::string> expected;
         for(const Vertex::Ptr& vertex : g.graph->getAllVertices())
         {
             auto block = blocks.find(vertex->getLabel());
             if(block != blocks.end())
                 expected.insert(expected.end(), block->second.begin(), block->second.end());
         }
         return expected;
     }},
};

TEST(PlayerTest, PlaylistInBreadthFirstOrderOnEveryBackend)
{
    for(BaseGraph::ImplementationType type :
        {BaseGraph::LEMON_DIRECTED_GRAPH, BaseGraph::BOOST_DIRECTED_GRAPH, BaseGraph::SNAP_DIRECTED_GRAPH})
    {
        for(const PlaylistCase& c : PlaylistCases)
        {
            PlayGraph g(type, c.labels, c.links);
            // The expectation is computed from the same graph object, since addresses and edge
            // orders would differ in a second graph built from the same labels.
            EXPECT_EQ(playlistOf(g), c.expected(g)) << c.name << " (backend " << type << ")";
        }
    }
}

TEST(PlayerTest, EveryElementOfALargerGraphStandsOnceAfterBothItsEnds)
{
    std::vector<std::string> labels;
    labels.reserve(40);
    std::vector<std::pair<std::string, std::string>> links;
    for(int i = 0; i < 40; ++i)
        labels.push_back("v" + std::to_string(i));
    for(int i = 0; i < 40; ++i)
    {
        // Both formulas reach each vertex once, so every vertex has two in-edges and two out-edges
        // and none is a source. For i = 1 the edges are v1->v10 and v11->v1; for i = 4 the second
        // is a loop, as 44 % 40 = 4.
        links.emplace_back("v" + std::to_string(i), "v" + std::to_string((i * 7 + 3) % 40));
        links.emplace_back("v" + std::to_string((i * 11) % 40), "v" + std::to_string(i));
    }
    PlayGraph g(BaseGraph::LEMON_DIRECTED_GRAPH, labels, links);
    BaseGraphView view(g.graph);
    Player player(&view);
    player.identifyPlaylist();
    const std::vector<GraphElement::Ptr>& list = player.getPlaylist();
    // 40 vertices and 80 edges make 120 entries. Together with the check for repeated entries
    // below, this means that nothing is missing.
    ASSERT_EQ(list.size(), g.vertex.size() + g.edge.size());
    std::map<const GraphElement*, size_t> position;
    for(size_t i = 0; i < list.size(); ++i)
        EXPECT_TRUE(position.emplace(list[i].get(), i).second) << list[i]->getLabel() << " twice";
    for(const auto& entry : g.edge)
    {
        const size_t at = position.at(entry.second.get());
        const size_t source = position.at(entry.second->getSourceVertex().get());
        const size_t target = position.at(entry.second->getTargetVertex().get());
        // An edge into the later end stands among the edges right before it; an edge from the
        // later end (or a loop) among those right after it.
        EXPECT_GT(at, source) << entry.first;
        // The range covers what lies between the edge and the later end. With source 0, edge 3 and
        // target 5 it is entry 4; with target 2, source 6 and edge 9 it is entries 7 and 8. None
        // of them may be a vertex. For a loop both ends are the same, and the second form applies.
        const size_t from = source < target ? at + 1 : source + 1;
        const size_t to = source < target ? target : at;
        EXPECT_LE(from, to) << entry.first;
        for(size_t k = from; k < to; ++k)
            EXPECT_FALSE(std::dynamic_pointer_cast<Vertex>(list[k])) << entry.first;
    }
}

/// The final play list built as the play order's last step says, literally: for each vertex v of
/// `order` (its vertices, in order), the edges `getEdges(u, v)` of every vertex u already in the
/// list, then v, then the edges `getEdges(v, u)` of every vertex u in the list by then, v
/// included; each pass over the entries present when it begins.
std::vector<GraphElement::Ptr> literalFinalList(const BaseGraph::Ptr& graph, const std::vector<GraphElement::Ptr>& order)
{
    std::vector<GraphElement::Ptr> final;
    for(const GraphElement::Ptr& element : order)
    {
        const Vertex::Ptr v = std::dynamic_pointer_cast<Vertex>(element);
        // Edges in the given order are skipped, so a whole play list can be passed in and only its
        // vertex order is used.
        if(!v)
            continue;
        // The size is taken before the pass because the loop itself appends. Indices are used
        // since an append can move the vector's storage and invalidate iterators.
        const size_t before = final.size();
        for(size_t i = 0; i < before; ++i)
            if(const Vertex::Ptr u = std::dynamic_pointer_cast<Vertex>(final[i]))
                for(const Edge::Ptr& edge : graph->getEdges(u, v))
                    final.push_back(edge);
        // Adds v once, between its two passes, even if the order should name it again.
        if(std::find(final.begin(), final.end(), element) == final.end())
            final.push_back(v);
        // Now v counts too, so its loops are found here as getEdges(v, v), and not in the first
        // pass, where v was not yet in the list. For s->a, a->b, b->a the result is s, s->a, a,
        // a->b, b, b->a.
        const size_t now = final.size();
        for(size_t i = 0; i < now; ++i)
            if(const Vertex::Ptr u = std::dynamic_pointer_cast<Vertex>(final[i]))
                for(const Edge::Ptr& edge : graph->getEdges(v, u))
                    final.push_back(edge);
    }
    return final;
}

TEST(PlayerTest, EdgesStandAsTheLiteralNestedLoopsOfTheLastStepPutThemOnRandomMultigraphs)
{
    // Multigraphs of 2 to 12 vertices, each vertex from the third on joined to two earlier ones
    // (either way round), and then loops and parallel edges among random further edges.
    const unsigned int seeds = 300;
    for(BaseGraph::ImplementationType type :
        {BaseGraph::LEMON_DIRECTED_GRAPH, BaseGraph::BOOST_DIRECTED_GRAPH, BaseGraph::SNAP_DIRECTED_GRAPH})
    {
        size_t differing = 0;
        for(unsigned int seed = 1; seed <= seeds; ++seed)
        {
            // Seeding with the loop's number gives every backend the same 300 graphs, and a seed
            // named in a failure brings its graph back.
            std::mt19937 random(seed);
            const int n = std::uniform_int_distribution<int>(2, 12)(random);
            std::vector<std::string> labels;
            labels.reserve(static_cast<size_t>(n));
            for(int i = 0; i < n; ++i)
                labels.push_back("v" + std::to_string(i));
            std::vector<std::pair<std::string, std::string>> links;
            auto link = [&](int a, int b) {
                if(random() % 2)
                    std::swap(a, b);
                links.emplace_back(labels[a], labels[b]);
            };
            // The two picks may hit the same earlier vertex, which already gives parallel or
            // opposite edges. Vertices 0 and 1 get no link of their own here, so a graph of two
            // vertices depends on the further edges alone.
            for(int i = 2; i < n; ++i)
            {
                std::uniform_int_distribution<int> earlier(0, i - 1);
                link(i, earlier(random));
                link(i, earlier(random));
            }
            std::uniform_int_distribution<int> any(0, n - 1);
            const int further = std::uniform_int_distribution<int>(0, 2 * n)(random);
            for(int k = 0; k < further; ++k)
            {
                switch(random() % 3)
                {
                case 0: // a loop
                {
                    const int v = any(random);
                    links.emplace_back(labels[v], labels[v]);
                    break;
                }
                case 1: // an edge parallel to one there
                    // With two vertices the list can still be empty at this point. There is then
                    // nothing to repeat, and the case goes on to a random edge.
                    if(!links.empty())
                    {
                        links.push_back(links[std::uniform_int_distribution<size_t>(0, links.size() - 1)(random)]);
                        break;
                    }
                    // fall through
                default:
                    // The two ends are drawn independently, so this can be a loop as well.
                    links.emplace_back(labels[any(random)], labels[any(random)]);
                }
            }
            PlayGraph g(type, labels, links);
            BaseGraphView view(g.graph);
            Player player(&view);
            player.identifyPlaylist();
            const std::vector<GraphElement::Ptr>& list = player.getPlaylist();
            EXPECT_EQ(list.size(), g.vertex.size() + g.edge.size()) << "seed " << seed << ", backend " << type;
            // The reference gets its vertex order from the play list itself, so this compares just
            // the places of the edges; the table of cases above covers the vertex order. All
            // differing graphs are counted, but only the first three are printed.
            if(list != literalFinalList(g.graph, list) && ++differing <= 3)
            {
                ADD_FAILURE() << "seed " << seed << ", backend " << type << ": "
                              << ::testing::PrintToString(g.labelsOf(list)) << " against "
                              << ::testing::PrintToString(g.labelsOf(literalFinalList(g.graph, list)));
            }
        }
        EXPECT_EQ(differing, 0u) << "of " << seeds << " graphs on backend " << type;
    }
}

/// What a player thread sent, recorded on the sending thread (direct connections).
struct Recorder
{
    struct Signal
    {
        bool vertex;
        int id;
        bool visible;
        // Taken when the slot runs. With a direct connection that is the moment of sending, which
        // the tests of the pauses depend on.
        Clock::time_point at;
    };

    explicit Recorder(PlayerThread& thread)
    {
        // A direct connection runs the lambda on the emitting thread, so nothing has to wait for
        // an event loop. A queued one would record times of delivery, and nothing at all while the
        // test blocks in wait().
        QObject::connect(&thread, &PlayerThread::setVertexVisible, &context,
                         [this](int id, bool visible) { record(true, id, visible); }, Qt::DirectConnection);
        QObject::connect(&thread, &PlayerThread::setEdgeVisible, &context,
                         [this](int id, bool visible) { record(false, id, visible); }, Qt::DirectConnection);
    }

    void record(bool vertex, int id, bool visible)
    {
        std::lock_guard<std::mutex> lock(mutex);
        signals_.push_back(Signal{vertex, id, visible, Clock::now()});
    }

    // Returns a copy made under the lock, so a test can look at the signals while the thread is
    // still sending.
    std::vector<Signal> taken()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return signals_;
    }

    QObject context;
    std::mutex mutex;
    // The trailing underscore keeps clear of Qt's `signals` macro.
    std::vector<Signal> signals_;
};

/// (vertex?, id) of each element, in order.
std::vector<std::pair<bool, int>> idsOf(const std::vector<GraphElement::Ptr>& elements, const BaseGraph::Ptr& graph)
{
    std::vector<std::pair<bool, int>> ids;
    ids.reserve(elements.size());
    for(const GraphElement::Ptr& element : elements)
        ids.emplace_back(std::dynamic_pointer_cast<Vertex>(element) != nullptr,
                         static_cast<int>(element->getId(graph->getId())));
    return ids;
}

// Covers from up to but not including to. The indices are not checked, so the callers first assert
// how many signals there are.
std::vector<std::pair<bool, int>> idsOf(const std::vector<Recorder::Signal>& signals_, size_t from, size_t to)
{
    std::vector<std::pair<bool, int>> ids;
    for(size_t i = from; i < to; ++i)
        ids.emplace_back(signals_[i].vertex, signals_[i].id);
    return ids;
}

class PlayerThreadTest : public ::testing::Test
{
protected:
    PlayGraph g{BaseGraph::LEMON_DIRECTED_GRAPH, {"a", "b", "c"}, {{"a", "b"}, {"b", "c"}}};
    // Written out by hand, so the thread is tested apart from the order a Player would compute. It
    // must come after g, whose maps its initializer reads.
    std::vector<GraphElement::Ptr> list{g.vertex["a"], g.edge["a->b"], g.vertex["b"], g.edge["b->c"], g.vertex["c"]};

    /// Runs a thread over the list to its end; returns what it sent and when it finished.
    std::pair<std::vector<Recorder::Signal>, Clock::time_point> play(const PlayerConfiguration& configuration)
    {
        PlayerThread thread(list, g.graph->getId(), configuration);
        Recorder recorder(thread);
        thread.start();
        // An EXPECT, since a fatal assertion cannot be used in a function that returns a value.
        // The clock is read after the wait, so the time returned includes the pause after the last
        // element.
        EXPECT_TRUE(thread.wait(30000));
        return {recorder.taken(), Clock::now()};
    }
};

TEST_F(PlayerThreadTest, ForwardHidesAllAtOnceThenRevealsOneByOneWithAPauseAfterEach)
{
    const PlayerConfiguration defaults;
    EXPECT_EQ(defaults.interval, 250);
    EXPECT_TRUE(defaults.forward);

    const auto played = play(defaults);
    const std::vector<Recorder::Signal>& sent = played.first;
    // Each of the five elements is sent twice: entries 0 to 4 set the starting state, entries 5 to
    // 9 are the play itself.
    ASSERT_EQ(sent.size(), 2 * list.size());
    const auto ids = idsOf(list, g.graph);
    EXPECT_EQ(idsOf(sent, 0, 5), ids);
    EXPECT_EQ(idsOf(sent, 5, 10), ids);
    for(size_t i = 0; i < 5; ++i)
    {
        EXPECT_FALSE(sent[i].visible);
        EXPECT_TRUE(sent[5 + i].visible);
    }
    EXPECT_LT(sent[5].at - sent[0].at, milliseconds(250)) << "the starting state comes without pauses";
    // Starts at 6 because entry 5, the first reveal, has no pause before it. Only lower bounds are
    // checked here, as a loaded machine can stretch a pause but not shorten it.
    for(size_t i = 6; i < 10; ++i)
        EXPECT_GE(sent[i].at - sent[i - 1].at, milliseconds(250)) << i;
    EXPECT_GE(played.second - sent[9].at, milliseconds(250)) << "the last element is followed by a pause too";
}

TEST_F(PlayerThreadTest, ReverseShowsAllThenHidesFromTheLastEntry)
{
    PlayerConfiguration configuration;
    configuration.interval = 30;
    configuration.forward = false;
    const std::vector<Recorder::Signal> sent = play(configuration).first;
    ASSERT_EQ(sent.size(), 10u);
    auto ids = idsOf(list, g.graph);
    // The starting sweep runs in list order for a reverse play too; only the second sweep goes
    // backwards.
    EXPECT_EQ(idsOf(sent, 0, 5), ids);
    std::reverse(ids.begin(), ids.end());
    EXPECT_EQ(idsOf(sent, 5, 10), ids);
    for(size_t i = 0; i < 5; ++i)
    {
        EXPECT_TRUE(sent[i].visible);
        EXPECT_FALSE(sent[5 + i].visible);
    }
    for(size_t i = 6; i < 10; ++i)
        EXPECT_GE(sent[i].at - sent[i - 1].at, milliseconds(30));
}

TEST_F(PlayerThreadTest, NoIntervalMeansNoPauses)
{
    // A negative interval must act like zero. The five seconds allowed below are far more than ten
    // signals need, so the check catches a pause gone wrong without depending on the machine's
    // speed.
    for(int64_t interval : {int64_t(0), int64_t(-5)})
    {
        PlayerConfiguration configuration;
        configuration.interval = interval;
        const auto start = Clock::now();
        const std::vector<Recorder::Signal> sent = play(configuration).first;
        ASSERT_EQ(sent.size(), 10u);
        EXPECT_EQ(idsOf(sent, 0, 5), idsOf(sent, 5, 10));
        EXPECT_LT(Clock::now() - start, milliseconds(5000));
    }
}

TEST_F(PlayerThreadTest, IdsAreTakenBeforeTheThreadStarts)
{
    // Empty entries are left out; an element of another graph is refused in the constructor.
    std::vector<GraphElement::Ptr> withGap{g.vertex["a"], nullptr, g.edge["a->b"]};
    PlayerThread thread(withGap, g.graph->getId(), PlayerConfiguration());
    Recorder recorder(thread);
    // The thread is not started; the sweep is called on the test's own thread. The recorder's
    // direct connections take the signals here just as they would from a running thread.
    thread.setVisibility(withGap, true, 0);
    const auto sent = recorder.taken();
    EXPECT_EQ(idsOf(sent, 0, sent.size()), idsOf({g.vertex["a"], g.edge["a->b"]}, g.graph));

    // Belongs to no graph, so it has no id there. The constructor looks the ids up and throws,
    // which means the error reaches the caller and not the running thread.
    auto stranger = std::make_shared<Vertex>("stranger");
    const std::string text = test::thrownText<std::runtime_error>(
        [&] { PlayerThread refused({g.vertex["a"], stranger}, g.graph->getId(), PlayerConfiguration()); });
    EXPECT_EQ(text, "GraphElement: this graph element 'stranger' is not part of the given graph (id:" +
                        std::to_string(g.graph->getId()) + ")");
}

TEST_F(PlayerThreadTest, AnInterruptionEndsThePauseAtOnceAndSendsNothingMore)
{
    PlayerConfiguration configuration;
    configuration.interval = 20000;
    PlayerThread thread(list, g.graph->getId(), configuration);
    Recorder recorder(thread);
    thread.start();
    // Five signals hide the list and the sixth reveals "a"; then the thread is in its first pause
    // of 20 seconds. Interrupting it there shows that the pause is cut short and that "a->b" is
    // not sent.
    ASSERT_TRUE(test::waitUntil([&] { return recorder.taken().size() == 6; }));
    const auto interrupted = Clock::now();
    thread.interrupt();
    ASSERT_TRUE(thread.wait(10000));
    EXPECT_LT(Clock::now() - interrupted, milliseconds(5000));
    EXPECT_EQ(recorder.taken().size(), 6u);
}

/// A view whose items stand in the scene, for the plays through the widget.
struct PlayView
{
    // Declared before the view, which is constructed from its graph.
    PlayGraph g{BaseGraph::LEMON_DIRECTED_GRAPH, {"a", "b", "c"}, {{"a", "b"}, {"b", "c"}}};
    // Held by pointer so that a test can destroy the widget in the middle of a play.
    std::unique_ptr<BaseGraphView> view;

    PlayView()
        : view(new BaseGraphView(g.graph))
    {
        view->updateVisualization();
    }

    int visibleVertexItems() const
    {
        int visible = 0;
        // The scene also holds items that are not vertices; the cast leaves those out of the
        // count.
        for(QGraphicsItem* item : view->scene()->items())
            if(dynamic_cast<VertexItemBase*>(item) && item->isVisible())
                ++visible;
        return visible;
    }
};

TEST(GraphWidgetPlayTest, APlayRevealsTheItemsAndItsThreadGoesWhenFinished)
{
    PlayView p;
    PlayerConfiguration configuration;
    configuration.interval = 0;
    p.view->play(configuration);
    ASSERT_TRUE(test::waitUntil([&] { return p.view->playingThreadCount() == 0; }))
        << "the finished thread deletes itself";
    EXPECT_EQ(p.visibleVertexItems(), 3);

    configuration.forward = false;
    p.view->play(configuration);
    // Waits for both conditions, the thread gone and the hiding done, since the items change only
    // when the event loop delivers what the thread sent.
    ASSERT_TRUE(test::waitUntil([&] { return p.view->playingThreadCount() == 0 && p.visibleVertexItems() == 0; }));

    // Two plays run side by side.
    configuration.interval = 200;
    // At 200 ms after each of five elements a play lasts about a second, so both threads are still
    // there when they are counted.
    p.view->play(configuration);
    p.view->play(configuration);
    EXPECT_EQ(p.view->playingThreadCount(), 2u);
    ASSERT_TRUE(test::waitUntil([&] { return p.view->playingThreadCount() == 0; }));
}

TEST(GraphWidgetPlayTest, WhatAStoppedPlaySentNeverReachesTheNextGraph)
{
    PlayView p;
    // Another graph whose elements have the same ids as the played one's.
    PlayGraph next(BaseGraph::LEMON_DIRECTED_GRAPH, {"a", "b", "c"}, {{"a", "b"}, {"b", "c"}});
    PlayerConfiguration configuration;
    configuration.interval = 0;
    // A reverse play ends with everything hidden, while new items start out visible. A late signal
    // applied to the next graph, whose ids are the same, would therefore show up as a hidden item.
    configuration.forward = false;
    p.view->play(configuration);
    // The thread has sent everything (show all, then hide all); the event loop has delivered none.
    std::this_thread::sleep_for(milliseconds(500));
    p.view->setGraph(next.graph);
    // Counted before updateVisualization(), so these are still the old graph's items: setGraph
    // lets them have what was already sent.
    EXPECT_EQ(p.visibleVertexItems(), 0) << "the old graph's items took the play's changes";
    p.view->updateVisualization();
    // Gives any signal left in the queue its chance to arrive before the new items are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(p.visibleVertexItems(), 3) << "the new graph's items are left alone";
}

TEST(GraphWidgetPlayTest, NoThreadWithoutVertices)
{
    PlayGraph empty(BaseGraph::LEMON_DIRECTED_GRAPH, {});
    BaseGraphView view(empty.graph);
    view.play(PlayerConfiguration());
    EXPECT_EQ(view.playingThreadCount(), 0u);
    // A view without a graph must behave like one with an empty graph: play() does nothing and the
    // play list is empty.
    BaseGraphView none(nullptr);
    none.play(PlayerConfiguration());
    EXPECT_EQ(none.playingThreadCount(), 0u);

    Player player(&view);
    player.start(PlayerConfiguration());
    // The same through Player itself, where a thread that was not made shows as a null pointer.
    EXPECT_EQ(player.getPlayerThread(), nullptr);
    Player unset(&none);
    unset.identifyPlaylist();
    EXPECT_TRUE(unset.getPlaylist().empty());
}

TEST(GraphWidgetPlayTest, AFinishedThreadOfAPlayerDeletesItself)
{
    PlayView p;
    // Becomes null when the thread object is deleted, which makes the deletion visible without
    // touching a dangling pointer.
    QPointer<PlayerThread> thread;
    {
        Player player(p.view.get());
        PlayerConfiguration configuration;
        configuration.interval = 0;
        player.start(configuration);
        thread = player.getPlayerThread();
        ASSERT_TRUE(thread);
    }
    // The Player is gone by now. The thread must neither be ended nor deleted by that, since all
    // three items still have to be revealed.
    ASSERT_TRUE(test::waitUntil([&] { return thread.isNull(); }));
    EXPECT_EQ(p.visibleVertexItems(), 3);
}

/// A long play that has revealed its first element.
void startLongPlay(PlayView& p)
{
    PlayerConfiguration configuration;
    configuration.interval = 30000;
    p.view->play(configuration);
    ASSERT_EQ(p.view->playingThreadCount(), 1u);
    // One visible vertex means "a" has been revealed and the thread is in its 30-second pause. The
    // tests that follow measure against that: ending in under 10 seconds proves that the pause was
    // interrupted.
    ASSERT_TRUE(test::waitUntil([&] { return p.visibleVertexItems() == 1; }));
}

TEST(GraphWidgetPlayTest, QuittingWhileAPlayRunsEndsItWithinTheInterval)
{
    PlayView p;
    startLongPlay(p);
    const auto quitting = Clock::now();
    // The zero timer fires once exec() runs the loop. A quit() called before exec() would have no
    // loop to end.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    EXPECT_LT(Clock::now() - quitting, milliseconds(10000));
    EXPECT_EQ(p.view->playingThreadCount(), 0u);
    // Delivers what might still be queued, so that the count of 1 below also covers a signal sent
    // just before the thread ended.
    QCoreApplication::processEvents();
    EXPECT_EQ(p.visibleVertexItems(), 1) << "nothing more was revealed";
}

TEST(GraphWidgetPlayTest, ReplacingTheGraphOrDestroyingTheWidgetStopsThePlay)
{
    PlayView p;
    startLongPlay(p);
    const auto replacing = Clock::now();
    // Setting the very graph that is already shown also counts as a replacement and ends the play.
    p.view->setGraph(p.g.graph);
    EXPECT_LT(Clock::now() - replacing, milliseconds(10000));
    EXPECT_EQ(p.view->playingThreadCount(), 0u);

    startLongPlay(p);
    const auto destroying = Clock::now();
    // The destructor has to stop the thread itself and return without sitting out the pause.
    p.view.reset();
    EXPECT_LT(Clock::now() - destroying, milliseconds(10000));
    // Signals still queued for the destroyed widget go nowhere.
    QCoreApplication::processEvents();
}

} // namespace
} // namespace gui
} // namespace tessal
