// Minimum-cost flow: a table of small problems on every backend (solved on the LEMON backend,
// refused by the others), the errors and what they leave written, the total cost's range, and the
// totals of random instances against LEMON's CostScaling and NetworkX's min_cost_flow_cost.
#include "support/TestSupport.hpp"

#include <tessal/algorithms/MinCostFlow.hpp>
#include <tessal/algorithms/NWeightedEdge.hpp>
#include <tessal/algorithms/NWeightedVertex.hpp>
#include <tessal/lemon/DirectedGraph.hpp>

#include <vardek/util/Process.hpp>

#include <gtest/gtest.h>
#include <lemon/cost_scaling.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

using namespace tessal;
using tessal::algorithms::MinCostFlow;
using tessal::test::thrownText;

namespace {

// Weight 0 is the supply, negative for a demand; weight 1 receives the potential.
typedef NWeightedVertex<int, 2> FlowVertex;
// Weights 0 to 2 are the input (lower bound, upper bound, cost), weight 3 receives the flow, and
// weight 4 belongs to nobody, so a run must leave it alone.
typedef NWeightedEdge<int, 5> FlowEdge;

const std::string kNoFeasibleSolution = "tessal::algorithms::MinCostFlow: no feasible solution";
const std::string kUnbounded = "tessal::algorithms::MinCostFlow: unbounded solution";
/// What the flow and the potential weights hold before a run, to see whether a run wrote them.
const int kUnwritten = -77;

// One problem, independent of any backend. Vertices are named by label, so the same case can be
// built into a fresh graph for each backend and each run.
struct FlowCase
{
    struct Arc
    {
        // Both labels have to occur in `supplies`: FlowGraph looks them up with `at`, which throws
        // for an unknown one.
        std::string from, to;
        int lower, upper, cost;
    };
    std::string name;
    // Label and supply of each vertex. Labels have to be unique, because FlowGraph keeps its
    // vertices in a map by label.
    std::vector<std::pair<std::string, int>> supplies;
    std::vector<Arc> arcs;
    /// The error's text, or empty for a solution with the total and the flows (by arc).
    std::string error;
    int total;
    // In the order of `arcs`. Comparing exact flows needs a problem with a single optimal flow,
    // which holds for the solvable cases of the table.
    std::vector<int> flows;
};

std::vector<FlowCase> flowCases()
{
    // An upper bound of INT_MAX stands for no bound. That is why the cycle of cost -1 edges is
    // unbounded with it, while the same cycle with bounds of 10 has the optimum 10 * -1 + 10 * -1
    // = -20.
    const int unlimited = INT_MAX;
    // A supply is the least net outflow of its vertex. With supplies 3 and -5, t may take in less
    // than 5, so 3 units at cost 2 give 6; with 5 and -3, t may not take in 5, so nothing is
    // feasible. The forced circulation sends 2 units each way: 2 * 3 + 2 * 1 = 8. In the last case
    // the path over m costs 2 a unit and is full at 5, so the other 2 units go directly at 5 each.
    // Other tests pick cases by index, 0 and 9, so the order matters.
    return {
        {"one edge", {{"s", 5}, {"t", -5}}, {{"s", "t", 0, 10, 2}}, "", 10, {5}},
        {"capacity below the demand", {{"s", 5}, {"t", -5}}, {{"s", "t", 0, 3, 2}}, kNoFeasibleSolution, 0, {}},
        {"supplies summing to more than zero", {{"s", 5}, {"t", -3}}, {{"s", "t", 0, 10, 2}}, kNoFeasibleSolution, 0, {}},
        {"supplies summing to less than zero", {{"s", 3}, {"t", -5}}, {{"s", "t", 0, 10, 2}}, "", 6, {3}},
        {"no vertices", {}, {}, kNoFeasibleSolution, 0, {}},
        {"negative cycle of unlimited edges",
         {{"a", 0}, {"b", 0}},
         {{"a", "b", 0, unlimited, -1}, {"b", "a", 0, unlimited, -1}},
         kUnbounded,
         0,
         {}},
        {"negative cycle of bounded edges", {{"a", 0}, {"b", 0}}, {{"a", "b", 0, 10, -1}, {"b", "a", 0, 10, -1}}, "", -20, {10, 10}},
        {"lower bounds force a circulation", {{"a", 0}, {"b", 0}}, {{"a", "b", 2, 5, 3}, {"b", "a", 0, 5, 1}}, "", 8, {2, 2}},
        {"lower bound above the upper bound", {{"a", 0}, {"b", 0}}, {{"a", "b", 5, 3, 1}}, kNoFeasibleSolution, 0, {}},
        {"the cheaper of two paths first",
         {{"s", 7}, {"m", 0}, {"t", -7}},
         {{"s", "t", 0, 4, 5}, {"s", "m", 0, unlimited, 1}, {"m", "t", 0, 5, 1}},
         "",
         5 * 2 + 2 * 5,
         {2, 5, 5}},
    };
}

/// A graph of one backend built from a case, with every flow and potential weight `kUnwritten`
/// and every edge's weight 4 at 7.
struct FlowGraph
{
    // Vertices come first because the edges look up their ends in `vertices`. The shared pointers
    // are kept so that a test can change weights before a run and read results after it.
    FlowGraph(BaseGraph::ImplementationType type, const FlowCase& c) : graph(BaseGraph::getInstance(type))
    {
        for(const auto& supply : c.supplies)
        {
            vertices[supply.first] = std::make_shared<FlowVertex>(std::vector<int>{supply.second, kUnwritten}, supply.first);
            graph->addVertex(vertices[supply.first]);
        }
        for(const FlowCase::Arc& arc : c.arcs)
        {
            // The 7 in weight 4 is the marker that shows whether a run writes past the flow. The
            // label joins both ends, such as "st", and identifies the edge in failure messages.
            edges.push_back(std::make_shared<FlowEdge>(vertices.at(arc.from), vertices.at(arc.to),
                                                       std::vector<int>{arc.lower, arc.upper, arc.cost, kUnwritten, 7},
                                                       arc.from + arc.to));
            graph->addEdge(edges.back());
        }
    }

    /// Every weight of every element, vertices by label, then edges in the case's order.
    std::vector<std::string> weights() const
    {
        // Two of these lists, taken before and after a run, are equal when the run changed
        // nothing. The order comes from the map and the vector here, not from the graph, so it is
        // the same both times.
        std::vector<std::string> texts;
        for(const auto& vertex : vertices)
            texts.push_back(vertex.second->toString());
        for(const auto& edge : edges)
            texts.push_back(edge->toString());
        return texts;
    }

    BaseGraph::Ptr graph;
    std::map<std::string, std::shared_ptr<FlowVertex>> vertices;
    // In the case's order, so that flows read from here line up with `FlowCase::flows`.
    std::vector<std::shared_ptr<FlowEdge>> edges;
};

/// The conditions that make the written flows and potentials an optimal pair: bounds, the supply
/// constraints, and reduced costs (cost + potential of the source - potential of the target) of
/// no use to an edge that could carry more or less.
void expectOptimal(const FlowGraph& g, const std::string& name)
{
    // Net outflow by vertex, summed in 64 bits so that adding several int flows cannot overflow. A
    // vertex without edges gets its 0 from `operator[]` in the last loop.
    std::map<const Vertex*, long long> balance;
    for(const auto& edge : g.edges)
    {
        const int flow = edge->getWeight(3);
        EXPECT_LE(edge->getWeight(0), flow) << name << " " << edge->getLabel();
        EXPECT_GE(edge->getWeight(1), flow) << name << " " << edge->getLabel();
        // A loop adds and subtracts the same flow and so leaves its vertex's balance unchanged.
        balance[edge->getSourceVertex().get()] += flow;
        balance[edge->getTargetVertex().get()] -= flow;
        // The edge hands out base vertices, and the potential is reachable through the weighted
        // type. The casts are not checked, so each end of an edge must be a FlowVertex, as
        // FlowGraph makes them.
        const auto* source = dynamic_cast<const FlowVertex*>(edge->getSourceVertex().get());
        const auto* target = dynamic_cast<const FlowVertex*>(edge->getTargetVertex().get());
        // The cast on the first operand makes the whole sum 64 bits wide.
        const long long reduced = static_cast<long long>(edge->getWeight(2)) + source->getWeight(1) - target->getWeight(1);
        // With room left, a negative reduced cost would mean that more flow makes the total
        // smaller. An edge strictly between its bounds passes through both conditions and must
        // have exactly 0: with 5 of 10 units at cost 2, the target's potential is the source's
        // plus 2.
        if(flow < edge->getWeight(1))
        {
            EXPECT_GE(reduced, 0) << name << " " << edge->getLabel();
        }
        // Flow above the lower bound could be taken back, which would pay off if the reduced cost
        // were positive.
        if(flow > edge->getWeight(0))
        {
            EXPECT_LE(reduced, 0) << name << " " << edge->getLabel();
        }
    }
    // At least, not equal: a demand of 5 that receives 3 has the balance -3, which satisfies -3 >=
    // -5.
    for(const auto& vertex : g.vertices)
        EXPECT_GE(balance[vertex.second.get()], vertex.second->getWeight(0)) << name << " " << vertex.first;
}

// The parameter is the backend, so each TEST_P below runs once for every backend listed at the
// instantiation.
class MinCostFlowBackends : public ::testing::TestWithParam<BaseGraph::ImplementationType>
{};

// GoogleTest puts this text into the test's name, where it accepts letters, digits and underscores
// but not the colons of the backends' own names. Any value other than the first two is named Snap.
std::string backendName(const ::testing::TestParamInfo<BaseGraph::ImplementationType>& info)
{
    return info.param == BaseGraph::LEMON_DIRECTED_GRAPH ? "Lemon" : info.param == BaseGraph::BOOST_DIRECTED_GRAPH ? "Boost" : "Snap";
}

} // namespace

TEST_P(MinCostFlowBackends, SolvesOnTheLemonBackendAndRefusesTheOthers)
{
    for(const FlowCase& c : flowCases())
    {
        // A fresh graph for each case, so that every flow and potential starts at the marker
        // again.
        FlowGraph g(GetParam(), c);
        const std::vector<std::string> before = g.weights();
        MinCostFlow flow(g.graph, MinCostFlow::NETWORK_SIMPLEX);
        // The refusal comes before the problem is judged: infeasible and unbounded cases give this
        // same text on the other backends, not their own error.
        if(GetParam() != BaseGraph::LEMON_DIRECTED_GRAPH)
        {
            EXPECT_EQ("tessal::algorithms::MinCostFlow: not implemented for " + g.graph->getImplementationTypeName(),
                      thrownText<std::runtime_error>([&] { flow.run(); }))
                << c.name;
            EXPECT_EQ(before, g.weights()) << c.name;
            continue;
        }
        // A problem without a solution is reported by an exception, and flows and potentials keep
        // their markers.
        if(!c.error.empty())
        {
            EXPECT_EQ(c.error, thrownText<std::runtime_error>([&] { flow.run(); })) << c.name;
            EXPECT_EQ(before, g.weights()) << c.name;
            continue;
        }
        EXPECT_EQ(c.total, flow.run()) << c.name;
        std::vector<int> flows;
        for(const auto& edge : g.edges)
        {
            flows.push_back(edge->getWeight(3));
            // The weight behind the flow is not part of the problem and has to survive the run.
            EXPECT_EQ(7, edge->getWeight(4)) << c.name;
        }
        EXPECT_EQ(c.flows, flows) << c.name;
        // Potentials are not unique, so they are not compared with fixed numbers: here they must
        // have been written, and `expectOptimal` then checks that they fit the flows.
        for(const auto& vertex : g.vertices)
            EXPECT_NE(kUnwritten, vertex.second->getWeight(1)) << c.name << " " << vertex.first;
        expectOptimal(g, c.name);
    }
}

TEST_P(MinCostFlowBackends, NamesTheBackendInItsRefusal)
{
    // The names are spelled out here. The table test takes them from the graph itself and would
    // not notice a wrong one.
    const std::map<BaseGraph::ImplementationType, std::string> names = {
        {BaseGraph::BOOST_DIRECTED_GRAPH, "boost_graph::DirectedGraph"}, {BaseGraph::SNAP_DIRECTED_GRAPH, "snap::DirectedGraph"}};
    // This has to come before `names.at`, which would throw for the backend that has no entry.
    if(GetParam() == BaseGraph::LEMON_DIRECTED_GRAPH)
        return;
    EXPECT_EQ("tessal::algorithms::MinCostFlow: not implemented for " + names.at(GetParam()),
              thrownText<std::runtime_error>([this] { MinCostFlow(BaseGraph::getInstance(GetParam()), MinCostFlow::NETWORK_SIMPLEX).run(); }));
}

INSTANTIATE_TEST_SUITE_P(Backends, MinCostFlowBackends,
                         ::testing::Values(BaseGraph::LEMON_DIRECTED_GRAPH, BaseGraph::BOOST_DIRECTED_GRAPH,
                                           BaseGraph::SNAP_DIRECTED_GRAPH),
                         backendName);

TEST(MinCostFlow, ElementsOfOtherClassesAreRefusedBeforeAnythingIsWritten)
{
    // One round adds a plain edge between two weighted vertices, the other a plain vertex without
    // edges, so each element type is checked on its own.
    for(bool plainEdge : {true, false})
    {
        FlowGraph g(BaseGraph::LEMON_DIRECTED_GRAPH, flowCases()[0]);
        if(plainEdge)
            g.graph->addEdge(std::make_shared<Edge>(g.vertices["s"], g.vertices["t"], "plain"));
        else
            g.graph->addVertex(std::make_shared<Vertex>("plain"));
        // Taken after the plain element was added; it covers the weighted elements, which a run
        // that writes while it checks would already have changed.
        const std::vector<std::string> before = g.weights();
        const std::string message =
            thrownText<std::runtime_error>([&] { MinCostFlow(g.graph, MinCostFlow::NETWORK_SIMPLEX).run(); });
        EXPECT_EQ(plainEdge ? "tessal::algorithms::MinCostFlow: edge 'plain' of type tessal::Edge is not a "
                              "tessal::NWeightedEdge_i_5"
                            : "tessal::algorithms::MinCostFlow: vertex 'plain' of type tessal::Vertex is not a "
                              "tessal::NWeightedVertex_i_2",
                  message);
        EXPECT_EQ(before, g.weights());
    }
}

// One MinCostFlow object runs twice, so weights cached by the first run or the constructor would
// show up as a second total of 10.
TEST(MinCostFlow, SolvesAgainFromTheCurrentWeights)
{
    FlowGraph g(BaseGraph::LEMON_DIRECTED_GRAPH, flowCases()[0]);
    MinCostFlow flow(g.graph, MinCostFlow::NETWORK_SIMPLEX);
    EXPECT_EQ(10, flow.run());
    // The value comes first, then the index: supplies become 8 and -8, and the cost at index 2
    // becomes 3, which makes the second total 8 * 3 = 24.
    g.vertices["s"]->setWeight(8, 0);
    g.vertices["t"]->setWeight(-8, 0);
    g.edges[0]->setWeight(3, 2);
    EXPECT_EQ(24, flow.run());
    EXPECT_EQ(8, g.edges[0]->getWeight(3));
}

// The total is summed in 128 bits: the extremes of int are returned, one more is an error that
// leaves every weight as it was.
TEST(MinCostFlow, ATotalOutsideTheRangeOfIntIsAnErrorBeforeAnythingIsWritten)
{
    // The sign turns both costs negative to reach the lower end of the range. The two edges share
    // no vertex, so the supplies force the flow, and without a cycle the negative costs stay
    // bounded despite the INT_MAX capacities.
    struct Case
    {
        int sign;
        int lastCost;
        std::string error;
        int total;
    };
    // 46341 * 46340 = 2147441940, which is 41707 short of INT_MAX and 41708 away from INT_MIN in
    // the negative. The last costs fill exactly that gap or exceed it by one.
    const std::vector<Case> cases = {
        {1, 41707, "", INT_MAX},
        {1, 41708, "tessal::algorithms::MinCostFlow: the total cost 2147483648 does not fit an int", 0},
        {-1, 41708, "", INT_MIN},
        {-1, 41709, "tessal::algorithms::MinCostFlow: the total cost -2147483649 does not fit an int", 0},
    };
    for(const Case& c : cases)
    {
        // 46341 units at a cost of 46340 and one unit at the last cost.
        const FlowCase problem{"",
                               {{"s", 46341}, {"t", -46341}, {"u", 1}, {"v", -1}},
                               {{"s", "t", 0, INT_MAX, c.sign * 46340}, {"u", "v", 0, INT_MAX, c.sign * c.lastCost}},
                               "",
                               0,
                               {}};
        FlowGraph g(BaseGraph::LEMON_DIRECTED_GRAPH, problem);
        const std::vector<std::string> before = g.weights();
        MinCostFlow flow(g.graph, MinCostFlow::NETWORK_SIMPLEX);
        if(c.error.empty())
        {
            EXPECT_EQ(c.total, flow.run());
            EXPECT_EQ(46341, g.edges[0]->getWeight(3));
            continue;
        }
        // A separate exception type from the runtime_error expected for infeasible problems,
        // thrown although the solver found an optimum.
        EXPECT_EQ(c.error, thrownText<std::overflow_error>([&] { flow.run(); }));
        EXPECT_EQ(before, g.weights());
    }
}

TEST(MinCostFlow, WeightListsTooShortToRead)
{
    FlowGraph g(BaseGraph::LEMON_DIRECTED_GRAPH, flowCases()[9]);
    // After the archive version 18 come the count 2, an item version 0 and the weights 0 and 10.
    // The bounds can be read, but the cost at index 2 is missing.
    g.edges[1]->deserializeWeights("22 serialization::archive 18 2 0 0 10");
    const std::vector<std::string> before = g.weights();
    // The second half of the message is the standard library's own text for the same failed
    // access, produced here on a vector of the same size so that the test does not depend on its
    // wording.
    EXPECT_EQ("tessal::NWeighted::getWeight: " + thrownText<std::out_of_range>([] { static_cast<void>(std::vector<int>(2).at(2)); }),
              thrownText<std::out_of_range>([&] { MinCostFlow(g.graph, MinCostFlow::NETWORK_SIMPLEX).run(); }));
    EXPECT_EQ(before, g.weights());

    FlowGraph empty(BaseGraph::LEMON_DIRECTED_GRAPH, flowCases()[0]);
    // Count 0 and item version 0: the vertex has no weights at all, so reading its supply at index
    // 0 already fails.
    empty.vertices["t"]->deserializeWeights("22 serialization::archive 18 0 0");
    EXPECT_EQ("tessal::NWeighted::getWeight: " + thrownText<std::out_of_range>([] { static_cast<void>(std::vector<int>().at(0)); }),
              thrownText<std::out_of_range>([&] { MinCostFlow(empty.graph, MinCostFlow::NETWORK_SIMPLEX).run(); }));
}

// Flows are written in edge order, then potentials in vertex order; what was written before a
// list that is too short stays written.
TEST(MinCostFlow, WeightListsTooShortToWrite)
{
    FlowGraph g(BaseGraph::LEMON_DIRECTED_GRAPH, flowCases()[9]);
    // Writing follows the graph's edge order, which need not be the case's, so the edges before
    // and after the short one are taken from the graph.
    const Edge::PtrList order = g.graph->getAllEdges();
    ASSERT_EQ(3u, order.size());
    auto shortEdge = std::dynamic_pointer_cast<FlowEdge>(order[1]);
    // The middle edge keeps its lower bound 0, its upper bound and its cost, so the problem is
    // still read and solved. What fails is writing the flow at index 3. The old weights are read
    // while the argument is built, before they are replaced.
    shortEdge->deserializeWeights("22 serialization::archive 18 3 0 0 " + std::to_string(shortEdge->getWeight(1)) +
                                  " " + std::to_string(shortEdge->getWeight(2)));
    // The message gives the type's dimension, 5, and not the length of the stored list, which is
    // 3.
    EXPECT_EQ("tessal::NWeighted::setWeights:  dim: is 5, tried access at: 3: " +
                  thrownText<std::out_of_range>([] { static_cast<void>(std::vector<int>(3).at(3)); }),
              thrownText<std::out_of_range>([&] { MinCostFlow(g.graph, MinCostFlow::NETWORK_SIMPLEX).run(); }));
    // The edge before the short one has its flow; the edge after it and every potential still hold
    // the marker.
    EXPECT_NE(kUnwritten, std::dynamic_pointer_cast<FlowEdge>(order[0])->getWeight(3));
    EXPECT_EQ(kUnwritten, std::dynamic_pointer_cast<FlowEdge>(order[2])->getWeight(3));
    for(const auto& vertex : g.vertices)
        EXPECT_EQ(kUnwritten, vertex.second->getWeight(1));

    FlowGraph potentials(BaseGraph::LEMON_DIRECTED_GRAPH, flowCases()[0]);
    // The supply 5 is kept and the place of the potential is missing. Flows are written before
    // potentials, so the edge already holds 5 when the error comes.
    potentials.vertices["s"]->deserializeWeights("22 serialization::archive 18 1 0 5");
    EXPECT_EQ("tessal::NWeighted::setWeights:  dim: is 2, tried access at: 1: " +
                  thrownText<std::out_of_range>([] { static_cast<void>(std::vector<int>(1).at(1)); }),
              thrownText<std::out_of_range>([&] { MinCostFlow(potentials.graph, MinCostFlow::NETWORK_SIMPLEX).run(); }));
    EXPECT_EQ(5, potentials.edges[0]->getWeight(3));
}

// Random instances whose supplies come from a random flow within the capacities (so they are
// feasible and sum to 0), lower bounds 0, some unlimited edges (non-negative costs only, so that
// no cycle is unbounded), parallel edges; plus one instance whose cut is too small.
TEST(MinCostFlowOracles, TotalsEqualCostScalingAndNetworkX)
{
    // A fixed seed repeats the same engine output on each run, so a failing instance can be found
    // again by its index.
    std::mt19937 random(424242);
    std::vector<FlowCase> instances;
    for(int round = 0; round < 8; ++round)
    {
        FlowCase c;
        // The sizes go from 10 to 59 vertices, with at most four times as many edges, since draws
        // of a loop are dropped.
        const int n = 10 + round * 7;
        std::uniform_int_distribution<int> pick(0, n - 1), capacity(1, 40), cost(-10, 60), share(0, 100);
        std::bernoulli_distribution unlimited(0.15);
        std::vector<long long> supply(n, 0);
        for(int e = 0; e < 4 * n; ++e)
        {
            const int u = pick(random), v = pick(random);
            if(u == v)
                continue;
            const int upper = unlimited(random) ? INT_MAX : capacity(random);
            // Negative costs stay on bounded edges: a cycle through one of them can carry no more
            // than its capacity, so its gain is limited.
            const int arcCost = upper == INT_MAX ? std::abs(cost(random)) : cost(random);
            // A share of the capacity in percent, rounded down: 60 percent of 37 is 22. An
            // unlimited edge counts as 50, which keeps the supplies small. This hidden flow meets
            // every supply, so the instance has a solution.
            const int used = static_cast<int>((upper == INT_MAX ? 50LL : upper) * share(random) / 100);
            supply[u] += used;
            supply[v] -= used;
            // The lower bound has to stay 0, because neither reference solver below is given lower
            // bounds.
            c.arcs.push_back({"v" + std::to_string(u), "v" + std::to_string(v), 0, upper, arcCost});
        }
        // The case's error stays empty, which later selects the branch that expects an optimum.
        for(int v = 0; v < n; ++v)
            c.supplies.emplace_back("v" + std::to_string(v), static_cast<int>(supply[v]));
        instances.push_back(c);
    }
    // 4 units fit on the direct edge and 3 over m, so 7 of the 10 reach t.
    instances.push_back({"too small a cut",
                         {{"s", 10}, {"m", 0}, {"t", -10}},
                         {{"s", "t", 0, 4, 1}, {"s", "m", 0, 20, 1}, {"m", "t", 0, 3, 1}},
                         kNoFeasibleSolution,
                         0,
                         {}});

    test::TemporaryDirectory directory;
    const std::string file = directory.file("instances.txt");
    {
        // The block closes the stream, which flushes the file before the Python process opens it.
        std::ofstream out(file);
        for(const FlowCase& c : instances)
        {
            // One record a line, split at blanks by the script, so labels must not contain any.
            // The case's name is left out of the file.
            out << "instance\n";
            for(const auto& supply : c.supplies)
                out << "v " << supply.first << " " << supply.second << "\n";
            for(const FlowCase::Arc& arc : c.arcs)
                out << "e " << arc.from << " " << arc.to << " " << arc.upper << " " << arc.cost << "\n";
        }
    }
    // NetworkX counts demand as inflow, so the supply changes its sign. A MultiDiGraph keeps the
    // parallel edges that a DiGraph would merge. Each graph yields exactly one line, infeasible
    // ones included, so that lines and instances match by position.
    const std::string script = R"(
import sys, networkx as nx
graphs = []
for line in open(sys.argv[1]):
    words = line.split()
    if words[0] == "instance":
        graphs.append(nx.MultiDiGraph())
    elif words[0] == "v":
        graphs[-1].add_node(words[1], demand=-int(words[2]))
    else:
        graphs[-1].add_edge(words[1], words[2], capacity=int(words[3]), weight=int(words[4]))
for g in graphs:
    try:
        print(nx.min_cost_flow_cost(g))
    except nx.NetworkXUnfeasible:
        print("infeasible")
)";
    const vardek::util::ProcessResult result = vardek::util::runProcess({"/usr/bin/python3", "-c", script, file});
    ASSERT_EQ(0, result.exitStatus) << result.errorOutput;
    std::vector<std::string> networkx;
    std::istringstream lines(result.output);
    for(std::string line; std::getline(lines, line);)
        networkx.push_back(line);
    // Fatal, because the loop below indexes the lines by instance.
    ASSERT_EQ(instances.size(), networkx.size());

    for(std::size_t i = 0; i < instances.size(); ++i)
    {
        FlowGraph g(BaseGraph::LEMON_DIRECTED_GRAPH, instances[i]);
        // The concrete type gives access to LEMON's own digraph and to the arc and node of each
        // element, so CostScaling works on the very graph that MinCostFlow gets.
        auto* typed = dynamic_cast<tessal::lemon::DirectedGraph*>(g.graph.get());
        const ::lemon::ListDigraph& digraph = typed->getLibraryGraph();
        ::lemon::ListDigraph::ArcMap<int> upper(digraph), cost(digraph);
        ::lemon::ListDigraph::NodeMap<int> supply(digraph);
        for(const auto& edge : g.edges)
        {
            upper[typed->getArc(edge)] = edge->getWeight(1);
            cost[typed->getArc(edge)] = edge->getWeight(2);
        }
        for(const auto& vertex : g.vertices)
            supply[typed->getNode(vertex.second)] = vertex.second->getWeight(0);
        ::lemon::CostScaling<::lemon::ListDigraph, int, int> scaling(digraph);
        // Without a lower map LEMON takes 0 for every lower bound, as in the instances.
        scaling.upperMap(upper).costMap(cost).supplyMap(supply);
        const auto scalingResult = scaling.run();

        MinCostFlow flow(g.graph, MinCostFlow::NETWORK_SIMPLEX);
        if(instances[i].error.empty())
        {
            // Fatal, since a total cost means nothing unless the reference solver found an
            // optimum.
            ASSERT_EQ(::lemon::CostScaling<::lemon::ListDigraph>::OPTIMAL, scalingResult) << i;
            const int total = flow.run();
            EXPECT_EQ(scaling.totalCost(), total) << i;
            EXPECT_EQ(networkx[i], std::to_string(total)) << i;
            // Several optimal flows may exist, so the flows are not compared with another
            // solver's. Instead they have to add up to the returned total and pass the optimality
            // conditions.
            long long written = 0;
            for(const auto& edge : g.edges)
                written += static_cast<long long>(edge->getWeight(3)) * edge->getWeight(2);
            EXPECT_EQ(total, written) << i;
            expectOptimal(g, "instance " + std::to_string(i));
        }
        else
        {
            EXPECT_EQ(::lemon::CostScaling<::lemon::ListDigraph>::INFEASIBLE, scalingResult);
            EXPECT_EQ("infeasible", networkx[i]);
            EXPECT_EQ(kNoFeasibleSolution, thrownText<std::runtime_error>([&] { flow.run(); }));
        }
    }
}
