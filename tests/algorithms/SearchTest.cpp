// Breadth-first and depth-first search on every backend: the exact callback sequences with the
// statuses seen inside each callback, failures, statuses shared across runs and graphs, and a
// comparison with a reference walk on random graphs.
#include "support/TestSupport.hpp"

#include <tessal/algorithms/BFS.hpp>
#include <tessal/algorithms/BFSVisitor.hpp>
#include <tessal/algorithms/DFS.hpp>

#include <boost/core/null_deleter.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <pthread.h>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace tessal;
using tessal::algorithms::BFS;
using tessal::algorithms::BFSVisitor;
using tessal::algorithms::DFS;
using tessal::algorithms::DFSVisitor;
using tessal::algorithms::Visitor;
using tessal::test::thrownText;

namespace {

// Compared whole with EXPECT_EQ, so a missing, extra or swapped callback fails a test just as a
// wrong status does.
typedef std::vector<std::string> Events;
// Answers true for an edge the search is to pass over. An empty function means that no edge is
// filtered.
typedef std::function<bool(Edge::Ptr)> SkipFunction;

// One letter per status keeps the expected event lists short.
char statusLetter(Visitor::Status status)
{
    // There is no default label, so a compiler can warn when a status is added without a letter.
    // The '?' below covers values outside the enumeration.
    switch(status)
    {
    case Visitor::UNDISCOVERED:
        return 'U';
    case Visitor::DISCOVERED:
        return 'D';
    case Visitor::FINISHED:
        return 'F';
    }
    return '?';
}

/// Records every callback as "<callback> <label> <status>": the status of the vertex, or for an
/// edge the status of its target, as the visitor answers it inside the call. The hook runs after
/// recording (to throw).
class Recorder : public DFSVisitor
{
public:
    using Visitor::getEdgeStatusCount;
    using Visitor::getVertexStatusCount;

    // These overrides replace the logging that DFSVisitor does in its own callbacks. The same
    // recorder serves both kinds of search; a depth-first run simply yields no startVertex event.
    void initializeVertex(Vertex::Ptr& vertex) override { record("initializeVertex", vertex); }
    void startVertex(Vertex::Ptr& vertex) override { record("startVertex", vertex); }
    void discoverVertex(Vertex::Ptr& vertex) override { record("discoverVertex", vertex); }
    void finishVertex(Vertex::Ptr& vertex) override { record("finishVertex", vertex); }
    void leafVertex(Vertex::Ptr& vertex) override { record("leafVertex", vertex); }
    void examineEdge(Edge::Ptr& edge) override { record("examineEdge", edge); }
    void treeEdge(Edge::Ptr& edge) override { record("treeEdge", edge); }
    void forwardOrCrossEdge(Edge::Ptr& edge) override { record("forwardOrCrossEdge", edge); }
    void backEdge(Edge::Ptr& edge) override { record("backEdge", edge); }

    /// The events so far, which are then forgotten.
    Events take()
    {
        // Swapping with an empty list returns the events without copying them and leaves the
        // recorder ready for the next run. The statuses are not touched, so a later run with this
        // recorder still sees what earlier runs finished.
        Events result;
        result.swap(events);
        return result;
    }

    // Public so that a test can look at the events without taking them, for example to check that
    // a refused run recorded nothing.
    Events events;
    // Gets the very text that was recorded, such as "examineEdge ac U". An exception thrown here
    // leaves the callback and passes through the search, which is how the tests make a run fail at
    // a chosen point.
    std::function<void(const std::string& event)> hook;

private:
    // The status is read during the callback, so the letter pins down when the search changes it:
    // discoverVertex shows U because the vertex is marked discovered only afterwards, while
    // finishVertex shows F because the mark comes first.
    void record(const char* callback, const Vertex::Ptr& vertex)
    {
        add(std::string(callback) + " " + vertex->getLabel() + " " + statusLetter(getStatus(vertex)));
    }
    void record(const char* callback, const Edge::Ptr& edge)
    {
        // The target's status decides the kind of edge: U is followed by treeEdge, D by backEdge
        // and F by forwardOrCrossEdge. The edge's own status would tell nothing, since the
        // searches leave it undiscovered.
        add(std::string(callback) + " " + edge->getLabel() + " " + statusLetter(getStatus(edge->getTargetVertex())));
    }
    void add(const std::string& event)
    {
        // Stored before the hook runs, so the event at which a hook throws is still the last one
        // in the list.
        events.push_back(event);
        if(hook)
            hook(event);
    }
};

// Lets one test body loop over both searches. Where the two differ merely by the startVertex call,
// the tests insert that event for Breadth at index 1, right after initializeVertex.
enum class Kind
{
    Breadth,
    Depth
};

// Used in trace messages, so that a failure inside a loop over both kinds names the search it came
// from.
const char* kindName(Kind kind)
{
    return kind == Kind::Breadth ? "BFS" : "DFS";
}

/// One run of a new search of that kind.
void search(Kind kind, const BaseGraph::Ptr& graph, const std::shared_ptr<DFSVisitor>& visitor,
            const Vertex::Ptr& start, const SkipFunction& skip = SkipFunction())
{
    // The search object is a temporary, so vertices left waiting in a search object by a failed
    // run cannot come from here. What carries over between calls is the visitor with its statuses.
    if(kind == Kind::Breadth)
        BFS(graph, visitor, skip).run(start);
    else
        DFS(graph, visitor, skip).run(start);
}

struct Backend
{
    // Handed to BaseGraph::getInstance for each graph a test asks the fixture for.
    BaseGraph::ImplementationType type;
    // Becomes the last part of the test's name, where googletest accepts only letters, digits and
    // underscores.
    std::string name;
    /// Iterators yield the element added last first (vertices and the out-edges of a vertex).
    bool newestFirst;
};

// googletest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Backend. Without it, a failure would show the parameter as raw bytes.
void PrintTo(const Backend& backend, std::ostream* out)
{
    *out << backend.name;
}

class Search : public ::testing::TestWithParam<Backend>
{
protected:
    // Depends on the test parameter alone, which is why the member initializer of `graph` can call
    // it while the fixture is still being constructed.
    BaseGraph::Ptr newGraph() const { return BaseGraph::getInstance(GetParam().type); }

    /// Adds the vertices (one letter each) and the edges, labelled by their source and target
    /// letters with an optional suffix ("ab", "ab2"), so that the graph's iterators yield them in
    /// the order given.
    void build(const BaseGraph::Ptr& target, const std::string& vertexLetters, std::vector<std::string> edgeLabels)
    {
        // The expected event lists are written once for all backends, so the insertion order has
        // to make up for the iterators. With newestFirst, "ab", "ac", "bc" are added as bc, ac,
        // ab, and the out-edges of a are then yielded as ab, ac.
        std::string letters = vertexLetters;
        if(GetParam().newestFirst)
        {
            std::reverse(letters.begin(), letters.end());
            std::reverse(edgeLabels.begin(), edgeLabels.end());
        }
        for(char letter : letters)
        {
            const std::string label(1, letter);
            // A letter that is already known keeps its vertex object. Building a second graph from
            // the same letters therefore shares vertices with the first, which the test of
            // statuses across graphs relies on.
            if(!v.count(label))
                v[label] = std::make_shared<Vertex>(label);
            target->addVertex(v[label]);
        }
        for(const std::string& label : edgeLabels)
        {
            // Characters 0 and 1 name the ends, and the rest of the label merely tells edges
            // apart: "ab2" is a second edge from a to b with its own entry in `e`. With at(), a
            // letter that was not listed as a vertex throws instead of producing a null end.
            e[label] = std::make_shared<Edge>(v.at(label.substr(0, 1)), v.at(label.substr(1, 1)), label);
            target->addEdge(e[label]);
        }
    }
    void build(const std::string& vertexLetters, const std::vector<std::string>& edgeLabels)
    {
        build(graph, vertexLetters, edgeLabels);
    }

    /// The events of one run of a new search of that kind with the recorder.
    Events run(Kind kind, const std::string& start, const SkipFunction& skip = SkipFunction())
    {
        // An empty name passes a null start vertex, which leaves the choice to the search. If the
        // run throws, take() below is not reached and the events stay in the recorder, where the
        // failure tests fetch them.
        search(kind, graph, recorder, start.empty() ? Vertex::Ptr() : v.at(start), skip);
        return recorder->take();
    }

    /// The status letter of each vertex, in letter order ("a:F b:U").
    std::string statuses() const
    {
        std::string result;
        // The map is sorted by label, so the text is the same for backends that were filled in
        // reverse. It lists the vertices of `v`, including those the search did not reach, which
        // show as U.
        for(const auto& entry : v)
            result += (result.empty() ? "" : " ") + entry.first + ":" + statusLetter(recorder->getStatus(entry.second));
        return result;
    }

    // googletest constructs a new fixture for each test and parameter, so graph, recorder and maps
    // start fresh. Inside a test that loops over cases or kinds, the body has to replace them
    // itself.
    BaseGraph::Ptr graph = newGraph();
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    // Holds the vertices of every graph built in the test, keyed by their one-letter label.
    std::map<std::string, Vertex::Ptr> v;
    // Keyed by the full label, suffix included. An entry stays here even when its edge has been
    // removed from the graph.
    std::map<std::string, Edge::Ptr> e;
};

} // namespace

TEST_P(Search, BreadthFirstOnTheTriangle)
{
    // a is finished as soon as its own out-edges are examined, before b is taken. When b then
    // examines bc, c is waiting with status D, so bc is reported as a back edge.
    build("abc", {"ab", "ac", "bc"});
    EXPECT_EQ((Events{"initializeVertex a D", "startVertex a D", "examineEdge ab U", "treeEdge ab U",
                      "discoverVertex b U", "examineEdge ac U", "treeEdge ac U", "discoverVertex c U",
                      "finishVertex a F", "examineEdge bc D", "backEdge bc D", "finishVertex b F", "leafVertex c F",
                      "finishVertex c F"}),
              run(Kind::Breadth, "a"));
    EXPECT_EQ("a:F b:F c:F", statuses());
    // The edges were all examined, yet no status was stored for them: a search records statuses
    // for vertices only.
    for(const auto& entry : e)
        EXPECT_EQ(Visitor::UNDISCOVERED, recorder->getStatus(entry.second)) << entry.first;
    EXPECT_EQ(0u, recorder->getEdgeStatusCount());
}

TEST_P(Search, DepthFirstOnTheTriangle)
{
    // b and c are both discovered while a is examined, and c, discovered last, is taken first. By
    // the time b examines bc, c is finished, so the edge that breadth-first search calls a back
    // edge is a forward or cross edge here.
    build("abc", {"ab", "ac", "bc"});
    EXPECT_EQ((Events{"initializeVertex a D", "examineEdge ab U", "treeEdge ab U", "discoverVertex b U",
                      "examineEdge ac U", "treeEdge ac U", "discoverVertex c U", "finishVertex a F", "leafVertex c F",
                      "finishVertex c F", "examineEdge bc F", "forwardOrCrossEdge bc F", "finishVertex b F"}),
              run(Kind::Depth, "a"));
    EXPECT_EQ("a:F b:F c:F", statuses());
    EXPECT_EQ(0u, recorder->getEdgeStatusCount());
}

TEST_P(Search, TheLoggingVisitorTracesARun)
{
    // The expected texts are exactly what the library's own visitors log, including the missing
    // separator in "initializeVertexa", "startVertexa" and "leafVertexc". A change of wording
    // there has to be repeated here.
    build("abc", {"ab", "ac", "bc"});
    vardek::logging::ScopedCapture capture;
    BFS(graph, std::make_shared<BFSVisitor>()).run(v["a"]);
    EXPECT_EQ((Events{"initializeVertexa", "startVertexa", "examineEdge: ab", "treeEdge: ab", "discoverVertex: b",
                      "examineEdge: ac", "treeEdge: ac", "discoverVertex: c", "finishVertex: a", "examineEdge: bc",
                      "backEdge: bc", "finishVertex: b", "leafVertexc", "finishVertex: c"}),
              capture.texts(5));
    // Drops the lines of the first run, so that the second comparison sees the depth-first search
    // alone. That run also gets a new visitor; with the old one, b and c would already be
    // finished.
    capture.clear();
    DFS(graph, std::make_shared<DFSVisitor>()).run(v["a"]);
    EXPECT_EQ((Events{"initializeVertexa", "examineEdge: ab", "treeEdge: ab", "discoverVertex: b", "examineEdge: ac",
                      "treeEdge: ac", "discoverVertex: c", "finishVertex: a", "leafVertexc", "finishVertex: c",
                      "examineEdge: bc", "forwardOrCrossEdge: bc", "finishVertex: b"}),
              capture.texts(5));
}

namespace {

/// A small graph, a start vertex and what each search reports on it.
struct SmallCase
{
    // Shown in the trace of a failure, to tell the cases apart.
    std::string name;
    // One letter per vertex, in the order in which the graph's iterator is to yield them. That
    // order matters when the start is empty.
    std::string vertices;
    // Labels as build() takes them. The order among edges with the same source is the order in
    // which they are examined.
    std::vector<std::string> edges;
    std::string start; ///< empty: the search chooses
    Events breadthFirst;
    Events depthFirst;
    // One text serves both kinds, since both searches reach the same vertices and differ merely in
    // the order.
    std::string statusesAfter;
};

// A vertex is finished once its own out-edges are examined, not when its descendants are done. In
// "cycle", a is therefore F when b examines ba, and the edge counts as forward or cross; a back
// edge needs a target that is still D, as in "self-loop" or with the second of two parallel edges.
// "levels and stack order" separates the searches: breadth-first takes a, b, c, d, e, and
// depth-first takes a, c, e, b, d.
const std::vector<SmallCase> kSmallCases = {
    {"single vertex", "a", {}, "a",
     {"initializeVertex a D", "startVertex a D", "leafVertex a F", "finishVertex a F"},
     {"initializeVertex a D", "leafVertex a F", "finishVertex a F"},
     "a:F"},
    {"empty start means the first vertex", "ab", {}, "",
     {"initializeVertex a D", "startVertex a D", "leafVertex a F", "finishVertex a F"},
     {"initializeVertex a D", "leafVertex a F", "finishVertex a F"},
     "a:F b:U"},
    {"cycle", "ab", {"ab", "ba"}, "a",
     {"initializeVertex a D", "startVertex a D", "examineEdge ab U", "treeEdge ab U", "discoverVertex b U",
      "finishVertex a F", "examineEdge ba F", "forwardOrCrossEdge ba F", "finishVertex b F"},
     {"initializeVertex a D", "examineEdge ab U", "treeEdge ab U", "discoverVertex b U", "finishVertex a F",
      "examineEdge ba F", "forwardOrCrossEdge ba F", "finishVertex b F"},
     "a:F b:F"},
    {"self-loop", "a", {"aa"}, "a",
     {"initializeVertex a D", "startVertex a D", "examineEdge aa D", "backEdge aa D", "finishVertex a F"},
     {"initializeVertex a D", "examineEdge aa D", "backEdge aa D", "finishVertex a F"},
     "a:F"},
    {"parallel edges", "ab", {"ab", "ab2"}, "a",
     {"initializeVertex a D", "startVertex a D", "examineEdge ab U", "treeEdge ab U", "discoverVertex b U",
      "examineEdge ab2 D", "backEdge ab2 D", "finishVertex a F", "leafVertex b F", "finishVertex b F"},
     {"initializeVertex a D", "examineEdge ab U", "treeEdge ab U", "discoverVertex b U", "examineEdge ab2 D",
      "backEdge ab2 D", "finishVertex a F", "leafVertex b F", "finishVertex b F"},
     "a:F b:F"},
    {"other component untouched", "abcd", {"ab", "cd"}, "a",
     {"initializeVertex a D", "startVertex a D", "examineEdge ab U", "treeEdge ab U", "discoverVertex b U",
      "finishVertex a F", "leafVertex b F", "finishVertex b F"},
     {"initializeVertex a D", "examineEdge ab U", "treeEdge ab U", "discoverVertex b U", "finishVertex a F",
      "leafVertex b F", "finishVertex b F"},
     "a:F b:F c:U d:U"},
    {"out-edges only", "abc", {"ba", "cb"}, "b",
     {"initializeVertex b D", "startVertex b D", "examineEdge ba U", "treeEdge ba U", "discoverVertex a U",
      "finishVertex b F", "leafVertex a F", "finishVertex a F"},
     {"initializeVertex b D", "examineEdge ba U", "treeEdge ba U", "discoverVertex a U", "finishVertex b F",
      "leafVertex a F", "finishVertex a F"},
     "a:F b:F c:U"},
    {"levels and stack order", "abcde", {"ab", "ac", "bd", "ce", "db"}, "a",
     {"initializeVertex a D", "startVertex a D", "examineEdge ab U", "treeEdge ab U", "discoverVertex b U",
      "examineEdge ac U", "treeEdge ac U", "discoverVertex c U", "finishVertex a F", "examineEdge bd U",
      "treeEdge bd U", "discoverVertex d U", "finishVertex b F", "examineEdge ce U", "treeEdge ce U",
      "discoverVertex e U", "finishVertex c F", "examineEdge db F", "forwardOrCrossEdge db F", "finishVertex d F",
      "leafVertex e F", "finishVertex e F"},
     {"initializeVertex a D", "examineEdge ab U", "treeEdge ab U", "discoverVertex b U", "examineEdge ac U",
      "treeEdge ac U", "discoverVertex c U", "finishVertex a F", "examineEdge ce U", "treeEdge ce U",
      "discoverVertex e U", "finishVertex c F", "leafVertex e F", "finishVertex e F", "examineEdge bd U",
      "treeEdge bd U", "discoverVertex d U", "finishVertex b F", "examineEdge db F", "forwardOrCrossEdge db F",
      "finishVertex d F"},
     "a:F b:F c:F d:F e:F"},
};

} // namespace

TEST_P(Search, SmallGraphs)
{
    for(const SmallCase& example : kSmallCases)
    {
        for(Kind kind : {Kind::Breadth, Kind::Depth})
        {
            SCOPED_TRACE(example.name + ", " + kindName(kind));
            // Everything is rebuilt for each case and kind. A leftover entry in `v` would show up
            // in statuses(): "self-loop" would give "a:F b:U" with the b of the case before it. A
            // kept recorder would hand the finished vertices of the breadth-first run to the
            // depth-first one.
            graph = newGraph();
            v.clear();
            e.clear();
            recorder = std::make_shared<Recorder>();
            build(example.vertices, example.edges);
            EXPECT_EQ(kind == Kind::Breadth ? example.breadthFirst : example.depthFirst, run(kind, example.start));
            EXPECT_EQ(example.statusesAfter, statuses());
        }
    }
}

TEST_P(Search, EmptyGraphIsRefusedBeforeAnythingChanges)
{
    // Emptiness is reported whatever the start is: here a vertex that belongs to no graph, and a
    // null pointer in the depth-first call below.
    Vertex::Ptr stranger = std::make_shared<Vertex>("z");
    EXPECT_EQ("tessal::algorithms::BFS::run: search failed since graph is empty",
              thrownText<std::invalid_argument>([&] { BFS(graph, recorder).run(stranger); }));
    EXPECT_EQ("tessal::algorithms::DFS::run: search failed since graph is empty",
              thrownText<std::invalid_argument>([&] { DFS(graph, recorder).run(Vertex::Ptr()); }));
    // Neither a callback nor a stored status: the refusal comes before the start vertex is marked
    // discovered.
    EXPECT_TRUE(recorder->events.empty());
    EXPECT_EQ(0u, recorder->getVertexStatusCount());
    EXPECT_EQ(0u, recorder->getEdgeStatusCount());
}

TEST_P(Search, MissingGraphOrVisitorIsRefusedBeforeAnythingChanges)
{
    // The graph and the start vertex are valid, so the one null argument in each call is the sole
    // reason for its refusal. The message names the class whose run() was called.
    build("ab", {"ab"});
    EXPECT_EQ("tessal::algorithms::BFS::run: search failed since no graph is given",
              thrownText<std::invalid_argument>([&] { BFS(nullptr, recorder).run(v["a"]); }));
    EXPECT_EQ("tessal::algorithms::DFS::run: search failed since no graph is given",
              thrownText<std::invalid_argument>([&] { DFS(nullptr, recorder).run(v["a"]); }));
    EXPECT_EQ("tessal::algorithms::BFS::run: search failed since no visitor is given",
              thrownText<std::invalid_argument>([&] { BFS(graph, nullptr).run(v["a"]); }));
    EXPECT_EQ("tessal::algorithms::DFS::run: search failed since no visitor is given",
              thrownText<std::invalid_argument>([&] { DFS(graph, nullptr).run(v["a"]); }));
    EXPECT_TRUE(recorder->events.empty());
    EXPECT_EQ(0u, recorder->getVertexStatusCount());
}

TEST_P(Search, SkippedEdgesGetNoCallbackAndStillCountAsOutEdges)
{
    build("abc", {"ab", "ac"});
    for(Kind kind : {Kind::Breadth, Kind::Depth})
    {
        SCOPED_TRACE(kindName(kind));
        recorder = std::make_shared<Recorder>();
        // Collects the labels the filter is asked about, to check that it is consulted once per
        // out-edge and in iterator order.
        Events asked;
        const SkipFunction skipAll = [&](const Edge::Ptr& edge) {
            asked.push_back(edge->getLabel());
            return true;
        };
        // There is no leafVertex although no edge is followed. A leaf is a vertex without
        // out-edges, and a has two, both skipped.
        Events expected{"initializeVertex a D", "finishVertex a F"};
        if(kind == Kind::Breadth)
            expected.insert(expected.begin() + 1, "startVertex a D");
        EXPECT_EQ(expected, run(kind, "a", skipAll));
        // Both edges were offered to the filter, so the empty result comes from its answers and
        // not from a search that stopped early.
        EXPECT_EQ((Events{"ab", "ac"}), asked);
        EXPECT_EQ("a:F b:U c:U", statuses());

        // Only ac is passed over.
        recorder = std::make_shared<Recorder>();
        // Chosen by label, which makes the result independent of the order in which a backend
        // yields the edges.
        const SkipFunction skipAc = [](const Edge::Ptr& edge) { return edge->getLabel() == "ac"; };
        run(kind, "a", skipAc);
        EXPECT_EQ("a:F b:F c:U", statuses());
    }
}

TEST_P(Search, ASecondRunFromTheStartOnlyReExaminesItsEdges)
{
    build("abc", {"ab", "ac", "bc"});
    for(Kind kind : {Kind::Breadth, Kind::Depth})
    {
        SCOPED_TRACE(kindName(kind));
        recorder = std::make_shared<Recorder>();
        // The first run finishes a, b and c; its events are dropped with the return value.
        run(kind, "a");
        // The start vertex goes back to D and its out-edges are examined again, but b and c are
        // still F from the first run. They are not entered again, so bc does not appear.
        Events expected{"initializeVertex a D", "examineEdge ab F", "forwardOrCrossEdge ab F", "examineEdge ac F",
                        "forwardOrCrossEdge ac F", "finishVertex a F"};
        if(kind == Kind::Breadth)
            expected.insert(expected.begin() + 1, "startVertex a D");
        EXPECT_EQ(expected, run(kind, "a"));
        // The same again through one search object.
        if(kind == Kind::Breadth)
        {
            // Everything is finished by now, so both runs of this object have to give the same
            // list. The events of the first are thrown away and those of the second compared,
            // which shows that a completed run leaves nothing waiting in the object.
            BFS same(graph, recorder);
            same.run(v["a"]);
            recorder->take();
            same.run(v["a"]);
            EXPECT_EQ(expected, recorder->take());
        }
    }
}

TEST_P(Search, AnotherComponentIsSearchedWithTheSameVisitor)
{
    build("abcd", {"ab", "cd"});
    for(Kind kind : {Kind::Breadth, Kind::Depth})
    {
        SCOPED_TRACE(kindName(kind));
        recorder = std::make_shared<Recorder>();
        // Reaches a and b. c and d stay undiscovered in the recorder, so the later run from c
        // treats them as new.
        run(kind, "a");
        EXPECT_EQ("a:F b:F c:U d:U", statuses());
        Events expected{"initializeVertex c D", "examineEdge cd U", "treeEdge cd U", "discoverVertex d U",
                        "finishVertex c F", "leafVertex d F", "finishVertex d F"};
        if(kind == Kind::Breadth)
            expected.insert(expected.begin() + 1, "startVertex c D");
        EXPECT_EQ(expected, run(kind, "c"));
        EXPECT_EQ("a:F b:F c:F d:F", statuses());
    }
}

TEST_P(Search, StatusesBelongToTheVertexObjectsAcrossGraphs)
{
    // A second graph of the same backend shares a, b and c; b was finished in the first.
    build("abc", {"ab"});
    BaseGraph::Ptr second = newGraph();
    // The letters find the vertices already in `v`, so both graphs hold the same three objects,
    // while the edges differ: ab in the first, cb and ca in the second.
    build(second, "abc", {"cb", "ca"});
    for(Kind kind : {Kind::Breadth, Kind::Depth})
    {
        SCOPED_TRACE(kindName(kind));
        // A new recorder per kind, because the statuses live in the visitor. With the old one, c
        // would already be finished from the round before.
        recorder = std::make_shared<Recorder>();
        run(kind, "a");
        // a and b were finished through the first graph, so cb and ca lead to F targets here, and
        // neither vertex is entered.
        search(kind, second, recorder, v["c"]);
        Events expected{"initializeVertex c D", "examineEdge cb F", "forwardOrCrossEdge cb F", "examineEdge ca F",
                        "forwardOrCrossEdge ca F", "finishVertex c F"};
        if(kind == Kind::Breadth)
            expected.insert(expected.begin() + 1, "startVertex c D");
        EXPECT_EQ(expected, recorder->take());

        // A finished vertex is entered again as the start vertex of a run.
        search(kind, second, recorder, v["a"]);
        expected = {"initializeVertex a D", "leafVertex a F", "finishVertex a F"};
        if(kind == Kind::Breadth)
            expected.insert(expected.begin() + 1, "startVertex a D");
        EXPECT_EQ(expected, recorder->take());
    }
}

TEST_P(Search, AThrowingCallbackEndsTheRunAndLeavesItsStatuses)
{
    build("ab", {"ab"});
    for(Kind kind : {Kind::Breadth, Kind::Depth})
    {
        SCOPED_TRACE(kindName(kind));
        recorder = std::make_shared<Recorder>();
        // rfind with position 0 can match at the beginning alone, which makes it a prefix test.
        // The hook therefore throws at the first edge examined, whatever its label.
        recorder->hook = [](const std::string& event) {
            if(event.rfind("examineEdge", 0) == 0)
                throw std::domain_error("stop at " + event);
        };
        EXPECT_EQ("stop at examineEdge ab U", thrownText<std::domain_error>([&] { run(kind, "a"); }));
        Events expected{"initializeVertex a D", "examineEdge ab U"};
        if(kind == Kind::Breadth)
            expected.insert(expected.begin() + 1, "startVertex a D");
        // The exception skipped the take() inside run(), so the events are still in the recorder.
        EXPECT_EQ(expected, recorder->take());
        // a stays D because it was not finished, and b stays U because the failure came before
        // treeEdge and discoverVertex.
        EXPECT_EQ("a:D b:U", statuses());
    }
}

TEST_P(Search, VerticesLeftWaitingByAFailedRunAreTakenByTheNext)
{
    // a's out-edges ab, ac; the run fails at ac, with b waiting. x stands alone.
    build("abcx", {"ab", "ac"});
    for(Kind kind : {Kind::Breadth, Kind::Depth})
    {
        SCOPED_TRACE(kindName(kind));
        recorder = std::make_shared<Recorder>();
        // Throws at the second edge of a, when b has been discovered through ab and is waiting.
        recorder->hook = [](const std::string& event) {
            if(event == "examineEdge ac U")
                throw std::domain_error("stop");
        };
        // Both runs of a round go through the same search object and the same recorder. The helper
        // `search` would not do here, as it makes a new search object for each call.
        BFS breadth(graph, recorder);
        DFS depth(graph, recorder);
        const auto runFrom = [&](const std::string& start) {
            if(kind == Kind::Breadth)
                breadth.run(v.at(start));
            else
                depth.run(v.at(start));
        };
        EXPECT_THROW(runFrom("a"), std::domain_error);
        // c is still U because the exception came at the examination of ac, before c could be
        // discovered.
        EXPECT_EQ("a:D b:D c:U x:U", statuses());
        recorder->take();
        recorder->hook = nullptr;

        // Nothing leads from x to b, so the callbacks for b come from what the failed run left
        // behind. The queue has b ahead of x, while the stack has x on top, which gives the two
        // orders expected below.
        runFrom("x");
        if(kind == Kind::Breadth)
            EXPECT_EQ((Events{"initializeVertex x D", "startVertex x D", "leafVertex b F", "finishVertex b F",
                              "leafVertex x F", "finishVertex x F"}),
                      recorder->take());
        else
            EXPECT_EQ((Events{"initializeVertex x D", "leafVertex x F", "finishVertex x F", "leafVertex b F",
                              "finishVertex b F"}),
                      recorder->take());
        // a was taken before the failure and is never finished.
        EXPECT_EQ("a:D b:F c:U x:F", statuses());
    }
}

TEST_P(Search, AStartVertexOutsideTheGraphFailsAtItsOutEdges)
{
    build("ab", {"ab"});
    // Not null and not in the graph. The searches do not check for this up front.
    Vertex::Ptr stranger = std::make_shared<Vertex>("z");
    for(Kind kind : {Kind::Breadth, Kind::Depth})
    {
        SCOPED_TRACE(kindName(kind));
        recorder = std::make_shared<Recorder>();
        EXPECT_THROW(search(kind, graph, recorder, stranger), std::runtime_error);
        // The start is marked and announced before its out-edges are asked for, and it is that
        // request which throws. The vertex therefore keeps the status D afterwards.
        Events expected{"initializeVertex z D"};
        if(kind == Kind::Breadth)
            expected.push_back("startVertex z D");
        EXPECT_EQ(expected, recorder->take());
        EXPECT_EQ(Visitor::DISCOVERED, recorder->getStatus(stranger));
    }
}

TEST_P(Search, AVisitorMissingACallbackEndsTheRunAtIt)
{
    // Overrides a single callback and leaves the others to Visitor, whose initializeVertex throws.
    // A visitor has to override whatever callbacks a run can reach.
    class DiscoverOnly : public Visitor
    {
    public:
        void discoverVertex(Vertex::Ptr&) override {}
    };
    build("ab", {"ab"});
    auto visitor = std::make_shared<DiscoverOnly>();
    EXPECT_EQ("tessal::algorithms::Visitor: initializeVertex not implemented",
              thrownText<std::runtime_error>([&] { BFS(graph, visitor).run(v["a"]); }));
    // The start vertex is marked before its first callback, so the mark remains although the
    // callback threw.
    EXPECT_EQ(Visitor::DISCOVERED, visitor->getStatus(v["a"]));
    EXPECT_EQ(Visitor::UNDISCOVERED, visitor->getStatus(v["b"]));
}

TEST_P(Search, AVisitorOwnedElsewhereAndTheVerticesItHolds)
{
    // A weak pointer watches the vertex without keeping it alive. The fixture's recorder takes no
    // part in this test, since its statuses would hold vertices as well.
    std::weak_ptr<Vertex> a;
    {
        // The player's way: the visitor on the stack, handed over without ownership.
        BFSVisitor visitor;
        {
            build("ab", {"ab"});
            a = v["a"];
            // The null deleter gives a shared pointer that does nothing when released. With the
            // default deleter, the end of the search would delete an object on the stack.
            BFS(graph, std::shared_ptr<Visitor>(&visitor, boost::null_deleter())).run(v["a"]);
            // Graph, vertex map and edge map are dropped together, because any of them would keep
            // a alive: the edge ab, for instance, is made from its end vertices.
            graph.reset();
            v.clear();
            e.clear();
        }
        // The graph and the search are gone; the visitor still holds what it recorded.
        ASSERT_FALSE(a.expired());
        EXPECT_EQ(Visitor::FINISHED, visitor.getStatus(a.lock()));
    }
    // The visitor has gone out of scope, and with it the last owner of a.
    EXPECT_TRUE(a.expired());
}

namespace {

/// Collects what a reference walk needs to compare with: the vertices entered, the tree edges,
/// how often each edge was examined, and the breadth-first level of each entered vertex.
class Collector : public DFSVisitor
{
public:
    void initializeVertex(Vertex::Ptr& vertex) override
    {
        // The start vertex gets no discoverVertex call, so it is entered here.
        entered.push_back(vertex.get());
        level[vertex.get()] = 0;
    }
    void startVertex(Vertex::Ptr&) override {}
    void discoverVertex(Vertex::Ptr& vertex) override
    {
        // Inside this callback the vertex must still be undiscovered; a second discovery of the
        // same vertex would fail here.
        EXPECT_EQ(Visitor::UNDISCOVERED, getStatus(vertex));
        entered.push_back(vertex.get());
    }
    void finishVertex(Vertex::Ptr& vertex) override { finished.push_back(vertex.get()); }
    void leafVertex(Vertex::Ptr&) override {}
    // The map creates a missing counter as 0, so an edge that was not examined has no entry at
    // all. The comparison has to treat that as zero.
    void examineEdge(Edge::Ptr& edge) override { ++examined[edge.get()]; }
    void treeEdge(Edge::Ptr& edge) override
    {
        ++treeEdges;
        // treeEdge comes before discoverVertex, so the level is there when the vertex is entered.
        // An edge from a level-2 vertex gives its target level 3. at() throws if the source was
        // not entered first.
        level[edge->getTargetVertex().get()] = level.at(edge->getSourceVertex().get()) + 1;
    }
    void forwardOrCrossEdge(Edge::Ptr&) override {}
    void backEdge(Edge::Ptr&) override {}

    std::vector<const Vertex*> entered;
    std::vector<const Vertex*> finished;
    std::map<const Edge*, int> examined;
    // Counted along tree edges. In a depth-first run this need not be the shortest distance, so
    // the test compares it for breadth-first runs only.
    std::map<const Vertex*, size_t> level;
    size_t treeEdges = 0;
};

} // namespace

TEST_P(Search, MatchesAReferenceWalkOnRandomGraphs)
{
    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937 random(20240601);
    struct Shape
    {
        size_t vertices;
        size_t edges;
    };
    // Sparse shapes leave vertices unreached: with 10 edges, at most 11 of 20 vertices can be
    // entered. Dense ones bring many edges to vertices already known. The shape {1, 3} has nothing
    // but self-loops.
    const std::vector<Shape> shapes = {{1, 0}, {1, 3}, {2, 1}, {5, 4}, {5, 12}, {20, 10}, {20, 40},
                                       {60, 60}, {60, 240}, {200, 150}, {200, 600}};
    for(const Shape& shape : shapes)
    {
        // Random edges; every fifth one repeats an earlier edge and every seventh is a loop.
        std::vector<std::pair<size_t, size_t>> ends;
        // Both bounds are inclusive, hence the minus one. A shape needs at least one vertex, or
        // the subtraction would wrap around.
        std::uniform_int_distribution<size_t> pick(0, shape.vertices - 1);
        for(size_t i = 0; i < shape.edges; ++i)
        {
            // The repeat is tested first and wins where both rules apply, as for i = 34. The
            // smallest i here is 4, so there is an earlier edge to copy and i - 1 does not wrap.
            if(i % 5 == 4)
                ends.push_back(ends[std::uniform_int_distribution<size_t>(0, i - 1)(random)]);
            else if(i % 7 == 6)
            {
                const size_t loop = pick(random);
                ends.emplace_back(loop, loop);
            }
            else
                ends.emplace_back(pick(random), pick(random));
        }
        BaseGraph::Ptr randomGraph = newGraph();
        Vertex::PtrList vertices;
        // Leads from the pointers the collector stores back to positions in `vertices`, `hops` and
        // `ends`.
        std::map<const Vertex*, size_t> index;
        for(size_t i = 0; i < shape.vertices; ++i)
        {
            vertices.push_back(std::make_shared<Vertex>("v" + std::to_string(i)));
            index[vertices.back().get()] = i;
            randomGraph->addVertex(vertices.back());
        }
        Edge::PtrList edges;
        for(size_t i = 0; i < ends.size(); ++i)
        {
            // The label is the edge's position in `ends`. The skip rule reads it back as a number,
            // so the labels have to stay numeric.
            edges.push_back(std::make_shared<Edge>(vertices[ends[i].first], vertices[ends[i].second],
                                                   std::to_string(i)));
            randomGraph->addEdge(edges.back());
        }
        const size_t start = pick(random);

        for(bool skipping : {false, true})
        {
            // Every third edge passed over.
            const auto skipped = [&](const Edge* edge) { return skipping && std::stoul(edge->getLabel()) % 3 == 0; };
            // The reference: hop counts from the start over the edges that are not skipped.
            std::vector<size_t> hops(shape.vertices, SIZE_MAX);
            std::deque<size_t> queue{start};
            hops[start] = 0;
            while(!queue.empty())
            {
                const size_t from = queue.front();
                queue.pop_front();
                for(size_t i = 0; i < ends.size(); ++i)
                    if(ends[i].first == from && !skipped(edges[i].get()) && hops[ends[i].second] == SIZE_MAX)
                    {
                        hops[ends[i].second] = hops[from] + 1;
                        queue.push_back(ends[i].second);
                    }
            }
            // Both the reference and the search decide through `skipped`, so they cannot disagree
            // about which edges are left out.
            const SkipFunction skip = [&](const Edge::Ptr& edge) { return skipped(edge.get()); };

            for(Kind kind : {Kind::Breadth, Kind::Depth})
            {
                SCOPED_TRACE(std::to_string(shape.vertices) + " vertices, " + std::to_string(shape.edges) +
                             " edges, " + (skipping ? "skipping, " : "") + kindName(kind));
                auto collector = std::make_shared<Collector>();
                // Without skipping, an empty function is passed instead of one that answers false,
                // so the unfiltered way through the search is tested too.
                search(kind, randomGraph, collector, vertices[start], skipping ? skip : SkipFunction());

                std::set<size_t> reached;
                for(const Vertex* vertex : collector->entered)
                    reached.insert(index.at(vertex));
                std::set<size_t> reachable;
                for(size_t i = 0; i < shape.vertices; ++i)
                    if(hops[i] != SIZE_MAX)
                        reachable.insert(i);
                EXPECT_EQ(reachable, reached);
                // `reached` is a set and `entered` a list; a vertex entered twice would make the
                // list longer.
                EXPECT_EQ(reached.size(), collector->entered.size()) << "a vertex was entered twice";
                // Every vertex but the start is entered through exactly one tree edge, so 12
                // vertices entered mean 11 tree edges.
                EXPECT_EQ(reached.size() - 1, collector->treeEdges);
                EXPECT_EQ(collector->entered.size(), collector->finished.size());

                for(size_t i = 0; i < edges.size(); ++i)
                {
                    // An edge counts when its source is reachable, whether or not its target is
                    // already known: loops, repeats and edges to finished vertices are examined
                    // once as well.
                    const bool examinable = hops[ends[i].first] != SIZE_MAX && !skipped(edges[i].get());
                    const auto count = collector->examined.find(edges[i].get());
                    EXPECT_EQ(examinable ? 1 : 0, count == collector->examined.end() ? 0 : count->second)
                        << "edge " << i;
                    EXPECT_EQ(Visitor::UNDISCOVERED, collector->getStatus(edges[i]));
                }
                for(size_t i = 0; i < shape.vertices; ++i)
                    EXPECT_EQ(hops[i] != SIZE_MAX ? Visitor::FINISHED : Visitor::UNDISCOVERED,
                              collector->getStatus(vertices[i]))
                        << "vertex " << i;

                if(kind == Kind::Breadth)
                {
                    for(const Vertex* vertex : collector->entered)
                        EXPECT_EQ(hops[index.at(vertex)], collector->level.at(vertex)) << vertex->getLabel();
                    // Level by level, in the order of discovery.
                    EXPECT_EQ(collector->entered, collector->finished);
                }
            }
        }
    }
}

namespace {

/// Checks, for every vertex a search takes, that the edges it examines are the out-edges that the
/// graph's iterator gives at the moment the vertex is taken (its first callback), in that order;
/// `change` may change the graph from `discoverVertex`.
class TakeChecker : public DFSVisitor
{
public:
    explicit TakeChecker(BaseGraph::Ptr graph) : mpGraph(std::move(graph)) {}

    void initializeVertex(Vertex::Ptr&) override {}
    void startVertex(Vertex::Ptr&) override {}
    void discoverVertex(Vertex::Ptr& vertex) override
    {
        discovered.push_back(vertex);
        // Runs while another vertex is being examined, after the new vertex has joined the list.
        // The hook thus sees the new vertex as the last element.
        if(change)
            change(*mpGraph, discovered);
    }
    void finishVertex(Vertex::Ptr& vertex) override
    {
        // Usually the vertex is current already. If the search finishes it without an earlier
        // callback, the out-edges are gathered here, and the count check then reports those it did
        // not examine.
        take(vertex);
        EXPECT_EQ(expected.size(), examined) << vertex->getLabel() << " lost out-edges";
        // Forgets the vertex, so that a later callback for the same one would gather its out-edges
        // afresh.
        current = nullptr;
        ++taken;
    }
    void leafVertex(Vertex::Ptr& vertex) override { take(vertex); }
    void examineEdge(Edge::Ptr& edge) override
    {
        take(edge->getSourceVertex());
        // Leaves the callback on failure, which keeps the next line from indexing past the end
        // when the search examines more edges than the vertex had.
        ASSERT_LT(examined, expected.size()) << edge->getLabel();
        EXPECT_EQ(expected[examined], edge) << "out-edge " << examined << " of " << current->getLabel();
        ++examined;
    }
    void treeEdge(Edge::Ptr&) override {}
    void forwardOrCrossEdge(Edge::Ptr&) override {}
    void backEdge(Edge::Ptr&) override {}

    std::function<void(BaseGraph&, const Vertex::PtrList&)> change;
    Vertex::PtrList discovered;
    // Counts finished vertices, the start included.
    size_t taken = 0;

private:
    void take(const Vertex::Ptr& vertex)
    {
        // Later callbacks for the same vertex keep the list made at the first one. Gathering it
        // again would hide a change made to the graph in between.
        if(current == vertex.get())
            return;
        current = vertex.get();
        expected = mpGraph->getOutEdges(vertex);
        examined = 0;
    }

    BaseGraph::Ptr mpGraph;
    const Vertex* current = nullptr;
    Edge::PtrList expected;
    size_t examined = 0;
};

} // namespace

// The searches may gather the out-edges of the vertices they take next ahead of time: what they
// examine must still be what the graph holds when each vertex is taken, whether the backend's
// ids run in the order of its lists or were given again after removals, and when callbacks
// change the out-edges of vertices that wait.
TEST_P(Search, EachVertexExaminesTheOutEdgesItHasWhenTaken)
{
    for(bool reusedIds : {false, true})
        for(bool changing : {false, true})
            for(Kind kind : {Kind::Breadth, Kind::Depth})
            {
                SCOPED_TRACE(std::string(kindName(kind)) + (reusedIds ? ", ids given again" : "") +
                             (changing ? ", callbacks changing the graph" : ""));
                // Seeded anew for each combination, so they all start from the same 300 vertices
                // and first 1500 edges.
                std::mt19937 random(4242);
                BaseGraph::Ptr g = newGraph();
                Vertex::PtrList vertices;
                for(int i = 0; i < 300; ++i)
                {
                    vertices.push_back(std::make_shared<Vertex>("v" + std::to_string(i)));
                    g->addVertex(vertices.back());
                }
                std::uniform_int_distribution<size_t> pick(0, vertices.size() - 1);
                Edge::PtrList edges;
                int label = 0;
                const auto addRandomEdge = [&] {
                    edges.push_back(std::make_shared<Edge>(vertices[pick(random)], vertices[pick(random)],
                                                           std::to_string(label++)));
                    g->addEdge(edges.back());
                };
                for(int i = 0; i < 1500; ++i)
                    addRandomEdge();
                if(reusedIds)
                {
                    // More edges come than went: the ids freed are given again first, then new
                    // ones, so the lists hold given-again ids between newer and older ones.
                    for(size_t i = 0; i < edges.size(); i += 4)
                        g->removeEdge(edges[i]);
                    for(int i = 0; i < 600; ++i)
                        addRandomEdge();
                }

                auto checker = std::make_shared<TakeChecker>(g);
                if(changing)
                    // Every third discovery: an out-edge of the vertex discovered five before (most
                    // likely still waiting) goes, and it gets a new one.
                    checker->change = [&](BaseGraph& graph, const Vertex::PtrList& discovered) {
                        // Acts at 6, 9, 12 and so on discoveries. With the newest vertex at index
                        // size - 1, the one five before it is at size - 6; for size 6 that is
                        // index 0.
                        if(discovered.size() % 3 != 0 || discovered.size() < 6)
                            return;
                        // The list holds shared pointers, so the vertex can serve as the end of a
                        // new edge without being looked up.
                        const Vertex::Ptr& waiting = discovered[discovered.size() - 6];
                        const Edge::PtrList out = graph.getOutEdges(waiting);
                        // A vertex without out-edges has nothing to lose but still gets the new
                        // edge, so a search that had noted it as a leaf ahead of time would be
                        // caught.
                        if(!out.empty())
                            graph.removeEdge(out[out.size() / 2]);
                        graph.addEdge(std::make_shared<Edge>(waiting, vertices[pick(random)], std::to_string(label++)));
                    };
                search(kind, g, checker, vertices[0]);
                // Guards against an empty success: the checks sit in the callbacks, so a search
                // that stopped early would otherwise pass.
                EXPECT_GT(checker->taken, 250u);
                // The start vertex is taken without having been discovered, which accounts for the
                // one.
                EXPECT_EQ(checker->discovered.size() + 1, checker->taken);
            }
}

// A list whose newest edge has a new id and the edge behind it an id given again (where a backend
// reuses ids): the newest-first order holds nonetheless.
TEST_P(Search, OutEdgesKeepTheIteratorsOrderWhenIdsWereGivenAgain)
{
    // Vertices only. The edges are added one at a time below, since build() would reverse them for
    // some backends and the point here is the actual order of adding and removing.
    build("abc", {});
    const auto add = [&](const std::string& label) {
        e[label] = std::make_shared<Edge>(v.at(label.substr(0, 1)), v.at(label.substr(1, 1)), label);
        graph->addEdge(e[label]);
    };
    add("ab");
    add("ac");
    // Frees the id of ab before ac2 is added; ab2 then comes as the newest edge. Left at a are ac,
    // ac2 and ab2.
    graph->removeEdge(e.at("ab"));
    add("ac2");
    add("ab2");
    for(Kind kind : {Kind::Breadth, Kind::Depth})
    {
        SCOPED_TRACE(kindName(kind));
        auto checker = std::make_shared<TakeChecker>(graph);
        search(kind, graph, checker, v.at("a"));
        // a, b and c. The parallel edge ac2 must not make c be taken twice.
        EXPECT_EQ(3u, checker->taken);
    }
}

// Runs each TEST_P above once per backend. The flag must match the iteration order of the backend,
// or build() hands the tests their edges in the wrong order. The last argument turns the backend's
// name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(Backends, Search,
                         ::testing::Values(Backend{BaseGraph::LEMON_DIRECTED_GRAPH, "lemon", true},
                                           Backend{BaseGraph::SNAP_DIRECTED_GRAPH, "snap", false},
                                           Backend{BaseGraph::BOOST_DIRECTED_GRAPH, "boost", false}),
                         [](const ::testing::TestParamInfo<Backend>& info) { return info.param.name; });

namespace {

/// Runs `work` on a thread of its own with a stack of `stackBytes`; returns the text of what it
/// threw, or an empty text.
std::string runWithStack(size_t stackBytes, const std::function<void()>& work)
{
    // Carries the work in and the failure text out through the one pointer a thread function
    // receives. It lives on the caller's stack, which is sound because the caller joins the thread
    // before returning.
    struct Job
    {
        const std::function<void()>* work;
        std::string failure;
    } job{&work, ""};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackBytes);
    pthread_t thread;
    // The lambda captures nothing, so it converts to the plain function pointer that
    // pthread_create wants. An exception must not leave a thread function, so its text is stored
    // for the caller instead.
    const int created = pthread_create(
        &thread, &attributes,
        [](void* argument) -> void* {
            Job* running = static_cast<Job*>(argument);
            try
            {
                (*running->work)();
            }
            catch(const std::exception& e)
            {
                running->failure = e.what();
            }
            return nullptr;
        },
        &job);
    // The attributes are needed for the creation alone; destroying them does not affect the
    // running thread.
    pthread_attr_destroy(&attributes);
    // pthread_create returns its error number instead of setting errno. Without a thread there is
    // nothing to join, so the function has to return here.
    if(created != 0)
        return std::string("pthread_create: ") + std::strerror(created);
    pthread_join(thread, nullptr);
    return job.failure;
}

/// Counts the vertices entered and the tree edges.
class Counter : public DFSVisitor
{
public:
    void initializeVertex(Vertex::Ptr&) override { ++entered; }
    void startVertex(Vertex::Ptr&) override {}
    void discoverVertex(Vertex::Ptr&) override { ++entered; }
    void finishVertex(Vertex::Ptr&) override {}
    // A path has a single vertex without out-edges, so this count also shows that the search got
    // to the end.
    void leafVertex(Vertex::Ptr&) override { ++leaves; }
    void examineEdge(Edge::Ptr&) override {}
    void treeEdge(Edge::Ptr&) override { ++treeEdges; }
    void forwardOrCrossEdge(Edge::Ptr&) override {}
    void backEdge(Edge::Ptr&) override {}

    size_t entered = 0;
    size_t treeEdges = 0;
    size_t leaves = 0;
};

} // namespace

TEST(SearchDepth, APathOfAMillionVerticesRunsInAFixedSmallStack)
{
    constexpr size_t kLength = 1000000;
    BaseGraph::Ptr path = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    Vertex::Ptr previous = std::make_shared<Vertex>("0");
    const Vertex::Ptr first = previous;
    // Only the first vertex is added by itself. The others come into the graph with the edge that
    // leads to them.
    path->addVertex(first);
    for(size_t i = 1; i < kLength; ++i)
    {
        // No label, as nothing in this test reads one.
        Vertex::Ptr next = std::make_shared<Vertex>();
        path->addEdge(std::make_shared<Edge>(previous, next));
        previous = next;
    }
    // A recursive walk would need a frame per vertex; 512 KiB holds a few thousand at most.
    for(Kind kind : {Kind::Breadth, Kind::Depth})
    {
        SCOPED_TRACE(kindName(kind));
        auto counter = std::make_shared<Counter>();
        // The calling thread waits in the join while the search runs, so the graph and the counter
        // are used by one thread at a time. An empty text means that nothing was thrown.
        EXPECT_EQ("", runWithStack(std::size_t{512} * 1024, [&] { search(kind, path, counter, first); }));
        EXPECT_EQ(kLength, counter->entered);
        EXPECT_EQ(kLength - 1, counter->treeEdges);
        EXPECT_EQ(1u, counter->leaves);
        // After the loop that built the path, `previous` is its last vertex.
        EXPECT_EQ(Visitor::FINISHED, counter->getStatus(previous));
    }
}
