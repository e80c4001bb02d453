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

// Weight 0 of a vertex is its supply, negative for a demand, and weight 1 receives the potential
// that a run computes.
typedef NWeightedVertex<int, 2> FlowVertex;
// Weights 0 to 2 are the lower bound, the upper bound and the cost that a run reads, and weight 3
// receives the flow. Weight 4 has no part in the problem: the tests put a 7 there to see that a
// run leaves it alone.
typedef NWeightedEdge<int, 5> FlowEdge;

const std::string kNoFeasibleSolution = "tessal::algorithms::MinCostFlow: no feasible solution";
const std::string kUnbounded = "tessal::algorithms::MinCostFlow: unbounded solution";
/// What the flow and the potential weights hold before a run, to see whether a run wrote them.
const int kUnwritten = -77;

// The cases are written as plain brace lists, so a member moved or inserted here shifts the
// meaning of the tables below. The supplies are a list and not a map because the vertices are
// added to the graph in that order, and some error messages depend on it.
struct FlowCase
{
    struct Arc
    {
        std::string from, to;
        int lower, upper, cost;
    };
    std::string name;
    std::vector<std::pair<std::string, int>> supplies;
    std::vector<Arc> arcs;
    /// The error's text, or empty for a solution with the total and the flows (by arc).
    std::string error;
    int total;
    std::vector<int> flows;
};

// Other tests take cases by position, 0 for 'one edge' and 9 for 'the cheaper of two paths first',
// so a new case belongs at the end.
std::vector<FlowCase> flowCases()
{
    // An upper bound of INT_MAX means no limit; only a cycle of such edges can make a problem
    // unbounded.
    const int unlimited = INT_MAX;
    // A supply is the least net outflow of its vertex. With 3 and -5 the 3 units are sent for 3 x
    // 2 = 6, and the target need not receive 5; with 5 and -3 the net outflows cannot add up to 0,
    // so there is no solution. The circulation forced by the lower bound 2 costs 2 x 3 + 2 x 1 =
    // 8. In the last case 5 units go through 'm' at 2 each, as many as its second edge takes, and
    // the other 2 go directly at 5, which makes 20.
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
    // Vertices go in before edges, because an edge is built from the shared pointers of its ends.
    // An arc that names a label without a supply entry ends in std::out_of_range from at().
    FlowGraph(BaseGraph::ImplementationType type, const FlowCase& c) : graph(BaseGraph::getInstance(type))
    {
        for(const auto& supply : c.supplies)
        {
            vertices[supply.first] = std::make_shared<FlowVertex>(std::vector<int>{supply.second, kUnwritten}, supply.first);
            graph->addVertex(vertices[supply.first]);
        }
        for(const FlowCase::Arc& arc : c.arcs)
        {
            // The label joins the names of the ends, 'st' for an edge from s to t, and it is what
            // the error messages quote; parallel edges get the same one.
            edges.push_back(std::make_shared<FlowEdge>(vertices.at(arc.from), vertices.at(arc.to),
                                                       std::vector<int>{arc.lower, arc.upper, arc.cost, kUnwritten, 7},
                                                       arc.from + arc.to));
            graph->addEdge(edges.back());
        }
    }

    /// Every weight of every element, vertices by label, then edges in the case's order.
    std::vector<std::string> weights() const
    {
        std::vector<std::string> texts;
        for(const auto& vertex : vertices)
            texts.push_back(vertex.second->toString());
        for(const auto& edge : edges)
            texts.push_back(edge->toString());
        return texts;
    }

    BaseGraph::Ptr graph;
    std::map<std::string, std::shared_ptr<FlowVertex>> vertices;
    std::vector<std::shared_ptr<FlowEdge>> edges;
};

/// The conditions that make the written flows and potentials an optimal pair: bounds, the supply
/// constraints, and reduced costs (cost + potential of the source - potential of the target) of
/// no use to an edge that could carry more or less.
void expectOptimal(const FlowGraph& g, const std::string& name)
{
    // Net outflow of each vertex, in 64 bits since sums of int flows can pass the range of int. A
    // vertex without edges gets a 0 when it is first looked up below.
    std::map<const Vertex*, long long> balance;
    for(const auto& edge : g.edges)
    {
        const int flow = edge->getWeight(3);
        EXPECT_LE(edge->getWeight(0), flow) << name << " " << edge->getLabel();
        EXPECT_GE(edge->getWeight(1), flow) << name << " " << edge->getLabel();
        balance[edge->getSourceVertex().get()] += flow;
        balance[edge->getTargetVertex().get()] -= flow;
        const auto* source = dynamic_cast<const FlowVertex*>(edge->getSourceVertex().get());
        const auto* target = dynamic_cast<const FlowVertex*>(edge->getTargetVertex().get());
        // The first operand is widened, so the whole sum is computed in 64 bits. For the edge of
        // cost 2 in 'one edge' the flow 5 lies strictly between 0 and 10, so both checks below
        // apply, and the potential of t must be that of s plus 2.
        const long long reduced = static_cast<long long>(edge->getWeight(2)) + source->getWeight(1) - target->getWeight(1);
        // There is room to carry more here, and a negative reduced cost would mean that more flow
        // makes the total cheaper. The next check is the mirror image for an edge that could carry
        // less.
        if(flow < edge->getWeight(1))
        {
            EXPECT_GE(reduced, 0) << name << " " << edge->getLabel();
        }
        if(flow > edge->getWeight(0))
        {
            EXPECT_LE(reduced, 0) << name << " " << edge->getLabel();
        }
    }
    // At least the supply and not exactly that: with supplies 3 and -5 and a flow of 3, t has the
    // balance -3, which is above -5.
    for(const auto& vertex : g.vertices)
        EXPECT_GE(balance[vertex.second.get()], vertex.second->getWeight(0)) << name << " " << vertex.first;
}

class MinCostFlowBackends : public ::testing::TestWithParam<BaseGraph::ImplementationType>
{};

std::string backendName(const ::testing::TestParamInfo<BaseGraph::ImplementationType>& info)
{
    return info.param == BaseGraph::LEMON_DIRECTED_GRAPH ? "Lemon" : info.param == BaseGraph::BOOST_DIRECTED_GRAPH ? "Boost" : "Snap";
}

} // namespace

TEST_P(MinCostFlowBackends, SolvesOnTheLemonBackendAndRefusesTheOthers)
{
    for(const FlowCase& c : flowCases())
    {
        FlowGraph g(GetParam(), c);
        const std::vector<std::string> before = g.weights();
        MinCostFlow flow(g.graph, MinCostFlow::NETWORK_SIMPLEX);
        // The backend is refused before the data is judged: cases without a solution give this
        // text too, and not their own error.
        if(GetParam() != BaseGraph::LEMON_DIRECTED_GRAPH)
        {
            EXPECT_EQ("tessal::algorithms::MinCostFlow: not implemented for " + g.graph->getImplementationTypeName(),
                      thrownText<std::runtime_error>([&] { flow.run(); }))
                << c.name;
            EXPECT_EQ(before, g.weights()) << c.name;
            continue;
        }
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
            EXPECT_EQ(7, edge->getWeight(4)) << c.name;
        }
        // The flows can be compared one by one because each solved case in the table has a single
        // cheapest flow.
        EXPECT_EQ(c.flows, flows) << c.name;
        for(const auto& vertex : g.vertices)
            EXPECT_NE(kUnwritten, vertex.second->getWeight(1)) << c.name << " " << vertex.first;
        expectOptimal(g, c.name);
    }
}

TEST_P(MinCostFlowBackends, NamesTheBackendInItsRefusal)
{
    // The names are spelled out here, whereas the test above takes them from the graph itself and
    // would follow a change of getImplementationTypeName.
    const std::map<BaseGraph::ImplementationType, std::string> names = {
        {BaseGraph::BOOST_DIRECTED_GRAPH, "boost_graph::DirectedGraph"}, {BaseGraph::SNAP_DIRECTED_GRAPH, "snap::DirectedGraph"}};
    if(GetParam() == BaseGraph::LEMON_DIRECTED_GRAPH)
        return;
    EXPECT_EQ("tessal::algorithms::MinCostFlow: not implemented for " + names.at(GetParam()),
              thrownText<std::runtime_error>(
                  [] { MinCostFlow(BaseGraph::getInstance(GetParam()), MinCostFlow::NETWORK_SIMPLEX).run(); }));
}

INSTANTIATE_TEST_SUITE_P(Backends, MinCostFlowBackends,
                         ::testing::Values(BaseGraph::LEMON_DIRECTED_GRAPH, BaseGraph::BOOST_DIRECTED_GRAPH,
                                           BaseGraph::SNAP_DIRECTED_GRAPH),
                         backendName);

TEST(MinCostFlow, ElementsOfOtherClassesAreRefusedBeforeAnythingIsWritten)
{
    // The plain edge joins two proper vertices, so only the edge itself can be refused; in the
    // other round the plain vertex has no edges.
    for(bool plainEdge : {true, false})
    {
        FlowGraph g(BaseGraph::LEMON_DIRECTED_GRAPH, flowCases()[0]);
        if(plainEdge)
            g.graph->addEdge(std::make_shared<Edge>(g.vertices["s"], g.vertices["t"], "plain"));
        else
            g.graph->addVertex(std::make_shared<Vertex>("plain"));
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

TEST(MinCostFlow, SolvesAgainFromTheCurrentWeights)
{
    FlowGraph g(BaseGraph::LEMON_DIRECTED_GRAPH, flowCases()[0]);
    MinCostFlow flow(g.graph, MinCostFlow::NETWORK_SIMPLEX);
    EXPECT_EQ(10, flow.run());
    // setWeight takes the value first and the index second. The same MinCostFlow object then has
    // to send 8 units at cost 3, which makes 24 and shows that a run reads the graph anew.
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
    struct Case
    {
        int sign;
        int lastCost;
        std::string error;
        int total;
    };
    // 46341 x 46340 is 2147441940, which leaves 41707 up to INT_MAX, 2147483647. On the negative
    // side there is room for one more, since INT_MIN is -2147483648.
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
            // The second edge carries the single unit of 'u' at the last cost, so changing that
            // cost by 1 moves the total by exactly 1.
            EXPECT_EQ(c.total, flow.run());
            EXPECT_EQ(46341, g.edges[0]->getWeight(3));
            continue;
        }
        EXPECT_EQ(c.error, thrownText<std::overflow_error>([&] { flow.run(); }));
        EXPECT_EQ(before, g.weights());
    }
}

// The range that LEMON's network simplex computes in int, on both sides of each bound: costs
// within (2^30 - 1) / (2 x vertex count); supplies, demands, a vertex's supply with the lower
// bounds of its edges, the net supplies and demands, a bounded edge's capacity, and what an
// unlimited edge may gather within 2^31 - 2, since LEMON takes an amount of 2^31 - 1 for
// unlimited. Data beyond is refused before anything is solved or written.
TEST(MinCostFlow, DataOutsideTheRangeOfTheNetworkSimplexIsRefusedBeforeAnythingIsWritten)
{
    const int unlimited = INT_MAX;
    // Halves that add up to the limit or pass it: half + (half - 2) is 2147483646, the largest
    // amount, and half + (half - 1) is 2147483647, one too many. Each amount alone is far below
    // the limit, so only a check of the sum can refuse them.
    const int half = 1 << 30;
    const std::string beyond = " units, beyond the largest amount of flow, 2147483646";
    const std::string apart = " units apart, beyond the largest amount of flow, 2147483646";
    const std::string name = "tessal::algorithms::MinCostFlow: ";
    // 5 * cost is computed only for accepted costs, because for a cost such as half it would
    // overflow int. The flow 5 is given in either case, as the loop does not compare flows where
    // an error is expected.
    auto costCase = [&](int cost, const std::string& error) {
        return FlowCase{"cost " + std::to_string(cost), {{"s", 5}, {"t", -5}}, {{"s", "t", 0, 10, cost}}, error,
                        error.empty() ? 5 * cost : 0, {5}};
    };
    // With 2 vertices the bound is 1073741823 / 4, rounded down to 268435455; with the 3 vertices
    // used further down it is 1073741823 / 6, rounded down to 178956970.
    auto costError = [&](int cost) {
        return name + "edge 'st' has the cost " + std::to_string(cost) +
               "; on 2 vertices the costs must lie within -268435455 and 268435455";
    };
    // Many cases come in pairs, one at a bound and one just beyond it. The distance between an
    // edge's bounds counts in either direction: -1 and 2147483645 lie 2147483646 apart, which is
    // accepted, and so do 1 and -2147483645. That second pair passes the range check and then has
    // no solution, because its lower bound is the greater.
    const std::vector<FlowCase> cases = {
        costCase(268435455, ""),
        costCase(268435456, costError(268435456)),
        costCase(-268435455, ""),
        costCase(-268435456, costError(-268435456)),
        // Taken for the artificial cost of LEMON's start, it made the problem "infeasible".
        costCase(half, costError(half)),
        // It overflowed the reduced costs.
        costCase(-half - 1, costError(-half - 1)),
        costCase(INT_MIN, costError(INT_MIN)),
        {"the largest cost on three vertices",
         {{"s", 5}, {"t", -5}, {"u", 0}},
         {{"s", "t", 0, 10, 178956970}},
         "",
         5 * 178956970,
         {5}},
        {"one above the largest cost on three vertices",
         {{"s", 5}, {"t", -5}, {"u", 0}},
         {{"s", "t", 0, 10, 178956971}},
         name + "edge 'st' has the cost 178956971; on 3 vertices the costs must lie within -178956970 and 178956970",
         0,
         {}},

        {"the largest supply", {{"s", INT_MAX - 1}, {"t", -(INT_MAX - 1)}}, {{"s", "t", 0, unlimited, 1}}, "", INT_MAX - 1, {INT_MAX - 1}},
        // LEMON took its step of 2^31 - 1 for an unbounded one. (The LEMON backend lists the newest
        // vertex first: the sums grow from the last vertex of a case.)
        {"a supply of 2^31 - 1",
         {{"t", -INT_MAX}, {"s", INT_MAX}},
         {{"s", "t", 0, unlimited, 1}},
         name + "vertex 's' with the supply 2147483647 brings the supplies to 2147483647" + beyond,
         0,
         {}},
        {"demands at the largest amount",
         {{"s", INT_MAX - 1}, {"t1", -half}, {"t2", -(half - 2)}},
         {{"s", "t1", 0, unlimited, 1}, {"s", "t2", 0, unlimited, 1}},
         "",
         INT_MAX - 1,
         {half, half - 2}},
        {"demands beyond the largest amount",
         {{"s", INT_MAX - 1}, {"t1", -half}, {"t2", -(half - 1)}},
         {{"s", "t1", 0, unlimited, 1}, {"s", "t2", 0, unlimited, 1}},
         name + "vertex 't1' with the supply -1073741824 brings the demands to 2147483647" + beyond,
         0,
         {}},

        // Lower bounds move supply from an edge's source to its target before LEMON solves.
        {"lower bounds that meet the supplies", {{"s", half}, {"t", -half}}, {{"s", "t", half - 1, half, 0}}, "", 0, {half}},
        {"lower bounds that bring a vertex to the largest amount",
         {{"a", 0}, {"b", 0}, {"c", 0}},
         {{"a", "b", half, half, 0}, {"c", "b", half - 2, half - 2, 0}, {"b", "a", 0, half, 1}, {"b", "c", 0, half, 1}},
         "",
         INT_MAX - 1,
         {half, half - 2, half, half - 2}},
        {"lower bounds that bring a vertex beyond the largest amount",
         {{"a", 0}, {"b", 0}, {"c", 0}},
         {{"a", "b", half, half, 0}, {"c", "b", half - 1, half - 1, 0}, {"b", "a", 0, half, 1}, {"b", "c", 0, half, 1}},
         name + "vertex 'b' with the supply 0 and the lower bounds of its edges may hold 2147483647" + beyond,
         0,
         {}},
        {"net supplies at the largest amount",
         {{"a", 0}, {"b", 0}, {"c", 0}, {"d", 0}},
         {{"a", "b", half, half, 1}, {"c", "d", half - 2, half - 2, 1}, {"b", "a", 0, half, 0}, {"d", "c", 0, half, 0}},
         "",
         INT_MAX - 1,
         {half, half - 2, half, half - 2}},
        {"net supplies beyond the largest amount",
         {{"a", 0}, {"b", 0}, {"c", 0}, {"d", 0}},
         {{"a", "b", half, half, 1}, {"c", "d", half - 1, half - 1, 1}, {"b", "a", 0, half, 0}, {"d", "c", 0, half, 0}},
         name + "vertex 'b' with the net supply 1073741824 brings the net supplies to 2147483647" + beyond,
         0,
         {}},

        // LEMON took the first capacity beyond for an unlimited one, and its arithmetic overflowed on
        // the second.
        {"a capacity of the largest amount", {{"s", 5}, {"t", -5}}, {{"s", "t", -1, INT_MAX - 2, 1}}, "", 5, {5}},
        {"a capacity beyond the largest amount",
         {{"s", 5}, {"t", -5}},
         {{"s", "t", -1, INT_MAX - 1, 1}},
         name + "edge 'st' has the bounds -1 and 2147483646, 2147483647" + apart,
         0,
         {}},
        {"bounds the largest amount apart", {{"a", 0}, {"b", 0}}, {{"a", "b", 1, -(INT_MAX - 2), 1}}, "failed: " + kNoFeasibleSolution, 0, {}},
        {"bounds more than the largest amount apart",
         {{"a", 0}, {"b", 0}},
         {{"a", "b", 2, INT_MIN + 1, 1}},
         name + "edge 'ab' has the bounds 2 and -2147483647, 2147483649" + apart,
         0,
         {}},

        // An unlimited edge may gather the flow of every bounded edge.
        {"bounded capacities beside no unlimited edge",
         {{"s", 5}, {"t", -5}},
         {{"s", "t", 0, INT_MAX - 1, 1}, {"s", "t", 0, INT_MAX - 1, 2}},
         "",
         5,
         {5, 0}},
        {"an unlimited edge that gathers the largest amount",
         {{"a", 0}, {"b", 0}},
         {{"a", "b", 0, half, -1}, {"a", "b", 0, half - 2, -1}, {"b", "a", 0, unlimited, 0}},
         "",
         -(INT_MAX - 1),
         {half, half - 2, INT_MAX - 1}},
        {"an unlimited edge that may gather more than the largest amount",
         {{"a", 0}, {"b", 0}},
         {{"a", "b", 0, half, -1}, {"a", "b", 0, half - 1, -1}, {"b", "a", 0, unlimited, 0}},
         name + "the unlimited edge 'ba' may carry 2147483647 units (the net supplies, its lower bound and the "
                "capacities of the bounded edges), beyond the largest amount of flow, 2147483646",
         0,
         {}},
    };
    for(const FlowCase& c : cases)
    {
        FlowGraph g(BaseGraph::LEMON_DIRECTED_GRAPH, c);
        const std::vector<std::string> before = g.weights();
        MinCostFlow flow(g.graph, MinCostFlow::NETWORK_SIMPLEX);
        // What a run throws; a failure other than a refusal is marked as such.
        const std::string thrown = thrownText<std::exception>([&] {
            // The refusals are std::invalid_argument and pass through as they are. Another
            // exception gets 'failed: ' in front, so that a problem which passed the range check
            // and proved infeasible cannot be taken for one that was refused.
            try
            {
                EXPECT_EQ(c.total, flow.run()) << c.name;
            }
            catch(const std::invalid_argument&)
            {
                throw;
            }
            catch(const std::exception& e)
            {
                throw std::runtime_error(std::string("failed: ") + e.what());
            }
        });
        if(!c.error.empty())
        {
            EXPECT_EQ(c.error, thrown) << c.name;
            EXPECT_EQ(before, g.weights()) << c.name;
            continue;
        }
        EXPECT_EQ("(no exception)", thrown) << c.name;
        std::vector<int> flows;
        for(const auto& edge : g.edges)
            flows.push_back(edge->getWeight(3));
        EXPECT_EQ(c.flows, flows) << c.name;
        expectOptimal(g, c.name);
    }
}

// The range is checked after the classes and the weight lists: a plain edge or a short list
// beside a cost beyond the range gives the error of its own.
TEST(MinCostFlow, TheRangeIsCheckedAfterTheClassesAndTheWeightLists)
{
    // The cost INT_MAX alone would be refused as out of range, so each block shows that its other
    // error comes first.
    const FlowCase costly{"", {{"s", 5}, {"t", -5}}, {{"s", "t", 0, 10, INT_MAX}}, "", 0, {}};
    {
        FlowGraph g(BaseGraph::LEMON_DIRECTED_GRAPH, costly);
        g.graph->addVertex(std::make_shared<Vertex>("plain"));
        EXPECT_EQ("tessal::algorithms::MinCostFlow: vertex 'plain' of type tessal::Vertex is not a tessal::NWeightedVertex_i_2",
                  thrownText<std::runtime_error>([&] { MinCostFlow(g.graph, MinCostFlow::NETWORK_SIMPLEX).run(); }));
    }
    {
        FlowGraph g(BaseGraph::LEMON_DIRECTED_GRAPH, costly);
        g.vertices["t"]->deserializeWeights("22 serialization::archive 18 0 0");
        // std::out_of_range and the std::invalid_argument of a range refusal are both logic
        // errors, but neither derives from the other, so a refusal of the cost would not pass
        // here.
        EXPECT_THROW(MinCostFlow(g.graph, MinCostFlow::NETWORK_SIMPLEX).run(), std::out_of_range);
    }
}

TEST(MinCostFlow, WeightListsTooShortToRead)
{
    FlowGraph g(BaseGraph::LEMON_DIRECTED_GRAPH, flowCases()[9]);
    // The list of the edge from s to m is cut to the lower bound 0 and the upper bound 10, so
    // reading the cost at index 2 fails.
    g.edges[1]->deserializeWeights("22 serialization::archive 18 2 0 0 10");
    const std::vector<std::string> before = g.weights();
    // The wording for a bad index belongs to the standard library, so the expected text is made by
    // provoking the same error on a vector of the same length. The cast to void discards the
    // result openly.
    EXPECT_EQ("tessal::NWeighted::getWeight: " + thrownText<std::out_of_range>([] { static_cast<void>(std::vector<int>(2).at(2)); }),
              thrownText<std::out_of_range>([&] { MinCostFlow(g.graph, MinCostFlow::NETWORK_SIMPLEX).run(); }));
    EXPECT_EQ(before, g.weights());

    FlowGraph empty(BaseGraph::LEMON_DIRECTED_GRAPH, flowCases()[0]);
    empty.vertices["t"]->deserializeWeights("22 serialization::archive 18 0 0");
    EXPECT_EQ("tessal::NWeighted::getWeight: " + thrownText<std::out_of_range>([] { static_cast<void>(std::vector<int>().at(0)); }),
              thrownText<std::out_of_range>([&] { MinCostFlow(empty.graph, MinCostFlow::NETWORK_SIMPLEX).run(); }));
}

// Flows are written in edge order, then potentials in vertex order; what was written before a
// list that is too short stays written.
TEST(MinCostFlow, WeightListsTooShortToWrite)
{
    FlowGraph g(BaseGraph::LEMON_DIRECTED_GRAPH, flowCases()[9]);
    // The graph's own order is needed to know what is written first, since it can differ from the
    // order of the case.
    const Edge::PtrList order = g.graph->getAllEdges();
    ASSERT_EQ(3u, order.size());
    auto shortEdge = std::dynamic_pointer_cast<FlowEdge>(order[1]);
    // Three weights remain, with the bounds and the cost as they were, so the problem can be read
    // and solved and only the write to index 3 fails. The lower bound is 0 for each edge of this
    // case.
    shortEdge->deserializeWeights("22 serialization::archive 18 3 0 0 " + std::to_string(shortEdge->getWeight(1)) +
                                  " " + std::to_string(shortEdge->getWeight(2)));
    EXPECT_EQ("tessal::NWeighted::setWeights:  dim: is 5, tried access at: 3: " +
                  thrownText<std::out_of_range>([] { static_cast<void>(std::vector<int>(3).at(3)); }),
              thrownText<std::out_of_range>([&] { MinCostFlow(g.graph, MinCostFlow::NETWORK_SIMPLEX).run(); }));
    EXPECT_NE(kUnwritten, std::dynamic_pointer_cast<FlowEdge>(order[0])->getWeight(3));
    EXPECT_EQ(kUnwritten, std::dynamic_pointer_cast<FlowEdge>(order[2])->getWeight(3));
    for(const auto& vertex : g.vertices)
        EXPECT_EQ(kUnwritten, vertex.second->getWeight(1));

    FlowGraph potentials(BaseGraph::LEMON_DIRECTED_GRAPH, flowCases()[0]);
    // Here s keeps its supply 5 and loses the place of its potential, so the failure comes after
    // the flows, and the 5 units on the edge stay written.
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
    // A fixed seed gives the same instances on each run with the same standard library, so a
    // failure can be reproduced. The draws depend on their order: a draw added or moved below
    // changes the instances that follow.
    std::mt19937 random(424242);
    std::vector<FlowCase> instances;
    for(int round = 0; round < 8; ++round)
    {
        FlowCase c;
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
            const int arcCost = upper == INT_MAX ? std::abs(cost(random)) : cost(random);
            // A share of the capacity in percent, with 50 standing in for an unlimited one: a
            // capacity of 40 and a share of 25 give 10 units. The result cannot exceed the
            // capacity, so the random flow itself proves the instance feasible.
            const int used = static_cast<int>((upper == INT_MAX ? 50LL : upper) * share(random) / 100);
            // What leaves u enters v, so the supplies add up to 0. NetworkX needs that, since its
            // demands have to balance, whereas MinCostFlow also accepts a negative sum.
            supply[u] += used;
            supply[v] -= used;
            // The lower bound has to stay 0, because neither the text file below nor the set-up of
            // CostScaling passes a lower bound on.
            c.arcs.push_back({"v" + std::to_string(u), "v" + std::to_string(v), 0, upper, arcCost});
        }
        for(int v = 0; v < n; ++v)
            c.supplies.emplace_back("v" + std::to_string(v), static_cast<int>(supply[v]));
        instances.push_back(c);
    }
    instances.push_back({"too small a cut",
                         {{"s", 10}, {"m", 0}, {"t", -10}},
                         {{"s", "t", 0, 4, 1}, {"s", "m", 0, 20, 1}, {"m", "t", 0, 3, 1}},
                         kNoFeasibleSolution,
                         0,
                         {}});

    test::TemporaryDirectory directory;
    const std::string file = directory.file("instances.txt");
    {
        // The stream's life ends with the enclosing block, which writes out and closes the file
        // before Python opens it.
        std::ofstream out(file);
        for(const FlowCase& c : instances)
        {
            out << "instance\n";
            for(const auto& supply : c.supplies)
                out << "v " << supply.first << " " << supply.second << "\n";
            for(const FlowCase::Arc& arc : c.arcs)
                out << "e " << arc.from << " " << arc.to << " " << arc.upper << " " << arc.cost << "\n";
        }
    }
    // Reads the instances in the order written and prints one line for each, a cost or
    // 'infeasible'. The supply changes sign, since NetworkX counts a demand as positive.
    // MultiDiGraph keeps parallel edges apart, which a DiGraph would merge. An unlimited edge
    // simply gets the capacity 2147483647, far more than these instances can send.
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
    // Fatal, because the output cannot be used then; the script's error output is shown, for
    // instance when NetworkX is not installed.
    ASSERT_EQ(0, result.exitStatus) << result.errorOutput;
    std::vector<std::string> networkx;
    std::istringstream lines(result.output);
    for(std::string line; std::getline(lines, line);)
        networkx.push_back(line);
    ASSERT_EQ(instances.size(), networkx.size());

    for(std::size_t i = 0; i < instances.size(); ++i)
    {
        FlowGraph g(BaseGraph::LEMON_DIRECTED_GRAPH, instances[i]);
        // The LEMON graph behind the base class is needed for getArc and getNode, which translate
        // the edges and vertices into LEMON's own handles.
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
        // No lower map is set, so LEMON takes 0 as the lower bound of each arc.
        scaling.upperMap(upper).costMap(cost).supplyMap(supply);
        const auto scalingResult = scaling.run();

        MinCostFlow flow(g.graph, MinCostFlow::NETWORK_SIMPLEX);
        if(instances[i].error.empty())
        {
            ASSERT_EQ(::lemon::CostScaling<::lemon::ListDigraph>::OPTIMAL, scalingResult) << i;
            const int total = flow.run();
            // Totals are compared and not flows, since an instance may have several cheapest
            // flows; the flows that were written are judged by expectOptimal below.
            EXPECT_EQ(scaling.totalCost(), total) << i;
            EXPECT_EQ(networkx[i], std::to_string(total)) << i;
            // The total is summed again from the written flows, in 64 bits, to tie the returned
            // value to what the graph holds.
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
