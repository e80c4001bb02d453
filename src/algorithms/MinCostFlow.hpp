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
/// Supported range: LEMON computes in int. The supplies and their partial sums, the bounds and
/// the flows must fit an int. LEMON starts the potentials at 0 or +-2^30 and moves them by sums of
/// costs along paths, and forms reduced costs from them in int: keep the largest absolute cost
/// times twice the vertex count below 2^30. Outside this range LEMON's arithmetic overflows and
/// the result is meaningless. The total cost itself is summed without overflow.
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
