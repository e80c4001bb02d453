/*
 * Copies bounds, costs and supplies from a graph's weighted elements into LEMON arc and node maps,
 * has the network simplex solve them, and copies flows and potentials back. A run reads and
 * type-checks the elements first, then solves, then writes. The solver's verdict and the range
 * check of the total also come before the first write, so a failure in any of these steps leaves
 * the weights as they were.
 */
#include <tessal/algorithms/MinCostFlow.hpp>

#include <tessal/algorithms/NWeightedEdge.hpp>
#include <tessal/algorithms/NWeightedVertex.hpp>
#include <tessal/lemon/DirectedGraph.hpp>

#include <lemon/network_simplex.h>

#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tessal {
namespace algorithms {

namespace {

// The casts in `run` match these exact instantiations or classes derived from them: an edge with
// another weight type or count is rejected.
typedef NWeightedEdge<int, 5> FlowEdge;
typedef NWeightedVertex<int, 2> FlowVertex;
typedef ::lemon::NetworkSimplex<::lemon::ListDigraph, int, int> Simplex;
// Wide enough for any sum of products of two ints over up to 2^31 arcs.
__extension__ typedef __int128 WideCost;

const char* const kName = "tessal::algorithms::MinCostFlow";

// `std::to_string` has no overload for this 128-bit type, so the digits are split off from the
// lowest up, each put in front of the earlier ones.
std::string decimal(WideCost value)
{
    const bool negative = value < 0;
    std::string digits;
    // The body runs once even for zero, which gives "0" instead of an empty text.
    do
    {
        // The remainder takes the sign of `value`, so each digit is negated by itself: -37 gives
        // -7, then -3, hence "-37". Negating `value` up front would overflow for the smallest
        // 128-bit number.
        const int digit = static_cast<int>(value % 10);
        digits.insert(digits.begin(), static_cast<char>('0' + (digit < 0 ? -digit : digit)));
        value /= 10;
    } while(value != 0);
    return negative ? "-" + digits : digits;
}

} // namespace

MinCostFlow::MinCostFlow(const BaseGraph::Ptr& graph, Type type)
    : mpGraph(graph)
    , mType(type)
{}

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

    Simplex simplex(digraph);
    // No supply type is set, so LEMON's default applies, where supplies are lower limits: a supply
    // of 5 against -7 is feasible.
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

    // Flow 100000 at cost 30000 already makes 3000000000, above the int maximum of 2147483647, so
    // the sum needs the wide type for the check below to see it.
    const WideCost total = simplex.totalCost<WideCost>();
    if(total < std::numeric_limits<int>::min() || total > std::numeric_limits<int>::max())
        throw std::overflow_error(std::string(kName) + ": the total cost " + decimal(total) + " does not fit an int");

    // Only the result slots are written, so a later run reads the same inputs.
    for(const auto& edge : edges)
        edge.first->setWeight(simplex.flow(edge.second), 3);
    for(const auto& vertex : vertices)
        vertex.first->setWeight(simplex.potential(vertex.second), 1);
    return static_cast<int>(total);
}

} // namespace algorithms
} // namespace tessal
