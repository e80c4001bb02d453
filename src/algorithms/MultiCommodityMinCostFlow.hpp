// Integer multi-commodity minimum-cost flow: the graph of multi-commodity vertices and edges as
// an integer linear program in CPLEX LP text, solved by an external solver, its flows written
// back into the edges and checked against the vertices' supplies and trans-flow minimums.
#ifndef TESSAL_ALGORITHMS_MULTI_COMMODITY_MIN_COST_FLOW_HPP
#define TESSAL_ALGORITHMS_MULTI_COMMODITY_MIN_COST_FLOW_HPP

#include <tessal/BaseGraph.hpp>
#include <tessal/GraphIO.hpp>
#include <tessal/algorithms/ConstraintViolation.hpp>
#include <tessal/algorithms/LPSolver.hpp>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tessal {
namespace algorithms {

namespace lp {
class Problem;
}

/// The flow problem of a graph whose vertices are `MultiCommodityVertex` and whose edges are
/// `MultiCommodityEdge`, for K commodities:
///
/// - minimise the sum over edges e and commodities k of cost_k(e) * x(e,k), every x(e,k) a
///   non-negative integer;
/// - x(e,k) <= capacity_k(e), and x(e,k) = 0 where that capacity is 0;
/// - the sum over k of x(e,k) <= the bundle capacity of e; the sum over the commodities of a
///   sub-capacity set of e <= its bound;
/// - at every vertex with edges and for every k: outflow - inflow = supply/demand (positive at a
///   source, negative at a sink);
/// - for every vertex and k with a trans-flow minimum or maximum: minimum <= inflow of k
///   (<= maximum when set); for every in-flow entry of a commodity set with a minimum or a
///   maximum: minimum <= summed inflow of the set (<= maximum when set).
///
/// Column n = k + i * K + 1, named "x<n>", is commodity k on the i-th edge of the column order
/// (the edge iterator's order at the last build). Rows are named "y1", "y2", ... in the order
/// bundle row and sub-capacity rows of each edge, then for each vertex and commodity its balance
/// row and trans-flow row, then the vertex's in-flow rows.
///
/// One object is used by one thread at a time; the graph must not change while it builds,
/// solves or validates. The problem and solution files stay in the solvers' temporary directory.
class MultiCommodityMinCostFlow
{
public:
    /// A vertex and the commodity of one of its constraint rows.
    typedef std::pair<Vertex::Ptr, size_t> VertexCommodity;

    /// A graph of the LEMON backend filled from `filename` (`io::GraphIO::read`; files written by
    /// `save` give back the multi-commodity elements with their data), with K taken from the
    /// first edge.
    /// \throws what `io::GraphIO::read` and the constructor throw
    static MultiCommodityMinCostFlow fromFile(const std::string& filename,
                                              representation::Type format = representation::UNKNOWN,
                                              LPSolver::Type solverType = LPSolver::GLPK_SOLVER);

    /// A flow of `graph` (shared, not copied) for `commodities` commodities, solved by a solver of
    /// `solverType`. With `commodities` 0, K is the length of the flow list of the first edge of
    /// the graph's edge iterator (0 without edges; logged with priority 4).
    /// \throws std::invalid_argument from `LPSolver::getInstance` for a type that names no solver
    ///         (before the graph is looked at); std::invalid_argument "tessal::algorithms::
    ///         MultiCommodityMinCostFlow: pointer to graph is null"; std::runtime_error
    ///         "tessal::algorithms::MultiCommodityMinCostFlow: cannot cast edge to
    ///         MultiCommodityEdge" when the first edge is of another class
    MultiCommodityMinCostFlow(const BaseGraph::Ptr& graph, uint32_t commodities = 0,
                              LPSolver::Type solverType = LPSolver::GLPK_SOLVER);
    virtual ~MultiCommodityMinCostFlow();
    MultiCommodityMinCostFlow(MultiCommodityMinCostFlow&&) = default;
    MultiCommodityMinCostFlow& operator=(MultiCommodityMinCostFlow&&) = default;
    MultiCommodityMinCostFlow(const MultiCommodityMinCostFlow&) = delete;
    MultiCommodityMinCostFlow& operator=(const MultiCommodityMinCostFlow&) = delete;

    /// Writes the graph with its multi-commodity attributes (`io::GraphIO::write`).
    /// \throws what `io::GraphIO::write` throws
    void save(const std::string& filename, representation::Type format = representation::UNKNOWN) const;

    /// `createProblemCPLEX()` for `LPSolver::CPLEX`.
    /// \throws std::invalid_argument "tessal::algorithms::MultiCommodityMinCostFlow:format '<format
    ///         text>' is unsupported for problem generation" for another format (std::out_of_range
    ///         for a value without text)
    std::string createProblem(LPSolver::ProblemFormat format);
    /// Builds the problem (the column order and the constraint list replace those of an earlier
    /// build) and writes it to a new CPLEX LP file in the solvers' temporary directory, whose path
    /// it returns. Its name is "multicommodity_min_cost_flow-" and the current time to the
    /// microsecond. O(E K + V K + entries) and one pass each over edges and vertices.
    /// \throws std::runtime_error "tessal::algorithms::MultiCommodityMinCostFlow::run cannot cast
    ///         edge to MultiCommodityEdge" or "tessal::algorithms::MultiCommodityMinCostFlow: cannot
    ///         cast vertex to MultiCommodityVertex" for an element of another class
    /// \throws std::out_of_range for a per-commodity list shorter than K, and for a commodity of a
    ///         sub-capacity or in-flow set that is not below K
    /// \throws std::invalid_argument from `lp::Problem::saveProblemToTempfile` for a problem
    ///         without columns (no edges, or K = 0) and for a supply/demand of -2147483648 or
    ///         2147483647; its std::runtime_error when the file cannot be written
    std::string createProblemCPLEX();

    /// The column number of `commodity` on `edge` in the last built problem:
    /// commodity + i * K + 1 for the edge's position i in the column order (the commodity is not
    /// compared with K). O(1).
    /// \throws std::invalid_argument "tessal::algorithms::MultiCommodityMinCostFlow::getColumnIndex:
    ///         edge '<edge text>' is not associated with a column" for an edge that is not in it
    int32_t getColumnIndex(const Edge::Ptr& edge, uint32_t commodity) const;

    /// Builds the problem, solves it with the solver (with `useCaching`, an answer to the same
    /// problem text is taken from the solvers' cache) and, for an optimal result, writes the flows
    /// into the edges (`storeResult`); returns the solver's status. With a `prefix`, the problem
    /// file is copied to "<prefix>.problem" and the solver's solution file to "<prefix>.solution",
    /// each replacing an existing file in one step; without, the solution file is copied to a new
    /// temporary file.
    /// An optimal answer is taken only when it satisfies the problem that was built
    /// (`lp::Problem::answerFault`): every column's value within 1e-9
    /// (`lp::Problem::kIntegralityTolerance`) of a whole number that lies within the column's
    /// bounds, every row met (to 1e-9 for rows of whole coefficients and values, such as all rows
    /// of the flow; otherwise to 1e-9 relative, `lp::Problem::kRelativeTolerance`), and the
    /// reported objective that of the values to 1e-9 relative. An answer that fails is
    /// `STATUS_UNKNOWN`: logged with priority 3 with the first column or row that fails, no flows
    /// are stored and the cache forgets it (`LPSolver::forgetRegisteredSolution`). cbc and clp
    /// print 8 significant digits, so their answers with values or (clp) an objective from 1e8 on
    /// that 8 digits do not hold exactly fail.
    /// Decided without a solver (`getCost` is 0 then): a constraint that has no column to hold and
    /// cannot be met gives `STATUS_INFEASIBLE` (a vertex without edges that has a non-zero
    /// supply/demand; a vertex without in-edges that has a minimum trans-flow, or a minimum
    /// in-flow of a commodity set); otherwise a problem without columns (no edges, or K = 0) gives
    /// `STATUS_OPTIMAL` (nothing to route).
    /// The files under a prefix belong to the solve that returned: a solve decided without a
    /// solver, or whose solver wrote no solution file, removes "<prefix>.problem" and
    /// "<prefix>.solution" (the names themselves, also when they are links; logged with priority
    /// 4). A solver that wrote no solution file is logged with priority 3 and its status returned.
    /// After any other status the edges keep their former flows.
    /// \throws what `createProblemCPLEX`, the solver's `run`, the copies and the removals
    ///         (boost::filesystem::filesystem_error) throw; the edges keep their flows then
    LPSolver::Status solve(const std::string& prefix = "", bool useCaching = true);

    /// Writes the solution of the last `solve` into the edges, when it was optimal: flow k of every
    /// edge becomes `flowOfValue` of the value of its column. After a solve of another status, or
    /// before any, nothing is written (logged with priority 4).
    /// \throws std::runtime_error "tessal::algorithms::MultiCommodityMinCostFlow::storeResult:
    ///         cannot cast edge to MultiCommodityEdge" for an edge of another class; the
    ///         `getColumnIndex` error for an edge added after the build; std::out_of_range for a
    ///         flow list shorter than K. The flows written before stay written.
    void storeResult();

    /// The flow that `storeResult` writes for a column value: a value within
    /// `lp::Problem::kIntegralityTolerance` (1e-9) of a whole number is that number (2.0000000001
    /// gives 2), any other the smallest integer above it (2.0000001 gives 3); what is not positive
    /// gives 0 (-0.3, NaN), what lies beyond the largest unsigned 32-bit number that number. The
    /// answer check of `solve` takes no value that is further from a whole number, so a stored
    /// flow is never rounded up past its bound.
    static uint32_t flowOfValue(double value);

    /// The total cost of the last `solve` as the solver reported it; 0 when that solve was decided
    /// without a solver.
    double getCost() const;

    /// The vertices and commodities of the constraint rows among `rowIndices`, read as 0-based
    /// positions in the sequence of one row per edge (skipped here) followed by the balance and
    /// trans-flow rows in order.
    /// \throws std::invalid_argument "tessal::algorithms::MultiCommodityMinCostFlow::
    ///         vertexConstraints: vertex idx exceeds number of existing constraints" for an index
    ///         beyond them
    std::set<VertexCommodity> vertexConstraints(const std::vector<size_t>& rowIndices) const;
    /// `vertexConstraints` of the solver's `infeasibleConstraints()`.
    /// \throws the solver's std::runtime_error (no solver of the library computes them)
    std::set<VertexCommodity> vertexConstraints() const;
    /// The edges whose position in the column order is among `rowIndices` (larger indices are
    /// skipped).
    std::set<Edge::Ptr> edgeConstraints(const std::vector<size_t>& rowIndices) const;
    /// `edgeConstraints` of the solver's `infeasibleConstraints()`.
    /// \throws the solver's std::runtime_error (no solver of the library computes them)
    std::set<Edge::Ptr> edgeConstraints() const;

    /// Checks the flows stored in the edges against every vertex's supply/demand and minimum
    /// trans-flows, vertex by vertex in iterator order: per commodity a `MinFlow` record (a
    /// demand not received), a `FlowBalance` record (outflow - inflow - supply/demand not 0) and a
    /// `TransFlow` record (inflow or outflow below the minimum), then per vertex `TotalMinFlow` and
    /// `TotalTransFlow`. Reads the graph only; sums wrap modulo 2^32. O(V K + E K).
    /// \throws std::runtime_error (the texts of `createProblemCPLEX`) for an element of another
    ///         class when K > 0; std::out_of_range for per-commodity lists shorter than K
    std::vector<ConstraintViolation> validateInflow() const;

    uint32_t getCommodities() const { return mCommodities; }
    const BaseGraph::Ptr& getGraph() const { return mpGraph; }
    /// The number of columns (edges x K) and rows of the last built problem; 0 before.
    uint32_t getNumberOfColumns() const { return mNumberOfColumns; }
    uint32_t getNumberOfRows() const { return mNumberOfRows; }
    /// The edges in the order of their columns, and the vertex and commodity of each balance and
    /// trans-flow row in row order, of the last build.
    const std::vector<Edge::Ptr>& getColumnEdges() const { return mColumnEdges; }
    const std::vector<VertexCommodity>& getConstraintVertices() const { return mConstraintVertices; }

private:
    /// Builds the problem and replaces the column order, the constraint list and the counts.
    lp::Problem buildProblem();
    /// The status of a problem that needs no solver (see `solve`), or `STATUS_UNKNOWN` when the
    /// solver has to decide.
    LPSolver::Status statusWithoutSolver() const;
    /// Why the solver's current answer is no answer to `problem`; empty when it is one.
    std::string answerFault(const lp::Problem& problem) const;
    /// Removes the files under `prefix` (none for an empty one) of an earlier solve, for `reason`.
    void removePrefixFiles(const std::string& prefix, const std::string& reason) const;

    LPSolver::Ptr mpSolver;
    uint32_t mCommodities = 0;
    BaseGraph::Ptr mpGraph;
    std::vector<Edge::Ptr> mColumnEdges;
    std::vector<VertexCommodity> mConstraintVertices;
    uint32_t mNumberOfColumns = 0;
    uint32_t mNumberOfRows = 0;
    /// The position of each edge of `mColumnEdges` (by object identity).
    std::unordered_map<const Edge*, size_t> mColumnPositions;
    /// What makes the last built problem infeasible before any solver looks at it: the first
    /// constraint row that was left out for want of columns although 0 does not meet it; empty
    /// when there is none.
    std::string mUnmeetable;
    /// The status of the last solve, and whether a solver decided it.
    LPSolver::Status mStatus = LPSolver::STATUS_UNKNOWN;
    bool mSolvedWithoutSolver = false;
};

} // namespace algorithms
} // namespace tessal

#endif
