/*
 * Solves a minimum-cost flow by copying the weights of a graph's edges and vertices into LEMON
 * maps, running the network simplex over them and storing the resulting flows and potentials back
 * as weights. The solver computes in int, so the input first goes through a pass of 128-bit sums
 * that throws on amounts or costs its arithmetic could not hold. Reading, range check, solving and
 * the test of the total cost come in that order, all ahead of the first write, so a failure in one
 * of them leaves the weights as they were.
 */
#include <tessal/algorithms/MinCostFlow.hpp>

#include <tessal/algorithms/NWeightedEdge.hpp>
#include <tessal/algorithms/NWeightedVertex.hpp>
#include <tessal/lemon/DirectedGraph.hpp>

#include <lemon/network_simplex.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tessal {
namespace algorithms {

namespace {

// The casts in `run` accept an element only if it is of this instantiation or derived from it; a
// weighted edge with another value type or count is refused there.
typedef NWeightedEdge<int, 5> FlowEdge;
typedef NWeightedVertex<int, 2> FlowVertex;
// The first int is the type of flows, bounds and supplies, the second that of costs and
// potentials. Both being int is why `checkRange` has to precede a run.
typedef ::lemon::NetworkSimplex<::lemon::ListDigraph, int, int> Simplex;
// Wide enough for any sum of products of two ints over up to 2^31 arcs.
__extension__ typedef __int128 WideCost;

const char* const kName = "tessal::algorithms::MinCostFlow";

// Writes a 128-bit value in decimal, which `std::to_string` has no overload for. Digits come off
// the low end and go in at the front: -120 yields 0, 2, 1 and becomes "-120".
std::string decimal(WideCost value)
{
    const bool negative = value < 0;
    std::string digits;
    // The body runs at least once, so that zero gives "0" and not an empty text.
    do
    {
        // The remainder takes the sign of `value`, so each digit is negated by itself; negating
        // the whole value first would overflow for the smallest 128-bit number.
        const int digit = static_cast<int>(value % 10);
        digits.insert(digits.begin(), static_cast<char>('0' + (digit < 0 ? -digit : digit)));
        value /= 10;
    } while(value != 0);
    return negative ? "-" + digits : digits;
}

// LEMON's network simplex takes an amount of flow of 2^31 - 1 for unlimited (a step that large
// reads as an unbounded problem), so every amount it forms must stay below.
const WideCost kLargestAmount = std::numeric_limits<int>::max() - 1;
// The artificial cost of LEMON's start; potentials and reduced costs range around it.
const WideCost kArtificialCost = WideCost(1) << 30;

// Works on the wide type because the magnitude of the smallest int, 2147483648, does not fit an
// int.
WideCost magnitude(WideCost value)
{
    return value < 0 ? -value : value;
}

/// "<amount> units<apart>, beyond the largest amount of flow, 2147483646".
std::string beyondLargestAmount(WideCost amount, const char* apart = "")
{
    return decimal(amount) + " units" + apart + ", beyond the largest amount of flow, " + decimal(kLargestAmount);
}

/// Refuses data outside the supported range that the header states, in one pass over the edges
/// (costs, capacities of bounded edges) and then the vertices (supplies, the lower bounds at each
/// vertex, net supplies), the order of the messages; then what an unlimited edge may gather. The
/// sums are exact (128 bits).
void checkRange(const ::lemon::ListDigraph& digraph,
                const std::vector<std::pair<FlowEdge*, lemon::DirectedGraph::Arc>>& edges,
                const std::vector<std::pair<FlowVertex*, lemon::DirectedGraph::Node>>& vertices,
                const ::lemon::ListDigraph::ArcMap<int>& lower, const ::lemon::ListDigraph::ArcMap<int>& upper,
                const ::lemon::ListDigraph::ArcMap<int>& cost, const ::lemon::ListDigraph::NodeMap<int>& supply)
{
    const std::string name(kName);
    // Four vertices allow costs up to (2^30 - 1) / 8 = 134217727 either way. The case without
    // vertices avoids a division by zero; there are no edges to test then.
    const WideCost largestCost = vertices.empty() ? 0 : (kArtificialCost - 1) / (2 * WideCost(vertices.size()));
    // Per vertex: the lower bounds that raise and lower its supply, and their net effect.
    ::lemon::ListDigraph::NodeMap<WideCost> raised(digraph, 0), lowered(digraph, 0), moved(digraph, 0);
    WideCost boundedCapacities = 0;
    const FlowEdge* unlimitedEdge = nullptr;
    WideCost unlimitedLower = 0;
    for(const auto& edge : edges)
    {
        const lemon::DirectedGraph::Arc arc = edge.second;
        if(magnitude(cost[arc]) > largestCost)
            throw std::invalid_argument(name + ": edge '" + edge.first->toString(0) + "' has the cost " +
                                        std::to_string(cost[arc]) + "; on " + std::to_string(vertices.size()) +
                                        " vertices the costs must lie within -" + decimal(largestCost) + " and " +
                                        decimal(largestCost));
        const WideCost low = lower[arc];
        if(upper[arc] == std::numeric_limits<int>::max())
        {
            // Keeps the unlimited edge with the largest positive lower bound, or the first
            // unlimited edge if none is positive. Negative bounds count as 0, so they cannot
            // shrink the sum tested at the end.
            if(unlimitedEdge == nullptr || low > unlimitedLower)
            {
                unlimitedEdge = edge.first;
                unlimitedLower = std::max<WideCost>(low, 0);
            }
        }
        else
        {
            // Widened before the subtraction: bounds of -2000000000 and 2000000000 lie 4000000000
            // apart, which an int difference could not show. The magnitude makes reversed bounds
            // count by their distance too.
            const WideCost capacity = magnitude(WideCost(upper[arc]) - low);
            if(capacity > kLargestAmount)
                throw std::invalid_argument(name + ": edge '" + edge.first->toString(0) + "' has the bounds " +
                                            std::to_string(lower[arc]) + " and " + std::to_string(upper[arc]) + ", " +
                                            beyondLargestAmount(capacity, " apart"));
            boundedCapacities += capacity;
        }
        const lemon::DirectedGraph::Node source = digraph.source(arc), target = digraph.target(arc);
        // Sending the lower bound along the edge in advance leaves its source with that much less
        // to supply and its target with that much more.
        moved[source] -= low;
        moved[target] += low;
        if(low > 0)
        {
            raised[target] += low;
            lowered[source] += low;
        }
        else
        {
            // A negative bound acts the other way round, raising the source and lowering the
            // target. Subtracting it adds its magnitude, so `raised` and `lowered` never fall
            // below zero.
            raised[source] -= low;
            lowered[target] -= low;
        }
    }

    WideCost supplies = 0, demands = 0, netSupplies = 0, netDemands = 0;
    // Needs the per-vertex sums of the finished edge loop. The running totals are tested at each
    // vertex, so the message names the one at which a total first passes the limit.
    for(const auto& vertex : vertices)
    {
        const lemon::DirectedGraph::Node node = vertex.second;
        const WideCost own = supply[node];
        // A lambda, so that the text is put together only when an exception is about to be thrown.
        const auto prefix = [&] {
            return name + ": vertex '" + vertex.first->toString(0) + "' with the supply " +
                   std::to_string(supply[node]);
        };
        (own > 0 ? supplies : demands) += magnitude(own);
        if(supplies > kLargestAmount || demands > kLargestAmount)
            throw std::invalid_argument(prefix() + (own > 0 ? " brings the supplies to " + beyondLargestAmount(supplies)
                                                          : " brings the demands to " + beyondLargestAmount(demands)));
        // Whatever part of the lower bounds has been applied, the supply stays between these two
        // extremes. With a supply of 5, an in-edge bound of 3 and an out-edge bound of 4 they are
        // 8 and 1, although the net supply is 4.
        const WideCost held = std::max(magnitude(own + raised[node]), magnitude(own - lowered[node]));
        if(held > kLargestAmount)
            throw std::invalid_argument(prefix() + " and the lower bounds of its edges may hold " +
                                        beyondLargestAmount(held));
        // The supply once all lower bounds are moved: 5 + 3 - 4 = 4 in the same example.
        const WideCost net = own + moved[node];
        (net > 0 ? netSupplies : netDemands) += magnitude(net);
        if(netSupplies > kLargestAmount || netDemands > kLargestAmount)
            throw std::invalid_argument(name + ": vertex '" + vertex.first->toString(0) + "' with the net supply " +
                                        decimal(net) +
                                        (net > 0 ? " brings the net supplies to " + beyondLargestAmount(netSupplies)
                                                 : " brings the net demands to " + beyondLargestAmount(netDemands)));
    }

    if(unlimitedEdge != nullptr)
    {
        // With net supplies of 10, net demands of 12, bounded capacities of 30 and a largest lower
        // bound of 2, the edge may have to carry 12 + 30 + 2 = 44.
        const WideCost gathered = std::max(netSupplies, netDemands) + boundedCapacities + unlimitedLower;
        if(gathered > kLargestAmount)
            throw std::invalid_argument(name + ": the unlimited edge '" + unlimitedEdge->toString(0) + "' may carry " +
                                        beyondLargestAmount(gathered, " (the net supplies, its lower bound and the "
                                                                      "capacities of the bounded edges)"));
    }
}

} // namespace

MinCostFlow::MinCostFlow(const BaseGraph::Ptr& graph, Type type)
    : mpGraph(graph)
    , mType(type)
{}

// The graph pointer must not be null, since it is dereferenced for the implementation type before
// the result of the cast is looked at.
int MinCostFlow::run()
{
    auto* graph = dynamic_cast<lemon::DirectedGraph*>(mpGraph.get());
    if(mpGraph->getImplementationType() != BaseGraph::LEMON_DIRECTED_GRAPH || graph == nullptr)
        throw std::runtime_error(std::string(kName) + ": not implemented for " + mpGraph->getImplementationTypeName());
    const ::lemon::ListDigraph& digraph = graph->getLibraryGraph();

    // The elements are kept with their arcs and nodes so that the results go back to them in the
    // order in which they were read.
    std::vector<std::pair<FlowEdge*, lemon::DirectedGraph::Arc>> edges;
    ::lemon::ListDigraph::ArcMap<int> lower(digraph), upper(digraph), cost(digraph);
    // `next` is called ahead of the first `current`, so a graph without edges skips the loop. The
    // raw pointers collected here are used again after solving and rely on the graph keeping its
    // elements.
    for(EdgeIterator::Ptr it = mpGraph->getEdgeIterator(); it->next();)
    {
        auto* edge = dynamic_cast<FlowEdge*>(it->current().get());
        if(edge == nullptr)
            throw std::runtime_error(std::string(kName) + ": edge '" + it->current()->toString() + "' of type " +
                                     it->current()->getClassName() + " is not a tessal::NWeightedEdge_i_5");
        const lemon::DirectedGraph::Arc arc = graph->getArc(it->current());
        lower[arc] = edge->getWeight(0);
        upper[arc] = edge->getWeight(1);
        cost[arc] = edge->getWeight(2);
        edges.emplace_back(edge, arc);
    }

    std::vector<std::pair<FlowVertex*, lemon::DirectedGraph::Node>> vertices;
    ::lemon::ListDigraph::NodeMap<int> supply(digraph);
    for(VertexIterator::Ptr it = mpGraph->getVertexIterator(); it->next();)
    {
        auto* vertex = dynamic_cast<FlowVertex*>(it->current().get());
        if(vertex == nullptr)
            throw std::runtime_error(std::string(kName) + ": vertex '" + it->current()->toString() + "' of type " +
                                     it->current()->getClassName() + " is not a tessal::NWeightedVertex_i_2");
        const lemon::DirectedGraph::Node node = graph->getNode(it->current());
        supply[node] = vertex->getWeight(0);
        vertices.emplace_back(vertex, node);
    }

    checkRange(digraph, edges, vertices, lower, upper, cost, supply);

    Simplex simplex(digraph);
    // No supply type is set, so LEMON's default applies, where out-flow minus in-flow is at least
    // the supply. Supplies of 5 and -8 can therefore be met, as a demand need not be filled
    // completely.
    simplex.lowerMap(lower).upperMap(upper).costMap(cost).supplyMap(supply);
    switch(simplex.run())
    {
    case Simplex::OPTIMAL:
        break;
    case Simplex::INFEASIBLE:
        throw std::runtime_error(std::string(kName) + ": no feasible solution");
    case Simplex::UNBOUNDED:
        throw std::runtime_error(std::string(kName) + ": unbounded solution");
    }

    // Summed in 128 bits, as an int sum could wrap unnoticed: 2000000 units at a cost of 2000
    // already make 4000000000.
    const WideCost total = simplex.totalCost<WideCost>();
    // Has to stay ahead of the loops that write, or an oversized total would be reported after the
    // weights had changed. It also ensures that the cast in the return statement keeps the value.
    if(total < std::numeric_limits<int>::min() || total > std::numeric_limits<int>::max())
        throw std::overflow_error(std::string(kName) + ": the total cost " + decimal(total) + " does not fit an int");

    // Slots 3 and 1 are not among those read above, so a repeated run starts from the same input
    // and just replaces the earlier results.
    for(const auto& edge : edges)
        edge.first->setWeight(simplex.flow(edge.second), 3);
    for(const auto& vertex : vertices)
        vertex.first->setWeight(simplex.potential(vertex.second), 1);
    return static_cast<int>(total);
}

} // namespace algorithms
} // namespace tessal
