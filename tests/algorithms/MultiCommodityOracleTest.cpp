// The multi-commodity flow against independent answers on random instances of a fixed seed:
// with one commodity its cost is that of the single-commodity flow (algorithms::MinCostFlow,
// LEMON's network simplex), with several commodities that share no capacity the sum of their
// single-commodity optima. glpsol and cbc agree on every status and cost, and every optimal flow
// meets its bounds, costs what the solver says and passes the in-flow validation.
#include "lp/LpTestSupport.hpp"
#include "support/TestSupport.hpp"

#include <tessal/algorithms/MinCostFlow.hpp>
#include <tessal/algorithms/MultiCommodityEdge.hpp>
#include <tessal/algorithms/MultiCommodityMinCostFlow.hpp>
#include <tessal/algorithms/MultiCommodityVertex.hpp>
#include <tessal/algorithms/NWeightedEdge.hpp>
#include <tessal/algorithms/NWeightedVertex.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <sstream>

using namespace tessal;
using namespace tessal::algorithms;

namespace {

/// A random problem: arcs between n vertices, per arc and commodity a capacity and a cost, per
/// vertex and commodity a supply/demand (summing to 0 per commodity) and a minimum trans-flow
/// (only where the supply/demand is 0).
struct Instance
{
    std::string name;
    int vertices = 0;
    uint32_t commodities = 0;
    std::vector<std::pair<int, int>> arcs;
    std::vector<std::vector<uint32_t>> capacity; ///< [arc][commodity]
    std::vector<std::vector<int>> cost;          ///< [arc][commodity]
    std::vector<std::vector<int32_t>> supply;    ///< [vertex][commodity]
    std::vector<std::vector<uint32_t>> minTrans; ///< [vertex][commodity]
};

Instance randomInstance(std::mt19937& random, const std::string& name, uint32_t commodities)
{
    auto uniform = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    Instance instance;
    instance.name = name;
    instance.commodities = commodities;
    instance.vertices = uniform(4, 12);
    const int arcs = uniform(instance.vertices, 3 * instance.vertices);
    for(int i = 0; i < arcs; ++i)
    {
        const int from = uniform(0, instance.vertices - 1);
        // Now and then a loop; parallel arcs come by chance.
        const int to = uniform(0, 19) == 0 ? from : uniform(0, instance.vertices - 1);
        instance.arcs.emplace_back(from, to);
        std::vector<uint32_t> capacities;
        std::vector<int> costs;
        for(uint32_t k = 0; k < commodities; ++k)
        {
            const int kind = uniform(0, 9);
            capacities.push_back(kind < 2 ? 0u : kind == 2 ? 2147483647u : static_cast<uint32_t>(uniform(1, 20)));
            costs.push_back(uniform(0, 9));
        }
        instance.capacity.push_back(capacities);
        instance.cost.push_back(costs);
    }
    instance.supply.assign(instance.vertices, std::vector<int32_t>(commodities, 0));
    instance.minTrans.assign(instance.vertices, std::vector<uint32_t>(commodities, 0));
    const int moved = uniform(0, 3) == 0 ? uniform(0, static_cast<int>(commodities) - 1) : -1;
    for(uint32_t k = 0; k < commodities; ++k)
    {
        // Supplies of a random flow within the capacities, so that most instances are feasible ...
        for(size_t a = 0; a < instance.arcs.size(); ++a)
        {
            if(uniform(0, 1) == 0)
                continue;
            const int units = uniform(0, static_cast<int>(std::min<uint32_t>(instance.capacity[a][k], 10)));
            instance.supply[instance.arcs[a].first][k] += units;
            instance.supply[instance.arcs[a].second][k] -= units;
        }
        // ... and in some instances those of one commodity moved, which may make them infeasible.
        if(static_cast<int>(k) == moved)
        {
            const int units = uniform(1, 5);
            instance.supply[uniform(0, instance.vertices - 1)][k] += units;
            instance.supply[uniform(0, instance.vertices - 1)][k] -= units;
        }
        for(int v = 0; v < instance.vertices; ++v)
            if(instance.supply[v][k] == 0 && uniform(0, 9) == 0)
                instance.minTrans[v][k] = static_cast<uint32_t>(uniform(1, 5));
    }
    return instance;
}

/// The instance as text, for failure messages: per arc its ends, capacities and costs, per
/// vertex its supplies/demands and minimum trans-flows.
std::string describe(const Instance& instance)
{
    std::ostringstream text;
    for(size_t a = 0; a < instance.arcs.size(); ++a)
    {
        text << "  arc " << a << ": " << instance.arcs[a].first << " -> " << instance.arcs[a].second;
        for(uint32_t k = 0; k < instance.commodities; ++k)
            text << " [" << instance.capacity[a][k] << ", " << instance.cost[a][k] << "]";
        text << "\n";
    }
    for(int v = 0; v < instance.vertices; ++v)
    {
        text << "  vertex " << v << ":";
        for(uint32_t k = 0; k < instance.commodities; ++k)
            text << " [" << instance.supply[v][k] << ", " << instance.minTrans[v][k] << "]";
        text << "\n";
    }
    return text.str();
}

/// The single-commodity optimum of commodity k, from `algorithms::MinCostFlow`; a vertex with a
/// minimum trans-flow m is split into an in-vertex and an out-vertex joined by an arc whose flow
/// is at least m. False when there is no feasible flow.
bool singleCommodityOptimum(const Instance& instance, uint32_t k, long long& cost)
{
    typedef NWeightedVertex<int, 2> FlowVertex;
    typedef NWeightedEdge<int, 5> FlowEdge;
    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    std::vector<Vertex::Ptr> in(instance.vertices);
    std::vector<Vertex::Ptr> out(instance.vertices);
    for(int v = 0; v < instance.vertices; ++v)
    {
        in[v] = std::make_shared<FlowVertex>(std::vector<int>{instance.supply[v][k], 0});
        graph->addVertex(in[v]);
        out[v] = in[v];
        if(instance.minTrans[v][k] != 0)
        {
            out[v] = std::make_shared<FlowVertex>(std::vector<int>{0, 0});
            graph->addEdge(std::make_shared<FlowEdge>(in[v], out[v],
                                                      std::vector<int>{static_cast<int>(instance.minTrans[v][k]), INT_MAX, 0, 0, 0}));
        }
    }
    for(size_t a = 0; a < instance.arcs.size(); ++a)
        graph->addEdge(std::make_shared<FlowEdge>(
            out[instance.arcs[a].first], in[instance.arcs[a].second],
            std::vector<int>{0, static_cast<int>(instance.capacity[a][k]), instance.cost[a][k], 0, 0}));
    try
    {
        cost = MinCostFlow(graph, MinCostFlow::NETWORK_SIMPLEX).run();
        return true;
    }
    catch(const std::runtime_error& e)
    {
        EXPECT_EQ(std::string("tessal::algorithms::MinCostFlow: no feasible solution"), e.what()) << instance.name;
        return false;
    }
}

/// The instance as a multi-commodity graph on `type`; the bundle capacity of an arc is the sum of
/// its commodities' capacities (so that no capacity is shared), held below 2^31.
BaseGraph::Ptr multiCommodityGraph(const Instance& instance, BaseGraph::ImplementationType type,
                                   std::vector<MultiCommodityEdge::Ptr>& edges)
{
    BaseGraph::Ptr graph = BaseGraph::getInstance(type);
    std::vector<MultiCommodityVertex::Ptr> vertices;
    for(int v = 0; v < instance.vertices; ++v)
    {
        auto vertex = std::make_shared<MultiCommodityVertex>(instance.commodities, "v" + std::to_string(v));
        for(uint32_t k = 0; k < instance.commodities; ++k)
        {
            vertex->setCommoditySupplyDemand(k, instance.supply[v][k]);
            vertex->setCommodityMinTransFlow(k, instance.minTrans[v][k]);
        }
        graph->addVertex(vertex);
        vertices.push_back(vertex);
    }
    edges.clear();
    for(size_t a = 0; a < instance.arcs.size(); ++a)
    {
        auto edge = std::make_shared<MultiCommodityEdge>(vertices[instance.arcs[a].first], vertices[instance.arcs[a].second],
                                                         instance.commodities, "a" + std::to_string(a));
        uint64_t bundle = 0;
        for(uint32_t k = 0; k < instance.commodities; ++k)
        {
            edge->setCommodityCapacityUpperBound(k, instance.capacity[a][k]);
            edge->setCommodityCost(k, instance.cost[a][k]);
            bundle += instance.capacity[a][k];
        }
        edge->setCapacityUpperBound(static_cast<uint32_t>(std::min<uint64_t>(bundle, 2147483647u)));
        graph->addEdge(edge);
        edges.push_back(edge);
    }
    return graph;
}

/// Solves every instance with glpsol and cbc and compares with the sums of single-commodity
/// optima. Returns the number of optimal and infeasible instances.
std::pair<int, int> checkInstances(uint32_t seed, int count, uint32_t lowestCommodities, uint32_t highestCommodities)
{
    const BaseGraph::ImplementationType backends[] = {BaseGraph::LEMON_DIRECTED_GRAPH, BaseGraph::BOOST_DIRECTED_GRAPH,
                                                      BaseGraph::SNAP_DIRECTED_GRAPH};
    std::mt19937 random(seed);
    int optimal = 0;
    int infeasible = 0;
    for(int i = 0; i < count; ++i)
    {
        const uint32_t commodities =
            std::uniform_int_distribution<uint32_t>(lowestCommodities, highestCommodities)(random);
        const Instance instance = randomInstance(random, "instance " + std::to_string(i), commodities);

        bool feasible = true;
        long long expectedCost = 0;
        for(uint32_t k = 0; k < commodities; ++k)
        {
            long long cost = 0;
            if(singleCommodityOptimum(instance, k, cost))
                expectedCost += cost;
            else
                feasible = false;
        }
        (feasible ? optimal : infeasible) += 1;

        for(LPSolver::Type solver : {LPSolver::GLPK_SOLVER, LPSolver::CBC_SOLVER})
        {
            const std::string what = instance.name + " (" + std::to_string(commodities) + " commodities) by " +
                                     LPSolver::TypeTxt.at(solver);
            std::vector<MultiCommodityEdge::Ptr> edges;
            BaseGraph::Ptr graph = multiCommodityGraph(instance, backends[i % 3], edges);
            MultiCommodityMinCostFlow flow(graph, 0, solver);
            const LPSolver::Status status = flow.solve("", false);
            if(!feasible)
            {
                EXPECT_EQ(LPSolver::STATUS_INFEASIBLE, status) << what << "\n" << describe(instance);
                continue;
            }
            EXPECT_EQ(LPSolver::STATUS_OPTIMAL, status) << what;
            if(status != LPSolver::STATUS_OPTIMAL)
                continue;
            EXPECT_EQ(static_cast<double>(expectedCost), flow.getCost()) << what;

            // The flows meet their bounds and cost what the solver reported.
            long long flowCost = 0;
            for(size_t a = 0; a < edges.size(); ++a)
            {
                uint64_t total = 0;
                for(uint32_t k = 0; k < commodities; ++k)
                {
                    const uint32_t units = edges[a]->getCommodityFlow(k);
                    EXPECT_LE(units, instance.capacity[a][k]) << what << ", arc " << a << ", commodity " << k;
                    total += units;
                    flowCost += static_cast<long long>(units) * instance.cost[a][k];
                }
                EXPECT_LE(total, edges[a]->getCapacityUpperBound()) << what << ", arc " << a;
            }
            EXPECT_EQ(expectedCost, flowCost) << what;
            const std::vector<ConstraintViolation> violations = flow.validateInflow();
            EXPECT_TRUE(violations.empty()) << what << "\n" << ConstraintViolation::toString(violations, 0);
        }
    }
    return std::make_pair(optimal, infeasible);
}

} // namespace

TEST(MultiCommodityOracle, OneCommodityCostsWhatTheSingleCommodityFlowCosts)
{
    const std::pair<int, int> outcomes = checkInstances(20240611, 60, 1, 1);
    // The seed gives both outcomes.
    EXPECT_GT(outcomes.first, 30);
    EXPECT_GT(outcomes.second, 5);
}

TEST(MultiCommodityOracle, CommoditiesThatShareNoCapacityCostTheSumOfTheirOptima)
{
    const std::pair<int, int> outcomes = checkInstances(77, 40, 2, 4);
    EXPECT_GT(outcomes.first, 20);
    EXPECT_GT(outcomes.second, 5);
}
