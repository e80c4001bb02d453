// The transaction observer: events passed on at once or held until a stop, nested transactions,
// stops without a start, targets that throw or change the graph; matching of held events.
#include "support/TestSupport.hpp"

#include <tessal/HyperEdge.hpp>
#include <tessal/TransactionObserver.hpp>

#include <gtest/gtest.h>

#include <map>

using namespace tessal;
using tessal::test::MapGraph;
using tessal::test::RecordingObserver;
using tessal::test::thrownText;
// Checks what a TransactionObserver passes to its target by comparing the complete list of
// received events with the expected one, so a missing, repeated or misplaced event fails a test.
// Scripted tests change a real graph, which notifies the observer, which in turn calls the
// recording target; steps and events land in one list, and that shows when each event was let
// through. Other tests call the observer directly or attach it to two graphs at once. The last
// group leaves the observer out and exercises ObserverEvent::match alone, which tells whether two
// events cancel each other.
typedef std::vector<std::string> Texts;

namespace {

// Compared with the exception's exact text, so a change of wording in the library must be made
// here too.
const char* const kStopWithoutStart = "Got TRANSACTION_STOP event without a corresponding start.";

/// A graph watched by a transaction observer whose target records what it hears. Scripts of steps
/// ("start", "stop", "+v:A", "-v:A", "+e:AB" for an edge A to B, "+h:H" for a hyper-edge) run on
/// it; each step is logged as ">" + step among the target's events, an exception as "! " + text.
class Transactions : public ::testing::Test
{
protected:
    // Only the observer is attached to the graph. The target hears nothing directly, so whatever
    // it records has come through the observer.
    void SetUp() override { graph->addObserver(observer); }

    void run(const Texts& script)
    {
        for(const std::string& step : script)
        {
            // Logged before the step runs, so events passed on at once follow their own step,
            // while held ones show up behind a later ">stop".
            target->events.push_back(">" + step);
            try
            {
                perform(step);
            }
            catch(const std::exception& e)
            {
                // The exception ends only its own step; the script goes on, which lets a case show
                // the observer's state after a refused stop.
                target->events.push_back(std::string("! ") + e.what());
            }
        }
    }

    // Returns one object per label, created on first use. "-v:A" therefore removes the very vertex
    // that "+v:A" added, and an edge ends at those same objects.
    Vertex::Ptr vertex(const std::string& label)
    {
        Vertex::Ptr& v = vertices[label];
        if(!v)
            v = std::make_shared<Vertex>(label);
        return v;
    }

    BaseGraph::Ptr graph = std::make_shared<MapGraph>();
    RecordingObserver::Ptr target = std::make_shared<RecordingObserver>();
    // Built from target, so it must stay declared after it: members are initialized in order of
    // declaration.
    TransactionObserver::Ptr observer = TransactionObserver::getInstance(target);
    std::map<std::string, Vertex::Ptr> vertices;

private:
    // Must return void because FAIL() returns from the function. An unknown step is thus a test
    // failure but no exception, and run() continues with the next one.
    void perform(const std::string& step)
    {
        // Edge steps take one character per end vertex: "+e:AB" joins "A" and "B" and labels the
        // edge "AB". A hyper-edge is not kept in the vertices map, so "-v:H" after "+h:H" would
        // name a new plain vertex, not the hyper-edge.
        if(step == "start")
            graph->transactionEvent(TRANSACTION_START);
        else if(step == "stop")
            graph->transactionEvent(TRANSACTION_STOP);
        else if(step.compare(0, 3, "+v:") == 0)
            graph->addVertex(vertex(step.substr(3)));
        else if(step.compare(0, 3, "-v:") == 0)
            graph->removeVertex(vertex(step.substr(3)));
        else if(step.compare(0, 3, "+e:") == 0)
            graph->addEdge(std::make_shared<Edge>(vertex(step.substr(3, 1)), vertex(step.substr(4, 1)), step.substr(3)));
        else if(step.compare(0, 3, "+h:") == 0)
            graph->addVertex(std::make_shared<HyperEdge>(step.substr(3)));
        else
            FAIL() << "unknown step " << step;
    }
};

struct ScriptCase
{
    std::string name;
    Texts script;
    Texts expected;
};

// Lets GoogleTest print a failing case by its name instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ScriptCase& c)
{
    return out << c.name;
}

// Joins the fixture with the parameter interface, so that plain TEST_F tests can share
// Transactions without needing a parameter.
class TransactionScripts : public Transactions, public ::testing::WithParamInterface<ScriptCase>
{};

} // namespace

TEST_P(TransactionScripts, TargetHearsEventsInOrder)
{
    run(GetParam().script);
    EXPECT_EQ(GetParam().expected, target->events);
    // Every event, whether held or not, must carry the id of the graph it came from.
    for(unsigned int id : target->graphIds)
        EXPECT_EQ(graph->getId(), id);
}

// In the nested case the depth goes 1, 2, then 1 at the first stop. That stop already releases A,
// yet B is held again because one transaction is still open, and it comes with the second stop.
// The names also become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    TransactionObserver, TransactionScripts,
    ::testing::Values(
        ScriptCase{"OutsideATransactionAtOnce",
                   {"+v:A", "+v:B", "+e:AB", "-v:A"},
                   {">+v:A", "added v:A", ">+v:B", "added v:B", ">+e:AB", "added e:AB", ">-v:A", "removed v:A"}},
        ScriptCase{"HeldUntilTheStop",
                   {"start", "+v:A", "+v:B", "+e:AB", "-v:B", "stop", "+v:C"},
                   {">start", "start", ">+v:A", ">+v:B", ">+e:AB", ">-v:B", ">stop", "added v:A", "added v:B",
                    "added e:AB", "removed v:B", "stop", ">+v:C", "added v:C"}},
        ScriptCase{"InnerStopReleasesEverythingHeld",
                   {"start", "start", "+v:A", "stop", "+v:B", "stop", "+v:C"},
                   {">start", "start", ">start", "start", ">+v:A", ">stop", "added v:A", "stop", ">+v:B", ">stop",
                    "added v:B", "stop", ">+v:C", "added v:C"}},
        // A stop without a start is refused and opens nothing: the next transaction holds again.
        ScriptCase{"StopWithoutStart",
                   {"stop", "start", "+v:A", "stop"},
                   {">stop", std::string("! ") + kStopWithoutStart, ">start", "start", ">+v:A", ">stop",
                    "added v:A", "stop"}},
        ScriptCase{"OneStopTooMany",
                   {"start", "stop", "stop", "+v:A", "start", "+v:B", "stop"},
                   {">start", "start", ">stop", "stop", ">stop", std::string("! ") + kStopWithoutStart, ">+v:A",
                    "added v:A", ">start", "start", ">+v:B", ">stop", "added v:B", "stop"}},
        ScriptCase{"HyperEdgeIsAVertexEvent",
                   {"start", "+h:H", "stop", "+h:I"},
                   {">start", "start", ">+h:H", ">stop", "added v:H", "stop", ">+h:I", "added v:I"}}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.name; });

// The depth runs 0, 2, 1, 0. The final stop is refused, its exception is caught by run(), and the
// depth must stay at 0.
TEST_F(Transactions, InTransactionFollowsTheDepth)
{
    EXPECT_FALSE(observer->inTransaction());
    run({"start", "start"});
    EXPECT_TRUE(observer->inTransaction());
    run({"stop"});
    EXPECT_TRUE(observer->inTransaction());
    run({"stop"});
    EXPECT_FALSE(observer->inTransaction());
    run({"stop"});
    EXPECT_FALSE(observer->inTransaction());
}

TEST_F(Transactions, TargetThatThrowsGetsNoEventTwice)
{
    // Makes the target throw once only, so the second stop can succeed.
    bool refuse = true;
    target->hook = [&refuse](const std::string& event) {
        if(event == "added v:B" && refuse)
        {
            refuse = false;
            throw std::logic_error("refused B");
        }
    };
    run({"start", "+v:A", "+v:B", "+v:C", "stop"});
    // "added v:B" is recorded although the target threw on it: the event counts as delivered and
    // must not come again. C is still held.
    EXPECT_EQ((Texts{">start", "start", ">+v:A", ">+v:B", ">+v:C", ">stop", "added v:A", "added v:B", "! refused B"}),
              target->events);
    // The failed stop closed nothing; what was not passed on yet comes at the next stop, after it
    // what arrived meanwhile.
    EXPECT_TRUE(observer->inTransaction());
    // Leaves only the events of the second run to compare, so a repeated A or B would show up.
    target->events.clear();
    run({"+v:D", "stop", "+v:E"});
    EXPECT_EQ((Texts{">+v:D", ">stop", "added v:C", "added v:D", "stop", ">+v:E", "added v:E"}), target->events);
}

TEST_F(Transactions, TargetThatChangesTheGraphWhileEventsArePassedOn)
{
    // Runs while the stop is still releasing events. The event for Z joins the end of the queue,
    // behind B, and does not match the condition, so the hook adds nothing further.
    target->hook = [this](const std::string& event) {
        if(event == "added v:A")
            graph->addVertex(vertex("Z"));
    };
    run({"start", "+v:A", "+v:B", "stop"});
    // The reaction arrives after what was held and is passed on before the stop.
    EXPECT_EQ((Texts{">start", "start", ">+v:A", ">+v:B", ">stop", "added v:A", "added v:B", "added v:Z", "stop"}),
              target->events);
    EXPECT_FALSE(observer->inTransaction());
}

namespace {

/// Keeps every element event it hears.
class CapturingObserver : public BaseGraphObserver
{
public:
    // Records which overload was called, since the stored event keeps its element only as a
    // GraphElement. Transaction events have no override here and so are not counted.
    void notify(const Vertex::Ptr& vertex, const EventType& event, const unsigned int& graphId) override
    {
        events.emplace_back(vertex, graphId, event);
        kinds.push_back("vertex");
    }
    void notify(const Edge::Ptr& edge, const EventType& event, const unsigned int& graphId) override
    {
        events.emplace_back(edge, graphId, event);
        kinds.push_back("edge");
    }

    std::vector<ObserverEvent> events;
    Texts kinds;
};

} // namespace

TEST(TransactionObserver, PassesOnTheSameElementTypeAndGraphId)
{
    auto target = std::make_shared<CapturingObserver>();
    BaseGraphObserver::Ptr observer = TransactionObserver::getInstance(target);
    auto first = std::make_shared<MapGraph>(), second = std::make_shared<MapGraph>();
    first->addObserver(observer);
    second->addObserver(observer);
    auto v = std::make_shared<Vertex>("v"), w = std::make_shared<Vertex>("w");
    auto e = std::make_shared<Edge>(v, w, "e");

    // One depth for all graphs: a start on the first graph holds the events of the second.
    first->transactionEvent(TRANSACTION_START);
    second->addVertex(v);
    second->addVertex(w);
    EXPECT_TRUE(target->events.empty());
    // The first graph does not have v and w yet, so adding the edge reports both end vertices
    // before the edge itself: three events from one call.
    first->addEdge(e);
    second->removeVertex(w);
    first->transactionEvent(TRANSACTION_STOP);

    ASSERT_EQ(6u, target->events.size());
    // The order is that of arrival across both graphs, not grouped by graph. The removal of w from
    // the second graph does not cancel its earlier addition; both are delivered.
    const std::vector<std::tuple<GraphElement::Ptr, unsigned int, EventType>> expected{
        {v, second->getId(), ELEMENT_ADDED}, {w, second->getId(), ELEMENT_ADDED}, {v, first->getId(), ELEMENT_ADDED},
        {w, first->getId(), ELEMENT_ADDED},  {e, first->getId(), ELEMENT_ADDED},  {w, second->getId(), ELEMENT_REMOVED}};
    for(size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(std::get<0>(expected[i]), target->events[i].getElement()) << i;
        EXPECT_EQ(std::get<1>(expected[i]), target->events[i].getGraphId()) << i;
        EXPECT_EQ(std::get<2>(expected[i]), target->events[i].getEventType()) << i;
    }
    EXPECT_EQ((Texts{"vertex", "vertex", "vertex", "vertex", "edge", "vertex"}), target->kinds);
}

TEST(TransactionObserver, DropsEventsOfNoVertexOrEdge)
{
    auto target = std::make_shared<CapturingObserver>();
    TransactionObserver observer(target);
    // Neither an event without an element nor one whose element is a plain GraphElement fits a
    // notify overload of the target, so nothing arrives by either route.
    observer.emitEvent(ObserverEvent());
    observer.emitEvent(ObserverEvent(std::make_shared<GraphElement>("neither"), 0, ELEMENT_ADDED));
    observer.addEvent(ObserverEvent());
    EXPECT_TRUE(target->events.empty());
    // No transaction is open, so this one is passed on at once, and a hyper-edge goes to the
    // vertex overload.
    observer.addEvent(ObserverEvent(std::make_shared<HyperEdge>("h"), 3, ELEMENT_REMOVED));
    EXPECT_EQ((Texts{"vertex"}), target->kinds);
}

TEST(TransactionObserver, HeldEventsAreDroppedWithTheObserver)
{
    auto target = std::make_shared<RecordingObserver>();
    auto observer = std::make_shared<TransactionObserver>(target);
    auto vertex = std::make_shared<Vertex>("v");
    std::weak_ptr<Vertex> watch = vertex;
    observer->notify(TRANSACTION_START, 0);
    observer->notify(vertex, ELEMENT_ADDED, 0);
    // From here on the held event is the sole owner of the vertex. It keeps the vertex alive until
    // the observer goes, and destroying the observer must release it without a late delivery to
    // the target.
    vertex.reset();
    EXPECT_FALSE(watch.expired());
    observer.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ((Texts{"start"}), target->events);
}

TEST(TransactionObserver, RefusesAnEmptyTarget)
{
    // The constructor and the factory must both refuse, as either can be used to make an observer.
    EXPECT_THROW(TransactionObserver(nullptr), std::invalid_argument);
    EXPECT_THROW(TransactionObserver::getInstance(BaseGraphObserver::Ptr()), std::invalid_argument);
}

namespace {

struct MatchCase
{
    std::string name;
    int otherElement; ///< 0: the same vertex, 1: another vertex with the same label
    // The first event always has graph id 1, so 1 here means the same graph and 2 another one.
    unsigned int otherGraph;
    EventType first;
    EventType second;
    bool expected;
};

std::ostream& operator<<(std::ostream& out, const MatchCase& c)
{
    return out << c.name;
}

class ObserverEventMatch : public ::testing::TestWithParam<MatchCase>
{};

} // namespace

TEST_P(ObserverEventMatch, TellsWhetherTwoEventsCancel)
{
    const MatchCase& c = GetParam();
    auto v = std::make_shared<Vertex>("v");
    const ObserverEvent one(v, 1, c.first);
    // The second vertex has an equal label but is a different object, which shows that elements
    // are not matched by label.
    const ObserverEvent other(c.otherElement == 0 ? v : std::make_shared<Vertex>("v"), c.otherGraph, c.second);
    EXPECT_EQ(c.expected, one.match(other));
}

// Two events cancel when element and graph agree and the types are opposite, in either order. The
// last case has equal types but different graphs, so it gives false rather than the exception that
// equal types cause within one graph.
INSTANTIATE_TEST_SUITE_P(
    ObserverEvent, ObserverEventMatch,
    ::testing::Values(MatchCase{"AddedThenRemoved", 0, 1, ELEMENT_ADDED, ELEMENT_REMOVED, true},
                      MatchCase{"RemovedThenAdded", 0, 1, ELEMENT_REMOVED, ELEMENT_ADDED, true},
                      MatchCase{"AnotherGraph", 0, 2, ELEMENT_ADDED, ELEMENT_REMOVED, false},
                      MatchCase{"AnotherElementOfTheSameLabel", 1, 1, ELEMENT_ADDED, ELEMENT_REMOVED, false},
                      MatchCase{"AnotherGraphSameType", 0, 2, ELEMENT_ADDED, ELEMENT_ADDED, false}),
    [](const ::testing::TestParamInfo<MatchCase>& info) { return info.param.name; });

TEST(ObserverEvent, SameTypeTwiceForOneElementThrows)
{
    auto v = std::make_shared<Vertex>("v");
    const std::string text = "Event type for same elementId has been called twice. This should not happen.";
    for(EventType type : {ELEMENT_ADDED, ELEMENT_REMOVED})
    {
        // Same element, same graph 4 and same type: a contradiction that match() reports by
        // throwing instead of returning false.
        const ObserverEvent one(v, 4, type), two(v, 4, type);
        EXPECT_EQ(text, thrownText<std::runtime_error>([&] { one.match(two); })) << type;
    }
}
