// The multi-commodity flow on a 30 x 30 grid with 10 commodities: the whole solve with glpsol and
// cbc beside the solver program's own run on the same problem, and Tessal's parts of the solve
// (building and writing the problem, digesting it, reading and copying the solver's report,
// writing the flows back).
#include <tessal/algorithms/MultiCommodityEdge.hpp>
#include <tessal/algorithms/MultiCommodityMinCostFlow.hpp>
#include <tessal/algorithms/MultiCommodityVertex.hpp>
#include <tessal/algorithms/lp/CBCSolver.hpp>
#include <tessal/algorithms/lp/GLPKSolver.hpp>
#include <tessal/utils/MD5Digest.hpp>

#include <vardek/util/Process.hpp>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace tessal;
using namespace tessal::algorithms;

constexpr int kSide = 30;
constexpr uint32_t kCommodities = 10;

/// A 30 x 30 grid of vertices with edges both ways between neighbours (3480 edges, so 34800
/// columns), random costs 1..20, per-commodity capacities 3..8 and bundle capacities 10..25;
/// each commodity carries 10 units from a vertex of the second column to one of the
/// second-to-last, so the commodities cross the grid and share its edges.
BaseGraph::Ptr gridProblem()
{
    std::mt19937 random(20270301);
    auto uniform = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    std::vector<MultiCommodityVertex::Ptr> vertices;
    for(int v = 0; v < kSide * kSide; ++v)
    {
        vertices.push_back(std::make_shared<MultiCommodityVertex>(kCommodities, "v" + std::to_string(v)));
        graph->addVertex(vertices.back());
    }
    auto connect = [&](int from, int to) {
        auto edge = std::make_shared<MultiCommodityEdge>(vertices[from], vertices[to], kCommodities);
        edge->setCapacityUpperBound(static_cast<uint32_t>(uniform(10, 25)));
        for(uint32_t k = 0; k < kCommodities; ++k)
        {
            edge->setCommodityCapacityUpperBound(k, static_cast<uint32_t>(uniform(3, 8)));
            edge->setCommodityCost(k, uniform(1, 20));
        }
        graph->addEdge(edge);
    };
    for(int row = 0; row < kSide; ++row)
        for(int column = 0; column < kSide; ++column)
        {
            const int v = row * kSide + column;
            if(column + 1 < kSide)
            {
                connect(v, v + 1);
                connect(v + 1, v);
            }
            if(row + 1 < kSide)
            {
                connect(v, v + kSide);
                connect(v + kSide, v);
            }
        }
    for(uint32_t k = 0; k < kCommodities; ++k)
    {
        const int source = uniform(0, kSide - 1) * kSide + 1;
        const int sink = uniform(0, kSide - 1) * kSide + kSide - 2;
        vertices[source]->setCommoditySupplyDemand(k, vertices[source]->getCommoditySupplyDemand(k) + 10);
        vertices[sink]->setCommoditySupplyDemand(k, vertices[sink]->getCommoditySupplyDemand(k) - 10);
    }
    return graph;
}

const BaseGraph::Ptr& problemGraph()
{
    static const BaseGraph::Ptr graph = gridProblem();
    return graph;
}

/// The solver program alone on `problem`, started as the solvers start it (glpsol writing its raw
/// solution beside its report, cbc listing every row and column); false when it fails.
bool runSolverProgram(LPSolver::Type type, const std::string& problem, const std::string& solution,
                      const std::string& raw)
{
    const std::vector<std::string> command =
        type == LPSolver::GLPK_SOLVER
            ? std::vector<std::string>{"/usr/bin/glpsol", "--lp", problem, "-o", solution, "-w", raw}
            : std::vector<std::string>{"/usr/bin/cbc", problem, "-printingOptions", "all", "solve", "solu", solution};
    vardek::util::ProcessOptions options;
    options.stdoutFile = "/dev/null";
    return vardek::util::runProcess(command, options).succeeded();
}

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// The whole solve (build, write, digest, run the program, read its report, copy it, write the
/// flows back), and right after it the solver program alone on a problem file of the same
/// build, so that both see the same load of a shared machine. The time is the solve's; the
/// counters give both. The CPU time is the process's own during the solve: Tessal's work without
/// the programs it starts.
void BM_SolveBesideProgram(benchmark::State& state)
{
    const LPSolver::Type type = static_cast<LPSolver::Type>(state.range(0));
    MultiCommodityMinCostFlow flow(problemGraph(), 0, type);
    double solve = 0;
    double program = 0;
    for(auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        if(flow.solve("", false) != LPSolver::STATUS_OPTIMAL)
            state.SkipWithError("no optimum");
        solve += millisecondsSince(start);
        state.PauseTiming();
        const std::string problem = flow.createProblemCPLEX();
        const std::string solution = LPSolver::getTempFilename("-solution.lp");
        const std::string raw = solution.substr(0, solution.size() - 12) + "-raw.txt";
        const auto programStart = std::chrono::steady_clock::now();
        if(!runSolverProgram(type, problem, solution, raw))
            state.SkipWithError("the solver failed");
        program += millisecondsSince(programStart);
        std::remove(problem.c_str());
        std::remove(solution.c_str());
        std::remove(raw.c_str());
        state.ResumeTiming();
    }
    state.counters["cost"] = flow.getCost();
    state.counters["solve_ms"] = solve / state.iterations();
    state.counters["program_ms"] = program / state.iterations();
}

/// Tessal's parts: building the problem and writing its file...
void BM_BuildAndWrite(benchmark::State& state)
{
    MultiCommodityMinCostFlow flow(problemGraph(), 0, LPSolver::GLPK_SOLVER);
    for(auto _ : state)
    {
        const std::string file = flow.createProblemCPLEX();
        state.PauseTiming();
        std::remove(file.c_str()); // the library keeps its files; this benchmark would pile them up
        state.ResumeTiming();
    }
    state.counters["columns"] = flow.getNumberOfColumns();
    state.counters["rows"] = flow.getNumberOfRows();
}

/// ...the digest of the problem file (the cache key, taken on every run)...
void BM_Digest(benchmark::State& state)
{
    MultiCommodityMinCostFlow flow(problemGraph(), 0, LPSolver::GLPK_SOLVER);
    const std::string file = flow.createProblemCPLEX();
    for(auto _ : state)
        benchmark::DoNotOptimize(utils::MD5Digest::md5Sum(file));
    std::remove(file.c_str());
}

/// ...reading the solver's report (glpsol's with its raw solution; cbc's with the problem file's
/// columns to compare)...
void BM_ReadReport(benchmark::State& state)
{
    MultiCommodityMinCostFlow flow(problemGraph(), 0, LPSolver::GLPK_SOLVER);
    const std::string file = flow.createProblemCPLEX();
    LPSolver::Ptr solver = LPSolver::getInstance(static_cast<LPSolver::Type>(state.range(0)));
    if(solver->run(file, LPSolver::CPLEX, false) != LPSolver::STATUS_OPTIMAL)
        state.SkipWithError("no optimum");
    for(auto _ : state)
        solver->loadSolution(solver->getSolutionFile(), LPSolver::BASIC_SOLUTION);
}

/// ...copying the report to a file of its own (as `solve` does without a prefix)...
void BM_CopyReport(benchmark::State& state)
{
    MultiCommodityMinCostFlow flow(problemGraph(), 0, LPSolver::GLPK_SOLVER);
    const std::string file = flow.createProblemCPLEX();
    LPSolver::Ptr solver = LPSolver::getInstance(static_cast<LPSolver::Type>(state.range(0)));
    if(solver->run(file, LPSolver::CPLEX, false) != LPSolver::STATUS_OPTIMAL)
        state.SkipWithError("no optimum");
    for(auto _ : state)
    {
        const std::string previous = solver->getSolutionFile();
        // The copy becomes the solver's solution file; the one before goes.
        solver->saveSolutionToTempfile(LPSolver::BASIC_SOLUTION);
        state.PauseTiming();
        std::remove(previous.c_str());
        state.ResumeTiming();
    }
}

/// ...and writing the flows back into the edges.
void BM_StoreResult(benchmark::State& state)
{
    MultiCommodityMinCostFlow flow(problemGraph(), 0, LPSolver::GLPK_SOLVER);
    if(flow.solve("", false) != LPSolver::STATUS_OPTIMAL)
        state.SkipWithError("no optimum");
    for(auto _ : state)
        flow.storeResult();
}

const auto kSolvers = {static_cast<int64_t>(LPSolver::GLPK_SOLVER), static_cast<int64_t>(LPSolver::CBC_SOLVER)};

BENCHMARK(BM_SolveBesideProgram)->ArgsProduct({kSolvers})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);
BENCHMARK(BM_BuildAndWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_Digest)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_ReadReport)->ArgsProduct({kSolvers})->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_CopyReport)->ArgsProduct({kSolvers})->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_StoreResult)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

} // namespace

BENCHMARK_MAIN();
