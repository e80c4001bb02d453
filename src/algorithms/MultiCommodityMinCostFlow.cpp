/*
 * Turns a graph of multi-commodity edges and vertices into a linear program, has a solver answer
 * it and writes the resulting flows back into the edges. `buildProblem` makes the columns and rows
 * and records which edge owns which columns. `solve` builds first, then lets `statusWithoutSolver`
 * settle the cases that need no solver, runs the solver otherwise, checks its answer and ends in
 * `storeResult`. The column numbering, the row records and the reason for an unmeetable row are
 * members replaced by each build, so `getColumnIndex` and the constraint queries refer to the
 * latest build. `validateInflow` stands apart: it reads the flows held by the edges and needs no
 * solve.
 */
#include <tessal/algorithms/MultiCommodityMinCostFlow.hpp>

#include <tessal/Log.hpp>
#include <tessal/algorithms/MultiCommodityEdge.hpp>
#include <tessal/algorithms/MultiCommodityVertex.hpp>
#include <tessal/algorithms/lp/CommandlineSolver.hpp>
#include <tessal/algorithms/lp/Problem.hpp>
#include <tessal/utils/Filesystem.hpp>

#include <vardek/types/Time.hpp>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tessal {
namespace algorithms {

namespace {

const char* const kEdgeCastError = "tessal::algorithms::MultiCommodityMinCostFlow::run cannot cast edge to MultiCommodityEdge";
const char* const kVertexCastError = "tessal::algorithms::MultiCommodityMinCostFlow: cannot cast vertex to MultiCommodityVertex";

// The caller passes the message, so a failed cast names the operation it happened in. A null
// `edge` ends in the same exception, because casting a null pointer gives null.
MultiCommodityEdge::Ptr asMultiCommodityEdge(const Edge::Ptr& edge, const char* error)
{
    MultiCommodityEdge::Ptr result = std::dynamic_pointer_cast<MultiCommodityEdge>(edge);
    if(!result)
        throw std::runtime_error(error);
    return result;
}

MultiCommodityVertex::Ptr asMultiCommodityVertex(const Vertex::Ptr& vertex)
{
    MultiCommodityVertex::Ptr result = std::dynamic_pointer_cast<MultiCommodityVertex>(vertex);
    if(!result)
        throw std::runtime_error(kVertexCastError);
    return result;
}

/// A value modulo 2^32 as a signed 32-bit number.
int32_t wrapped(int64_t value)
{
    // Goes through uint32_t so that the upper bits are dropped first: 4294967295 gives -1 and
    // 4294967297 gives 1.
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

/// Refuses a commodity of a set that has no columns: its column number would name a column of
/// another edge or of no edge at all.
void checkCommodities(const std::set<uint32_t>& commodities, uint32_t count, const std::string& owner)
{
    // The set is ordered, so its last element is the greatest and one comparison covers them all.
    // With three commodities, {0, 3} is refused because 3 is not below 3. An empty set passes.
    if(!commodities.empty() && *commodities.rbegin() >= count)
        throw std::out_of_range("tessal::algorithms::MultiCommodityMinCostFlow::createProblemCPLEX: commodity " +
                                std::to_string(*commodities.rbegin()) + " of the " + owner +
                                " is not below the number of commodities " + std::to_string(count));
}

} // namespace

// Reads into a new directed graph and passes 0 as the number of commodities, which makes the
// constructor take it from the first edge read.
MultiCommodityMinCostFlow MultiCommodityMinCostFlow::fromFile(const std::string& filename, representation::Type format,
                                                              LPSolver::Type solverType)
{
    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    io::GraphIO::read(filename, graph, format);
    return MultiCommodityMinCostFlow(graph, 0, solverType);
}

// A `commodities` of 0 asks for the number to be inferred; any other number is kept as given and
// is not compared with the edges' lists.
MultiCommodityMinCostFlow::MultiCommodityMinCostFlow(const BaseGraph::Ptr& graph, uint32_t commodities,
                                                     LPSolver::Type solverType)
    : mpSolver(LPSolver::getInstance(solverType)), mCommodities(commodities), mpGraph(graph)
{
    if(!mpGraph)
        throw std::invalid_argument("tessal::algorithms::MultiCommodityMinCostFlow: pointer to graph is null");
    uint32_t inferred = 0;
    EdgeIterator::Ptr edges = mpGraph->getEdgeIterator();
    // Only the first edge is looked at, and its class is checked even when the number of
    // commodities was given. A graph without edges leaves `inferred` at 0. A later edge with
    // shorter lists is noticed in `buildProblem`, where `at` throws std::out_of_range.
    if(edges->next())
    {
        MultiCommodityEdge::Ptr first = std::dynamic_pointer_cast<MultiCommodityEdge>(edges->current());
        if(!first)
            throw std::runtime_error("tessal::algorithms::MultiCommodityMinCostFlow: cannot cast edge to MultiCommodityEdge");
        // The length of the flow list stands for the number of commodities; the capacity and cost
        // lists are not consulted here.
        inferred = static_cast<uint32_t>(first->getCommodityFlows().size());
    }
    if(commodities == 0)
    {
        mCommodities = inferred;
        TESSAL_LOG_TEXT(Info, "Number of commodities inferred from edges: " + std::to_string(inferred));
    }
}

MultiCommodityMinCostFlow::~MultiCommodityMinCostFlow() = default;

void MultiCommodityMinCostFlow::save(const std::string& filename, representation::Type format) const
{
    io::GraphIO::write(filename, mpGraph, format);
}

// CPLEX is the one format handled; any other ends in std::invalid_argument.
std::string MultiCommodityMinCostFlow::createProblem(LPSolver::ProblemFormat format)
{
    if(format == LPSolver::CPLEX)
        return createProblemCPLEX();
    throw std::invalid_argument("tessal::algorithms::MultiCommodityMinCostFlow:format '" +
                                LPSolver::ProblemFormatTxt.at(format) + "' is unsupported for problem generation");
}

std::string MultiCommodityMinCostFlow::createProblemCPLEX()
{
    // Builds anew on each call, which also replaces the column and row records that the other
    // methods read.
    return buildProblem().saveProblemToTempfile(LPSolver::CPLEX);
}

// Columns come in blocks of k, one block per edge in iteration order, so a column's number follows
// from the edge's position and the commodity. Rows come edge by edge (the bundle row, then that
// edge's sub-capacity rows), followed vertex by vertex by the balance and trans-flow rows of each
// commodity and the rows of the in-flow sets.
lp::Problem MultiCommodityMinCostFlow::buildProblem()
{
    using lp::Bounds;
    lp::Problem problem("multicommodity_min_cost_flow-" + vardek::types::Time::now().toString(1000000), lp::MINIMIZE);
    // Records of an earlier build must go first: positions are taken from the size of
    // `mColumnEdges`, and a leftover reason in `mUnmeetable` would make this problem count as
    // infeasible.
    mColumnEdges.clear();
    mConstraintVertices.clear();
    mColumnPositions.clear();
    mUnmeetable.clear();
    // A row left out for want of columns constrains a sum of nothing, 0: when 0 lies outside its
    // bounds, no flow can meet it, and the first such row is remembered for `solve`.
    auto unmeetable = [this](const std::string& reason) {
        // Later reasons are dropped, since one unmeetable row is enough to decide the problem.
        if(mUnmeetable.empty())
            mUnmeetable = reason;
    };
    const uint32_t k = mCommodities;
    const uint32_t graphId = mpGraph->getId();
    // The numbers of the next row and the next column, both counted from 1. `r` moves on only past
    // a row that was really added, so the row names y1, y2, ... have no gaps.
    uint32_t r = 1;
    uint32_t c = 1;
    // Captures `r` by reference, so each call names the row that is current at that moment.
    auto rowName = [&r] { return "y" + std::to_string(r); };

    EdgeIterator::Ptr edges = mpGraph->getEdgeIterator();
    while(edges->next())
    {
        const Edge::Ptr& edge = edges->current();
        const MultiCommodityEdge::Ptr mcEdge = asMultiCommodityEdge(edge, kEdgeCastError);
        // Taken before the edge is appended: the first edge gets position 0, and its columns start
        // at 1.
        const size_t position = mColumnEdges.size();
        mColumnEdges.push_back(edge);
        // The key is the address of the edge object, so a lookup finds this very object and not an
        // equal copy. The shared pointer in `mColumnEdges` keeps the object alive, and with it the
        // address valid.
        mColumnPositions.emplace(edge.get(), position);

        const uint32_t capacity = mcEdge->getCapacityUpperBound();
        // Bounds the sum of all commodity flows on the edge by 0 and the bundle capacity. A
        // capacity of 0 is only logged: the row is still added and holds the sum at 0.
        lp::Row bundle(rowName(), Bounds(0, capacity, lp::DOUBLE_BOUNDED));
        if(capacity == 0)
            TESSAL_LOG_TEXT(Info, "tessal::algorithms::MultiCommodityMinCostFlow::run: trying to add edge with "
                                  "CapacityUpperBound = 0 : " + mcEdge->toString());
        bundle.entries.reserve(k);
        for(uint32_t commodity = 0; commodity < k; ++commodity)
        {
            const std::string name = mpSolver->getVariableNameByColumnIdx(c);
            // `at` makes a list shorter than the number of commodities throw std::out_of_range
            // instead of reading past its end.
            const uint32_t upper = mcEdge->getCommodityCapacityUpperBounds().at(commodity);
            const double cost = mcEdge->getCommodityCosts().at(commodity);
            // A capacity of 0 forbids the commodity on this edge; it never means "unbounded".
            problem.addColumn(upper != 0 ? lp::Column(name, Bounds(0, upper, lp::DOUBLE_BOUNDED), cost)
                                         : lp::Column(name, Bounds(0, 0, lp::FIXED_BOUND), cost),
                              false);
            // Every commodity counts with weight 1, so the row's value is the edge's total flow.
            bundle.entries.emplace_back(name, 1.0);
            TESSAL_LOG_TEXT(Debug, "Adding column '" + name + "' for edge: '" + mcEdge->toString() +
                                       "' (id: " + std::to_string(edge->getId(graphId)) + ") and commodity '" +
                                       std::to_string(commodity) + "' -- lb: 0.0, ub: " + std::to_string(upper));
            ++c;
        }
        problem.addRow(bundle);

        for(const auto& subCapacity : mcEdge->getSubCapacityUpperBounds())
        {
            // Has to come before the entries are made, since their column numbers are computed
            // without a further range check. With k = 2, commodity 2 of the edge at position 0
            // would give column 3, the first column of the next edge.
            checkCommodities(subCapacity.first, k,
                             "sub-capacity set " + ConstraintViolation::toString(subCapacity.first) + " of edge '" +
                                 mcEdge->Edge::toString(0) + "'");
            // `r` still names the row added last, so it is advanced before the new row is named.
            // An edge that starts at y1 and has two sub-capacities takes y1, y2 and y3; the
            // increment after the loop then gives y4 to the next edge.
            ++r;
            lp::Row row(rowName(), Bounds(0, subCapacity.second, lp::DOUBLE_BOUNDED));
            for(uint32_t commodity : subCapacity.first)
                row.entries.emplace_back(
                    mpSolver->getVariableNameByColumnIdx(static_cast<uint32_t>(commodity + position * k + 1)), 1.0);
            TESSAL_LOG_TEXT(Debug, "Add subcapacity row: " + row.name);
            problem.addRow(row);
        }
        ++r;
    }

    // Looks a column up through `getColumnIndex`, which relies on the edge loop above having
    // recorded all edges. An edge that the edge iterator did not deliver ends in
    // std::invalid_argument.
    auto columnName = [&](const Edge::Ptr& edge, uint32_t commodity) -> const std::string& {
        return problem.columnByIdx(static_cast<uint64_t>(getColumnIndex(edge, commodity)), static_cast<uint64_t>(-1)).name;
    };

    VertexIterator::Ptr vertices = mpGraph->getVertexIterator();
    while(vertices->next())
    {
        const Vertex::Ptr& vertex = vertices->current();
        const MultiCommodityVertex::Ptr mcVertex = asMultiCommodityVertex(vertex);
        const Edge::PtrList inEdges = mpGraph->getInEdges(vertex);
        const Edge::PtrList outEdges = mpGraph->getOutEdges(vertex);
        for(uint32_t commodity = 0; commodity < k; ++commodity)
        {
            // Balance: outflow - inflow = supply/demand.
            const int32_t supply = mcVertex->getCommoditySupplyDemands().at(commodity);
            // Both bounds are the supply, so the row is an equation. A supply of 5 with an inflow
            // of 2 requires an outflow of 7; a supply of -5 is a demand, for which inflow must
            // exceed outflow by 5.
            lp::Row balance(rowName(), Bounds(supply, supply, lp::FIXED_BOUND));
            balance.entries.reserve(inEdges.size() + outEdges.size());
            for(const Edge::Ptr& in : inEdges)
                balance.entries.emplace_back(columnName(in, commodity), -1.0);
            for(const Edge::Ptr& out : outEdges)
                balance.entries.emplace_back(columnName(out, commodity), 1.0);
            // A vertex without edges gets no balance row. With a supply of 0 there is nothing to
            // meet; any other value makes the whole problem infeasible.
            if(!balance.entries.empty())
            {
                TESSAL_LOG_TEXT(Debug, "Adding balance constraint via row '" + balance.name + "' for vertex '" +
                                           std::to_string(vertex->getId(graphId)) + "' and commodity '" +
                                           std::to_string(commodity) + "' with supply: " + std::to_string(supply));
                problem.addRow(balance);
                // Appended together with the row, here and for trans-flow, so the entries keep the
                // order in which those rows were added.
                mConstraintVertices.emplace_back(vertex, commodity);
                ++r;
            }
            else if(supply != 0)
            {
                unmeetable("vertex '" + mcVertex->Vertex::toString(0) + "' has no edges but the supply/demand " +
                           std::to_string(supply) + " of commodity " + std::to_string(commodity));
            }

            // Trans-flow: minimum <= inflow (<= maximum).
            const uint32_t minimum = mcVertex->getCommodityMinTransFlows().at(commodity);
            // The row is needed when either bound restricts something. A maximum of 0 is a real
            // limit that forbids any inflow of the commodity; only NO_MAXIMUM means that there is
            // none.
            const uint32_t maximum = mcVertex->getCommodityMaxTransFlows().at(commodity);
            if(maximum != MultiCommodityVertex::NO_MAXIMUM || minimum != 0)
            {
                // Without a maximum the row has a lower bound only, and the 0 passed as the second
                // number is no limit.
                lp::Row transFlow(rowName(), maximum == MultiCommodityVertex::NO_MAXIMUM
                                                 ? Bounds(minimum, 0, lp::LOWER_BOUNDED)
                                                 : Bounds(minimum, maximum, lp::DOUBLE_BOUNDED));
                transFlow.entries.reserve(inEdges.size());
                for(const Edge::Ptr& in : inEdges)
                    transFlow.entries.emplace_back(columnName(in, commodity), 1.0);
                // Without in-edges the inflow is 0, which any maximum allows; only a minimum above
                // 0 cannot be met then.
                if(!transFlow.entries.empty())
                {
                    problem.addRow(transFlow);
                    mConstraintVertices.emplace_back(vertex, commodity);
                    TESSAL_LOG_TEXT(Info, "Add transflow row: " + transFlow.name + " min:" + std::to_string(minimum) +
                                              " max: " + std::to_string(maximum) + "\n");
                    ++r;
                }
                else if(minimum != 0)
                {
                    unmeetable("vertex '" + mcVertex->Vertex::toString(0) + "' has no in-edges but the minimum " +
                               "trans-flow " + std::to_string(minimum) + " of commodity " + std::to_string(commodity));
                }
            }
        }

        // In-flow of commodity sets: a row for every entry with a minimum or a maximum.
        for(const auto& inFlow : mcVertex->getCommoditiesInFlowBounds())
        {
            const uint32_t minimum = inFlow.second.first;
            const uint32_t maximum = inFlow.second.second;
            // Entries that restrict nothing are passed over before their commodities are checked,
            // so such an entry may name a commodity that has no columns.
            if(minimum == 0 && maximum == MultiCommodityVertex::NO_MAXIMUM)
                continue;
            checkCommodities(inFlow.first, k,
                             "in-flow set " + ConstraintViolation::toString(inFlow.first) + " of vertex '" +
                                 mcVertex->Vertex::toString(0) + "'");
            lp::Row row(rowName(), maximum == MultiCommodityVertex::NO_MAXIMUM ? Bounds(minimum, 0, lp::LOWER_BOUNDED)
                                                                                : Bounds(minimum, maximum, lp::DOUBLE_BOUNDED));
            // One entry for each pair of in-edge and commodity: two in-edges and the set {0, 2}
            // give four entries, whose sum is the inflow of the set.
            row.entries.reserve(inEdges.size() * inFlow.first.size());
            for(const Edge::Ptr& in : inEdges)
                for(uint32_t commodity : inFlow.first)
                    row.entries.emplace_back(columnName(in, commodity), 1.0);
            // No entries arise when the vertex has no in-edges or when the commodity set is empty.
            // The row is left out and `r` stays, so the next row takes over its name.
            if(row.entries.empty())
            {
                TESSAL_LOG_TEXT(Warning, "Add min/max inflow not possible - no inedges");
                if(minimum != 0)
                    unmeetable("vertex '" + mcVertex->Vertex::toString(0) + "' has no in-flow column of the commodities " +
                               ConstraintViolation::toString(inFlow.first) + " but their minimum in-flow " +
                               std::to_string(minimum));
                continue;
            }
            problem.addRow(row);
            TESSAL_LOG_TEXT(Debug, "Add min/max inflow row: " + std::to_string(r) + row.name + "\n commodities" +
                                       std::to_string(inFlow.first.size()) + "\n min:" + std::to_string(minimum) +
                                       " max: " + std::to_string(maximum) + "\n");
            ++r;
        }
    }

    // `c` and `r` name the next free column and row, so the counts are one less.
    mNumberOfColumns = c - 1;
    mNumberOfRows = r - 1;
    return problem;
}

int32_t MultiCommodityMinCostFlow::getColumnIndex(const Edge::Ptr& edge, uint32_t commodity) const
{
    // Depends on the latest build: before the first one the map has no positions, and each edge is
    // refused.
    const auto position = mColumnPositions.find(edge.get());
    if(position == mColumnPositions.end())
        throw std::invalid_argument("tessal::algorithms::MultiCommodityMinCostFlow::getColumnIndex: edge '" +
                                    (edge ? edge->toString() : std::string()) + "' is not associated with a column");
    // The inverse of the numbering in `buildProblem`. With three commodities, commodity 1 of the
    // edge at position 2 has column 1 + 2 * 3 + 1 = 8. `commodity` itself is not checked against
    // the number of commodities.
    const int32_t index = static_cast<int32_t>(commodity + position->second * mCommodities + 1);
    TESSAL_LOG_TEXT(Debug, "Column index '" + edge->toString() + "' commodity: '" + std::to_string(commodity) + "' is " +
                               std::to_string(index));
    return index;
}

// Reads what the last `buildProblem` left behind, so it must run after it. STATUS_UNKNOWN means
// that a solver has to decide.
LPSolver::Status MultiCommodityMinCostFlow::statusWithoutSolver() const
{
    // Must be tested before the number of columns: a graph without edges has no columns, yet a
    // vertex with a supply of 5 in it makes the problem infeasible, not optimal at 0.
    if(!mUnmeetable.empty())
    {
        TESSAL_LOG_TEXT(Info, "tessal::algorithms::MultiCommodityMinCostFlow::solve: " + mUnmeetable +
                                  " -- the problem is infeasible; no solver is run");
        return LPSolver::STATUS_INFEASIBLE;
    }
    if(mNumberOfColumns == 0)
    {
        TESSAL_LOG_TEXT(Info, "tessal::algorithms::MultiCommodityMinCostFlow::solve: the problem has no columns and "
                              "nothing to route -- its optimum is 0; no solver is run");
        return LPSolver::STATUS_OPTIMAL;
    }
    return LPSolver::STATUS_UNKNOWN;
}

// Runs build, solver, answer check, file handling and storing in this order. `prefix` names the
// copies of the problem and solution files; an empty one asks for no such copies.
LPSolver::Status MultiCommodityMinCostFlow::solve(const std::string& prefix, bool useCaching)
{
    // Until this solve has an answer, no earlier one is written into the edges.
    mStatus = LPSolver::STATUS_UNKNOWN;
    // Cleared so that `getCost` does not go on giving the 0 of an earlier solve that ran no
    // solver.
    mSolvedWithoutSolver = false;
    const lp::Problem problem = buildProblem();
    const LPSolver::Status decided = statusWithoutSolver();
    if(decided != LPSolver::STATUS_UNKNOWN)
    {
        // Files left under the prefix by an earlier solve would otherwise look like the result of
        // this one.
        removePrefixFiles(prefix, "this solve ran no solver");
        mStatus = decided;
        mSolvedWithoutSolver = true;
        // No solver value is read on this path: an infeasible problem stores nothing, and an
        // optimal one without columns has no edges or no commodities to loop over.
        storeResult();
        return decided;
    }

    const std::string problemFile = problem.saveProblemToTempfile(LPSolver::CPLEX);
    LPSolver::Status status = mpSolver->run(problemFile, LPSolver::CPLEX, useCaching);
    if(problemFile.empty())
        throw std::runtime_error("tessal::algorithms::MultiCommodityMinCostFlow::solve: problem file not available");
    if(status == LPSolver::STATUS_OPTIMAL)
    {
        // An answer is used only when it satisfies the problem that was built: a cut-off file, renamed
        // columns or an answer to another problem show here whatever their cause.
        const std::string fault = answerFault(problem);
        // An empty text means that the answer meets the problem. Any fault turns the status into
        // STATUS_UNKNOWN, which keeps `storeResult` from touching the edges.
        if(!fault.empty())
        {
            TESSAL_LOG_TEXT(Warning, "tessal::algorithms::MultiCommodityMinCostFlow::solve: the answer of " +
                                         LPSolver::TypeTxt.at(mpSolver->getSolverType()) + " in '" +
                                         mpSolver->getSolutionFile() + "' does not satisfy the problem '" +
                                         problemFile + "': " + fault +
                                         " -- taken as STATUS_UNKNOWN; no flows are stored");
            mpSolver->forgetRegisteredSolution(problemFile);
            status = LPSolver::STATUS_UNKNOWN;
        }
    }
    // With an error code the test does not throw; a path that cannot be examined counts as having
    // no file.
    boost::system::error_code error;
    if(!boost::filesystem::exists(mpSolver->getSolutionFile(), error))
    {
        // Nothing to copy: the status stands (the solver logged how its program ended).
        TESSAL_LOG_TEXT(Warning, "tessal::algorithms::MultiCommodityMinCostFlow::solve: " +
                                     LPSolver::TypeTxt.at(mpSolver->getSolverType()) + " wrote no solution file '" +
                                     mpSolver->getSolutionFile() + "' -- the solve gives " +
                                     LPSolver::StatusTxt.at(status));
        removePrefixFiles(prefix, "its solver wrote no solution file");
    }
    else if(!prefix.empty())
    {
        // Each copy replaces an existing file in one step.
        utils::Filesystem::copy(problemFile, prefix + ".problem");
        // Done whatever the status is, so an infeasible problem or a refused answer leaves its
        // files under the prefix too, provided that a solution file exists.
        mpSolver->saveSolution(prefix + ".solution", LPSolver::BASIC_SOLUTION);
    }
    else
    {
        mpSolver->saveSolutionToTempfile(LPSolver::BASIC_SOLUTION);
    }
    // Set only after the file handling: if that throws, the status remains STATUS_UNKNOWN and the
    // edges keep their flows.
    mStatus = status;
    storeResult();
    return status;
}

void MultiCommodityMinCostFlow::removePrefixFiles(const std::string& prefix, const std::string& reason) const
{
    if(prefix.empty())
        return;
    bool removed = false;
    // `remove` stands on the left of `||`, so it runs for both suffixes; the other way round, a
    // removed problem file would keep the solution file from being deleted. A file that does not
    // exist gives false and is no error.
    for(const char* suffix : {".problem", ".solution"})
        removed = boost::filesystem::remove(prefix + suffix) || removed;
    if(removed)
        TESSAL_LOG_TEXT(Info, "tessal::algorithms::MultiCommodityMinCostFlow::solve: removed '" + prefix +
                                  ".problem' and '" + prefix + ".solution' of an earlier solve: " + reason);
}

void MultiCommodityMinCostFlow::storeResult()
{
    // Flows are written for an optimal answer only; after any other status the edges hold what
    // they held before the solve.
    if(mStatus != LPSolver::STATUS_OPTIMAL)
    {
        TESSAL_LOG_TEXT(Info, "tessal::algorithms::MultiCommodityMinCostFlow::storeResult: the last solve gave " +
                                  LPSolver::StatusTxt.at(mStatus) + " -- the edges keep their flows");
        return;
    }
    EdgeIterator::Ptr edges = mpGraph->getEdgeIterator();
    while(edges->next())
    {
        const Edge::Ptr& edge = edges->current();
        const MultiCommodityEdge::Ptr mcEdge = asMultiCommodityEdge(
            edge, "tessal::algorithms::MultiCommodityMinCostFlow::storeResult: cannot cast edge to MultiCommodityEdge");
        for(uint32_t commodity = 0; commodity < mCommodities; ++commodity)
        {
            const int32_t column = getColumnIndex(edge, commodity);
            // The solver gives doubles while the edge holds whole units, hence the conversion by
            // `flowOfValue`.
            mcEdge->setCommodityFlow(commodity, flowOfValue(mpSolver->getVariableValueByColumnIdx(static_cast<uint32_t>(column))));
        }
    }
}

uint32_t MultiCommodityMinCostFlow::flowOfValue(double value)
{
    const double whole = std::round(value);
    // Must come before rounding up: a solver's value a hair above 3 becomes 3 here, whereas `ceil`
    // alone would make it 4.
    if(std::fabs(value - whole) <= lp::Problem::kIntegralityTolerance)
        value = whole;
    // Written as a negation so that NaN, for which every comparison is false, gives 0 as negative
    // values do.
    if(!(value > 0.0))
        return 0;
    const double up = std::ceil(value);
    // Converting a double beyond the range of uint32_t is undefined behaviour, so values from
    // 4294967295 on are held at that maximum.
    if(up >= 4294967295.0)
        return 0xffffffffu;
    return static_cast<uint32_t>(up);
}

std::string MultiCommodityMinCostFlow::answerFault(const lp::Problem& problem) const
{
    // Every solver that the factory makes is a command-line one and holds its answer by name.
    const auto* commandline = dynamic_cast<const lp::CommandlineSolver*>(mpSolver.get());
    // A non-empty result is a fault, so `solve` treats an answer that cannot be looked up by name
    // as no answer.
    if(!commandline)
        return "the solver holds no answer by column name";
    return problem.answerFault(commandline->getSolution().columnValues, commandline->getObjectiveValue());
}

double MultiCommodityMinCostFlow::getCost() const
{
    // The 0 also applies to a problem found infeasible without a solver, so the cost has a meaning
    // only together with the status.
    return mSolvedWithoutSolver ? 0.0 : mpSolver->getObjectiveValue();
}

std::set<MultiCommodityMinCostFlow::VertexCommodity>
MultiCommodityMinCostFlow::vertexConstraints(const std::vector<size_t>& rowIndices) const
{
    const size_t edgeRows = mColumnEdges.size();
    std::set<VertexCommodity> result;
    for(size_t index : rowIndices)
    {
        if(index < edgeRows)
            continue;
        // The subtraction is unsigned; it cannot wrap around because indices below `edgeRows` were
        // skipped just before.
        if(index - edgeRows >= mConstraintVertices.size())
            throw std::invalid_argument("tessal::algorithms::MultiCommodityMinCostFlow::vertexConstraints: vertex idx "
                                        "exceeds number of existing constraints");
        // Equal pairs merge in the set, so a vertex and commodity reached through several indices
        // appear once.
        result.insert(mConstraintVertices[index - edgeRows]);
    }
    return result;
}

std::set<MultiCommodityMinCostFlow::VertexCommodity> MultiCommodityMinCostFlow::vertexConstraints() const
{
    return vertexConstraints(mpSolver->infeasibleConstraints());
}

std::set<Edge::Ptr> MultiCommodityMinCostFlow::edgeConstraints(const std::vector<size_t>& rowIndices) const
{
    std::set<Edge::Ptr> result;
    for(size_t index : rowIndices)
        if(index < mColumnEdges.size())
            result.insert(mColumnEdges[index]);
    return result;
}

std::set<Edge::Ptr> MultiCommodityMinCostFlow::edgeConstraints() const
{
    return edgeConstraints(mpSolver->infeasibleConstraints());
}

// Checks the demands, balances and minimum trans-flows of each vertex against the flows currently
// on the edges, wherever these came from. An empty result means that none of these checks failed.
std::vector<ConstraintViolation> MultiCommodityMinCostFlow::validateInflow() const
{
    std::vector<ConstraintViolation> violations;
    const uint32_t k = mCommodities;
    if(k == 0)
        return violations;
    VertexIterator::Ptr vertices = mpGraph->getVertexIterator();
    while(vertices->next())
    {
        const Vertex::Ptr& vertex = vertices->current();
        const MultiCommodityVertex::Ptr mcVertex = asMultiCommodityVertex(vertex);
        // Sums of the flows of each commodity into and out of the vertex (modulo 2^32), commodity by
        // commodity: an edge of another class fails at commodity 0, before a flows list that is
        // too short for a later commodity.
        std::vector<uint32_t> in(k, 0);
        std::vector<uint32_t> out(k, 0);
        const Edge::PtrList inEdges = mpGraph->getInEdges(vertex);
        const Edge::PtrList outEdges = mpGraph->getOutEdges(vertex);
        for(uint32_t commodity = 0; commodity < k; ++commodity)
        {
            for(const Edge::Ptr& edge : inEdges)
                in[commodity] += asMultiCommodityEdge(edge, kEdgeCastError)->getCommodityFlows().at(commodity);
            for(const Edge::Ptr& edge : outEdges)
                out[commodity] += asMultiCommodityEdge(edge, kEdgeCastError)->getCommodityFlows().at(commodity);
        }

        uint32_t totalIn = 0;
        uint32_t totalOut = 0;
        // Totals over the vertex's commodities: the deltas and sets gather only the violated
        // commodities, while `totalIn` and `totalOut` include all of them.
        int32_t minFlowDelta = 0;
        int32_t transFlowDelta = 0;
        std::set<uint32_t> minFlowSet;
        std::set<uint32_t> transFlowSet;
        for(uint32_t commodity = 0; commodity < k; ++commodity)
        {
            const int32_t supply = mcVertex->getCommoditySupplyDemands().at(commodity);
            const uint32_t inFlow = in[commodity];
            const uint32_t outFlow = out[commodity];
            totalIn += inFlow;
            totalOut += outFlow;
            // Only a negative supply, a demand, sets a minimum inflow. A supply of -5 with an
            // inflow of 3 gives a delta of -2, the missing amount; a surplus is no violation here.
            if(supply < 0)
            {
                const int32_t delta = wrapped(static_cast<int64_t>(inFlow) + supply);
                if(delta < 0)
                {
                    violations.emplace_back(mcVertex, commodity, delta, inFlow, outFlow, ConstraintViolation::MinFlow);
                    minFlowDelta = wrapped(static_cast<int64_t>(minFlowDelta) + delta);
                    minFlowSet.insert(commodity);
                }
            }
            // The same equation as the balance row, outflow - inflow = supply. A demand of 5 with
            // an inflow of 3 and no outflow gives 0 - 3 + 5 = 2, so a missed demand can be
            // reported both as MinFlow and as FlowBalance.
            const int32_t balance = wrapped(static_cast<int64_t>(outFlow) - inFlow - supply);
            if(balance != 0)
                violations.emplace_back(mcVertex, commodity, balance, inFlow, outFlow, ConstraintViolation::FlowBalance);
            TESSAL_LOG_TEXT(Info, "Flow : \n    commodity: " + std::to_string(commodity) + "\n    in: " +
                                      std::to_string(inFlow) + "\n    out:" + std::to_string(outFlow) +
                                      "\n    supplyDemand: " + std::to_string(supply) + "\n    balance: " +
                                      std::to_string(balance) + "\n    vertex: " + mcVertex->toString() + "\n");
            const uint32_t minimum = mcVertex->getCommodityMinTransFlows().at(commodity);
            // Inflow and outflow must both reach the minimum, whereas the row in `buildProblem`
            // bounds the inflow alone.
            if(minimum != 0 && (inFlow < minimum || outFlow < minimum))
            {
                // The smaller of the two flows decides: a minimum of 4 with an inflow of 6 and an
                // outflow of 3 gives 3 - 4 = -1.
                const int32_t delta = wrapped(static_cast<int64_t>(std::min(inFlow, outFlow)) - minimum);
                violations.emplace_back(mcVertex, commodity, delta, inFlow, outFlow, ConstraintViolation::TransFlow);
                transFlowDelta = wrapped(static_cast<int64_t>(transFlowDelta) + delta);
                transFlowSet.insert(commodity);
            }
        }
        // The summary follows the single violations of the same vertex and carries the set of
        // commodities that fell short, with the sum of their deltas: shortfalls of -2 and -3 give
        // one entry with -5.
        if(minFlowDelta != 0)
            violations.emplace_back(mcVertex, minFlowSet, minFlowDelta, totalIn, totalOut, ConstraintViolation::TotalMinFlow);
        if(transFlowDelta != 0)
            violations.emplace_back(mcVertex, transFlowSet, transFlowDelta, totalIn, totalOut,
                                    ConstraintViolation::TotalTransFlow);
    }
    return violations;
}

} // namespace algorithms
} // namespace tessal
