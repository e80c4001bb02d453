// The node/edge network on its own: ids, sorted edge lists, deleting nodes, slot reuse, failures.
#include <tessal/snapnet/NodeEdgeNet.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using snapnet::Id;

namespace {

// Exercises TNodeEdgeNet with shared strings as node and edge data, so that ownership can be
// watched through weak pointers. The helpers turn positions and indexed edge lists into id
// vectors, and describe() joins these into one string that tests compare whole. Ids and slots are
// separate: ids count upward, while walks follow slots, which are taken again after a deletion.
// The failure tests start from a Sample with one deleted node and one deleted edge, run a refused
// call and compare the network with a copy made beforehand.
typedef std::shared_ptr<std::string> Data;
typedef snapnet::TNodeEdgeNet<Data, Data> Net;
typedef std::vector<Id> Ids;

// Follows positions, so the ids come in slot order and need not ascend: a new node in a freed slot
// shows up in the middle.
Ids nodes(const Net& net)
{
    Ids ids;
    for (Net::NodePosition p = net.BeginNodes(); p != net.EndNodes(); p = net.NextNode(p))
        ids.push_back(net.NodeAt(p));
    return ids;
}

Ids edges(const Net& net)
{
    Ids ids;
    for (Net::EdgePosition p = net.BeginEdges(); p != net.EndEdges(); p = net.NextEdge(p))
        ids.push_back(net.EdgeAt(p));
    return ids;
}

// Reads by index, in the order of the node's own list, which the tests expect to ascend by id. A
// self-loop is in both this list and outEdges().
Ids inEdges(const Net& net, Id node)
{
    Ids ids;
    for (std::size_t i = 0; i < net.InEdgeCount(node); ++i)
        ids.push_back(net.InEdgeAt(node, i));
    return ids;
}

Ids outEdges(const Net& net, Id node)
{
    Ids ids;
    for (std::size_t i = 0; i < net.OutEdgeCount(node); ++i)
        ids.push_back(net.OutEdgeAt(node, i));
    return ids;
}

std::string text(const Ids& ids)
{
    std::string s;
    for (Id id : ids)
        s += (s.empty() ? "" : ",") + std::to_string(id);
    return "{" + s + "}";
}

std::string text(const Data& data) { return data ? *data : "-"; }

/// Everything the network shows, in iteration order.
std::string describe(const Net& net)
{
    std::string s = std::to_string(net.NodeCount()) + " nodes:";
    for (Id n : nodes(net))
        s += " " + std::to_string(n) + "[" + text(net.GetNDat(n)) + "] in" + text(inEdges(net, n)) + " out" +
             text(outEdges(net, n));
    s += "; " + std::to_string(net.EdgeCount()) + " edges:";
    for (Id e : edges(net))
        s += " " + std::to_string(e) + ":" + std::to_string(net.SourceNode(e)) + "->" +
             std::to_string(net.TargetNode(e)) + "[" + text(net.GetEDat(e)) + "]";
    return s;
}

Data data(const std::string& s) { return std::make_shared<std::string>(s); }

} // namespace

TEST(NodeEdgeNet, IdsCountFromZeroAndAreNeverReused)
{
    Net net;
    EXPECT_EQ(0u, net.AddNode());
    EXPECT_EQ(1u, net.AddNode());
    EXPECT_EQ(2u, net.AddNode());
    // Deleting the highest id is the telling case: a counter derived from the highest id present
    // would hand out 2 again.
    net.DelNode(2); // the newest
    EXPECT_EQ(3u, net.AddNode());
    net.DelNode(1);
    EXPECT_EQ(4u, net.AddNode());
    EXPECT_FALSE(net.HasNode(1));
    EXPECT_FALSE(net.HasNode(2));
    EXPECT_TRUE(net.HasNode(4));

    EXPECT_EQ(0u, net.AddEdge(0, 3));
    EXPECT_EQ(1u, net.AddEdge(3, 0));
    net.DelEdge(1); // the newest
    EXPECT_EQ(2u, net.AddEdge(0, 0));
    net.DelNode(3); // takes edge 0 with it
    EXPECT_FALSE(net.HasEdge(0));
    EXPECT_FALSE(net.HasEdge(1));
    EXPECT_EQ(3u, net.AddEdge(4, 0));

    // Emptied, the network still counts on.
    net.DelNode(0);
    net.DelNode(4);
    EXPECT_EQ("0 nodes:; 0 edges:", describe(net));
    EXPECT_EQ(5u, net.AddNode());
    EXPECT_EQ(4u, net.AddEdge(5, 5));
}

TEST(NodeEdgeNet, EdgeListsStaySortedWithParallelEdges)
{
    Net net;
    const Id a = net.AddNode(), b = net.AddNode(), c = net.AddNode();
    // Insertion order gives the ids: 0 is a to b, 1 c to b, 2 a to b, 3 b to a, 4 a to c, 5 a to
    // b.
    for (auto ends : std::vector<std::pair<Id, Id>>{{a, b}, {c, b}, {a, b}, {b, a}, {a, c}, {a, b}})
        net.AddEdge(ends.first, ends.second);
    EXPECT_EQ((Ids{0, 2, 4, 5}), outEdges(net, a));
    EXPECT_EQ((Ids{3}), inEdges(net, a));
    EXPECT_EQ((Ids{0, 1, 2, 5}), inEdges(net, b));
    EXPECT_EQ((Ids{3}), outEdges(net, b));
    EXPECT_EQ((Ids{4}), inEdges(net, c));
    EXPECT_EQ(a, net.SourceNode(2));
    EXPECT_EQ(b, net.TargetNode(2));

    // Deleting from the middle, then adding again, keeps both ends' lists sorted.
    net.DelEdge(2);
    EXPECT_EQ(6u, net.AddEdge(a, b));
    EXPECT_EQ((Ids{0, 4, 5, 6}), outEdges(net, a));
    EXPECT_EQ((Ids{0, 1, 5, 6}), inEdges(net, b));
    EXPECT_EQ(6u, net.EdgeCount());
}

TEST(NodeEdgeNet, EdgeListsCloseUpFromEitherEnd)
{
    // A hub whose lists lose edges from the front, from the back and from the middle, in between
    // edges added at the end: each list stays the ascending ids of the edges that are left.
    struct Order
    {
        const char* name;
        std::function<std::size_t(std::size_t left)> pick; ///< index, in the ids left, to delete
    };
    // Each rule maps the number of ids left to an index below it, so it needs at least one id.
    // With 300 left, "middle" takes index 150 and "alternating" takes 299; with 299 left,
    // "alternating" takes 0.
    const std::vector<Order> orders = {
        {"front first", [](std::size_t) { return std::size_t(0); }},
        {"back first", [](std::size_t left) { return left - 1; }},
        {"middle", [](std::size_t left) { return left / 2; }},
        {"alternating", [](std::size_t left) { return left % 2 ? std::size_t(0) : left - 1; }},
    };
    for (const Order& order : orders) {
        Net net;
        const Id hub = net.AddNode(), other = net.AddNode();
        Ids left;
        // Every third edge, starting with the first, is a loop on the hub: 100 loops and 200 edges
        // to the other node. Deleting a loop must shorten both of the hub's lists.
        for (int i = 0; i < 300; ++i)
            left.push_back(net.AddEdge(hub, i % 3 ? other : hub));
        // 250 deletions and 25 additions leave 75 of the 300 ids, so pick() is never called with
        // 0.
        for (int round = 0; round < 250; ++round) {
            const std::size_t index = order.pick(left.size());
            net.DelEdge(left[index]);
            // This vector models the hub's out-list: the same id is removed here, and since a new
            // id is the highest so far, push_back keeps it ascending.
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
            if (round % 10 == 0)
                left.push_back(net.AddEdge(hub, hub));
        }
        EXPECT_EQ(left, outEdges(net, hub)) << order.name;
        Ids loops, toOther;
        for (Id edge : left)
            (net.TargetNode(edge) == hub ? loops : toOther).push_back(edge);
        EXPECT_EQ(loops, inEdges(net, hub)) << order.name;
        EXPECT_EQ(toOther, inEdges(net, other)) << order.name;
        net.DelNode(hub);
        EXPECT_EQ(0u, net.EdgeCount()) << order.name;
        EXPECT_EQ((Ids{}), inEdges(net, other)) << order.name;
    }
}

TEST(NodeEdgeNet, DeletingANodeDeletesItsEdgesOnceAndReleasesTheirData)
{
    // Declared outside the network's scope so that they can still be asked after it is destroyed.
    // Weak pointers do not keep the strings alive.
    std::vector<std::weak_ptr<std::string>> released, kept;
    {
        Net net;
        const Id a = net.AddNode(), n = net.AddNode(), b = net.AddNode();
        // With a = 0, n = 1 and b = 2, only edge 4, a to b, does not touch n. Edges 1 and 5 are
        // loops on n and appear in both its lists, so a deletion that goes through both must not
        // free them twice.
        const std::vector<std::pair<Id, Id>> ends{{a, n}, {n, n}, {n, b}, {b, n}, {a, b}, {n, n}, {n, a}};
        for (const auto& e : ends) {
            const Id id = net.AddEdge(e.first, e.second);
            Data d = data("e" + std::to_string(id));
            (e.first == n || e.second == n ? released : kept).push_back(d);
            // The weak pointer above has to be taken before this move, which leaves d empty; taken
            // afterwards it would count as expired from the start.
            net.SetEDat(id, std::move(d));
        }
        for (Id node : {a, n, b})
            net.SetNDat(node, data("n" + std::to_string(node)));
        released.push_back(net.GetNDat(n));
        EXPECT_EQ((Ids{0, 1, 3, 5}), inEdges(net, n));
        EXPECT_EQ((Ids{1, 2, 5, 6}), outEdges(net, n));

        net.DelNode(n);
        EXPECT_EQ("2 nodes: 0[n0] in{} out{4} 2[n2] in{4} out{}; 1 edges: 4:0->2[e4]", describe(net));
        for (const auto& w : released)
            EXPECT_TRUE(w.expired());
        for (const auto& w : kept)
            EXPECT_FALSE(w.expired());

        // Out-edges were freed first, then the other in-edges (0, then 3): edge 3's slot is
        // taken first, then edge 0's.
        EXPECT_EQ(7u, net.AddEdge(a, b));
        EXPECT_EQ(8u, net.AddEdge(b, a));
        // Edge 8 sits in slot 0 and edge 7 in slot 3, so the walk meets 8, then 7, then edge 4 in
        // its own slot 4.
        EXPECT_EQ((Ids{8, 7, 4}), edges(net));

        net.DelEdge(4);
        EXPECT_TRUE(kept[0].expired());
        net.SetEDat(7, data("e7"));
        kept.push_back(net.GetEDat(7));
        kept.push_back(net.GetNDat(a));
    }
    for (const auto& w : kept)
        EXPECT_TRUE(w.expired()); // the network's destructor releases what remains
}

TEST(NodeEdgeNet, TheMostRecentlyFreedSlotIsTakenFirst)
{
    struct Kind
    {
        const char* name;
        std::function<Id(Net&)> add;
        std::function<void(Net&, Id)> del;
        std::function<Ids(const Net&)> walk;
    };
    const std::vector<Kind> kinds{
        {"nodes", [](Net& net) { return net.AddNode(); }, [](Net& net, Id id) { net.DelNode(id); }, nodes},
        {"edges", [](Net& net) { return net.AddEdge(0, 0); }, [](Net& net, Id id) { net.DelEdge(id); }, edges},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Net net;
        net.AddNode(); // node 0: one of the nodes, or the node of the edges
        // Counts what is walked, so nodes get four more and edges five; either way ids 0 to 4 then
        // sit in slots 0 to 4.
        while (kind.walk(net).size() < 5)
            kind.add(net);
        kind.del(net, 1);
        kind.del(net, 3);
        EXPECT_EQ(5u, kind.add(net)); // into the slot of 3
        EXPECT_EQ(6u, kind.add(net)); // into the slot of 1
        EXPECT_EQ(7u, kind.add(net)); // no slot is free: at the end
        // By slot: 0 holds 0, 1 holds 6, 2 holds 2, 3 holds 5, 4 holds 4, and 7 is new at the end.
        EXPECT_EQ((Ids{0, 6, 2, 5, 4, 7}), kind.walk(net));
    }
}

namespace {

/// Nodes 0 and 2 (node 1 deleted), edges 0: 0->2 and 1: 2->2 (edge 2 deleted), with the
/// positions that the deleted node and edge had.
struct Sample
{
    Net net;
    Net::NodePosition deletedNode;
    Net::EdgePosition deletedEdge;

    Sample()
    {
        for (int i = 0; i < 3; ++i)
            net.SetNDat(net.AddNode(), data("n" + std::to_string(i)));
        for (auto ends : std::vector<std::pair<Id, Id>>{{0, 2}, {2, 2}, {2, 0}})
            net.SetEDat(net.AddEdge(ends.first, ends.second), data("e"));
        // The positions have to be taken before the deletions, since a walk afterwards would skip
        // these elements. The node is the second, the edge the third.
        deletedNode = net.NextNode(net.BeginNodes());
        deletedEdge = net.NextEdge(net.NextEdge(net.BeginEdges()));
        net.DelNode(1);
        net.DelEdge(2);
    }
};

struct FailureCase
{
    // Becomes the suffix of the test's name, so it has to be unique and made of letters, digits
    // and underscores only, as GoogleTest demands.
    const char* name;
    std::function<void(Sample&)> call;
    std::string message;
};

class NodeEdgeNetFailure : public ::testing::TestWithParam<FailureCase>
{
};

const std::string OP = "snapnet::TNodeEdgeNet::";

} // namespace

TEST_P(NodeEdgeNetFailure, ThrowsInvalidArgumentAndChangesNothing)
{
    Sample s;
    // A copy made before the call is the reference for what describe() does not show: the id
    // counters and the order in which slots are reused.
    const Net before = s.net;
    const std::string state = describe(s.net);
    try {
        GetParam().call(s);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(GetParam().message, e.what());
    }
    EXPECT_EQ(state, describe(s.net));
    // The id counters are unchanged too.
    Net expected = before;
    // Both networks get the same additions: a counter moved by the refused call gives different
    // ids, and a changed order of free slots gives a different walk in the last comparison.
    EXPECT_EQ(expected.AddNode(), s.net.AddNode());
    EXPECT_EQ(expected.AddEdge(0, 2), s.net.AddEdge(0, 2));
    EXPECT_EQ(describe(expected), describe(s.net));
}

// The numbers follow from Sample: node 1 and edge 2 are deleted, while nodes 3 and 7 and edges 3
// and 9 never existed. Node 2 has in-edges 0 and 1, so index 2 is the first past the list. Node 0
// has one out-edge and, with edge 2 gone, no in-edge, so there index 0 already fails. A
// default-made position counts as the end.
INSTANTIATE_TEST_SUITE_P(
    Preconditions, NodeEdgeNetFailure,
    ::testing::Values(
        FailureCase{"AddEdgeFromDeletedNode", [](Sample& s) { s.net.AddEdge(1, 0); },
                    OP + "AddEdge: no node with id 1"},
        FailureCase{"AddEdgeToUnknownNode", [](Sample& s) { s.net.AddEdge(0, 3); }, OP + "AddEdge: no node with id 3"},
        FailureCase{"DelNodeDeleted", [](Sample& s) { s.net.DelNode(1); }, OP + "DelNode: no node with id 1"},
        FailureCase{"DelEdgeDeleted", [](Sample& s) { s.net.DelEdge(2); }, OP + "DelEdge: no edge with id 2"},
        FailureCase{"DelEdgeUnknown", [](Sample& s) { s.net.DelEdge(3); }, OP + "DelEdge: no edge with id 3"},
        FailureCase{"SetNDat", [](Sample& s) { s.net.SetNDat(1, data("x")); }, OP + "SetNDat: no node with id 1"},
        FailureCase{"GetNDat", [](Sample& s) { s.net.GetNDat(7); }, OP + "GetNDat: no node with id 7"},
        FailureCase{"SetEDat", [](Sample& s) { s.net.SetEDat(2, data("x")); }, OP + "SetEDat: no edge with id 2"},
        FailureCase{"GetEDat", [](Sample& s) { s.net.GetEDat(2); }, OP + "GetEDat: no edge with id 2"},
        FailureCase{"SourceNode", [](Sample& s) { s.net.SourceNode(2); }, OP + "SourceNode: no edge with id 2"},
        FailureCase{"TargetNode", [](Sample& s) { s.net.TargetNode(9); }, OP + "TargetNode: no edge with id 9"},
        FailureCase{"InEdgeCount", [](Sample& s) { s.net.InEdgeCount(1); }, OP + "InEdgeCount: no node with id 1"},
        FailureCase{"OutEdgeCount", [](Sample& s) { s.net.OutEdgeCount(1); }, OP + "OutEdgeCount: no node with id 1"},
        FailureCase{"InEdgeAtUnknownNode", [](Sample& s) { s.net.InEdgeAt(1, 0); }, OP + "InEdgeAt: no node with id 1"},
        FailureCase{"InEdgeAtPastTheList", [](Sample& s) { s.net.InEdgeAt(2, 2); },
                    OP + "InEdgeAt: index 2 is past the 2 in-edges of node 2"},
        FailureCase{"OutEdgeAtPastTheList", [](Sample& s) { s.net.OutEdgeAt(0, 1); },
                    OP + "OutEdgeAt: index 1 is past the 1 out-edges of node 0"},
        FailureCase{"InEdgeAtEmptyList", [](Sample& s) { s.net.InEdgeAt(0, 0); },
                    OP + "InEdgeAt: index 0 is past the 0 in-edges of node 0"},
        FailureCase{"NextNodeAtTheEnd", [](Sample& s) { s.net.NextNode(s.net.EndNodes()); },
                    OP + "NextNode: the position is at the end"},
        FailureCase{"NodeAtTheEnd", [](Sample& s) { s.net.NodeAt(Net::NodePosition()); },
                    OP + "NodeAt: the position is at the end"},
        FailureCase{"NextEdgeAtTheEnd", [](Sample& s) { s.net.NextEdge(s.net.EndEdges()); },
                    OP + "NextEdge: the position is at the end"},
        FailureCase{"EdgeAtTheEnd", [](Sample& s) { s.net.EdgeAt(s.net.EndEdges()); },
                    OP + "EdgeAt: the position is at the end"},
        FailureCase{"NodeAtDeletedNode", [](Sample& s) { s.net.NodeAt(s.deletedNode); },
                    OP + "NodeAt: the node at slot 1 has been deleted"},
        FailureCase{"EdgeAtDeletedEdge", [](Sample& s) { s.net.EdgeAt(s.deletedEdge); },
                    OP + "EdgeAt: the edge at slot 2 has been deleted"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(NodeEdgeNet, APositionWhoseElementWasDeletedStillAdvances)
{
    Sample s;
    // The deleted node's slot lies between nodes 0 and 2, so the next position is node 2. The
    // deleted edge had the last slot, so its next position is the end.
    EXPECT_EQ(2u, s.net.NodeAt(s.net.NextNode(s.deletedNode)));
    EXPECT_EQ(s.net.EndEdges(), s.net.NextEdge(s.deletedEdge));
}
