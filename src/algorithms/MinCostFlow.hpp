// Single-commodity minimum-cost flow over the weights of weighted vertices and edges, solved by
// LEMON's network simplex on the digraph of a LEMON-backed graph.
#ifndef TESSAL_ALGORITHMS_MIN_COST_FLOW_HPP
#define TESSAL_ALGORITHMS_MIN_COST_FLOW_HPP

#include <tessal/BaseGraph.hpp>

#include <cstdint>

namespace tessal {
namespace algorithms {

/// Minimum-cost flow on a graph of the LEMON backend whose vertices are `NWeightedVertex<int, 2>`
/// and whose edges are `NWeightedEdge<int, 5>`:
///
/// | element | weight | read / written | meaning |
/// |---|---|---|---|
/// | edge | 0 | read | lower bound of the flow |
/// | edge | 1 | read | upper bound (capacity); 2^31 - 1 stands for unlimited |
/// | edge | 2 | read | cost per unit of flow |
/// | edge | 3 | written | flow in the optimal solution |
/// | edge | 4 | - | not used |
/// | vertex | 0 | read | supply: positive for a source, negative for a demand |
/// | vertex | 1 | written | potential in the optimal solution |
///
/// The problem: minimise the sum of cost x flow over all edges subject to lower <= flow <= upper
/// on every edge and, at every vertex, (out-flow - in-flow) >= supply; so the supplies must sum to
/// zero or less. The graph must not change during a run.
///
/// Supported range: LEMON computes in int and takes an amount of 2^31 - 1 for unlimited, so a run
/// refuses, before it solves, data on which its arithmetic could overflow or mislead. With n
/// vertices and A = 2^31 - 2, the largest amount of flow:
/// - every cost within +-(2^30 - 1) / (2 n) (the potentials start at 0 or +-2^30 and move by sums
///   of costs along paths);
/// - every bounded edge (upper bound not 2^31 - 1) with |upper - lower| <= A;
/// - at every vertex, its supply with any part of the lower bounds of its edges within +-A (LEMON
///   moves each lower bound from the edge's source to its target, edge by edge); the supplies of
///   the sources, the demands of the sinks, and the net supplies and net demands (supply - lower
///   bounds of the out-edges + lower bounds of the in-edges) each summing to at most A;
/// - when an edge is unlimited: the larger of the net sums, plus the capacities |upper - lower| of
///   the bounded edges, plus the largest lower bound of an unlimited edge at most A (all flow that
///   cycles through bounded edges may gather on one unlimited edge).
/// Within this range every flow, supply, capacity and potential fits an int. The total cost itself
/// is summed without overflow.
class MinCostFlow
{
public:
    /// The solver of a flow; only LEMON's network simplex is offered and no operation consults
    /// the type.
    enum Type : int32_t
    {
        NETWORK_SIMPLEX = 0
    };

    /// Records the graph (shared with the caller) and the type; checks nothing.
    MinCostFlow(const BaseGraph::Ptr& graph, Type type);

    /// Solves from the current weights, writes each edge's flow (weight 3) and each vertex's
    /// potential (weight 1) and returns the total cost. May be called again.
    /// O(V + E) around LEMON's network simplex (block search pivoting); LEMON's maps are attached
    /// to the graph's digraph only while the run lasts.
    /// \throws std::runtime_error "tessal::algorithms::MinCostFlow: not implemented for " and the
    ///         backend's text when the graph is not a LEMON graph
    /// \throws std::runtime_error naming the element when an edge is not a
    ///         `NWeightedEdge<int, 5>` or a vertex not a `NWeightedVertex<int, 2>`
    /// \throws std::out_of_range from `getWeight` when a weight list is too short to read
    /// \throws std::invalid_argument naming the element and the value when the data leave the
    ///         supported range (above); checked after the classes and the weight lists
    /// \throws std::runtime_error "tessal::algorithms::MinCostFlow: no feasible solution" for a
    ///         graph without vertices, supplies that sum to more than zero, or bounds no flow meets
    /// \throws std::runtime_error "tessal::algorithms::MinCostFlow: unbounded solution" when the
    ///         cost decreases without limit (a negative cycle of unlimited edges)
    /// \throws std::overflow_error when the total cost does not fit an int
    /// Nothing is written in all these cases.
    /// \throws std::out_of_range from `setWeight` when a weight list is too short to write; the
    ///         weights written before stay written
    int run();

private:
    BaseGraph::Ptr mpGraph;
    [[maybe_unused]] Type mType;
};

} // namespace algorithms
} // namespace tessal

#endif
