// The solution cache of the command-line solvers: solving a multi-commodity flow problem of 1e4
// columns with glpsol, against answering the same problem text again from the cache (the digest
// of the problem file and reading the cached glpsol report). Prints the ratio of the medians.
#include <tessal/algorithms/lp/GLPKSolver.hpp>
#include <tessal/algorithms/lp/Problem.hpp>
#include <tessal/utils/MD5Digest.hpp>

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using bench::RatioReporter;

using namespace tessal::algorithms;

constexpr int kCommodities = 4;

/// The integer program that the multi-commodity flow builds for a 21 x 31 grid of vertices with
/// edges both ways (2500 of them, so 1e4 columns), four commodities of 10 units each across the
/// grid, random costs and per-commodity bounds, and a bundle capacity per edge: one column per
/// edge and commodity, a range row per edge, a balance row per vertex and commodity. `name` goes
/// into the header, so that every call can give another problem text.
lp::Problem multiCommodityProblem(const std::string& name)
{
    std::mt19937 random(20261219);
    constexpr int width = 21, height = 31; // 2 (20 * 31 + 21 * 30) = 2500 edges
    std::vector<std::pair<int, int>> edges;
    for(int i = 0; i < width; ++i)
        for(int j = 0; j < height; ++j)
        {
            const int v = i * height + j;
            if(i + 1 < width)
                edges.push_back({v, v + height});
            if(j + 1 < height)
                edges.push_back({v, v + 1});
            if(i > 0)
                edges.push_back({v, v - height});
            if(j > 0)
                edges.push_back({v, v - 1});
        }

    lp::Problem problem(name, lp::MINIMIZE);
    int row = 0;
    for(size_t e = 0; e < edges.size(); ++e)
    {
        lp::Row bundle("y" + std::to_string(++row),
                       lp::Bounds(0, std::uniform_int_distribution<int>(6, 15)(random), lp::DOUBLE_BOUNDED));
        for(int k = 0; k < kCommodities; ++k)
        {
            const std::string column = "x" + std::to_string(e * kCommodities + k + 1);
            problem.addColumn(lp::Column(column,
                                         lp::Bounds(0, std::uniform_int_distribution<int>(3, 8)(random),
                                                    lp::DOUBLE_BOUNDED),
                                         std::uniform_int_distribution<int>(1, 20)(random)),
                              false);
            bundle.entries.push_back({column, 1.0});
        }
        problem.addRow(bundle);
    }
    // Each commodity crosses the grid: from an inner vertex near the left side to one near the
    // right side, so that its flow takes many edges and shares them with the others.
    std::map<std::pair<int, int>, int> supply;
    std::uniform_int_distribution<int> inner(1, height - 2);
    for(int k = 0; k < kCommodities; ++k)
    {
        supply[{1 * height + inner(random), k}] += 10;
        supply[{(width - 2) * height + inner(random), k}] -= 10;
    }
    for(int v = 0; v < width * height; ++v)
        for(int k = 0; k < kCommodities; ++k)
        {
            const int s = supply.count({v, k}) ? supply[{v, k}] : 0;
            lp::Row balance("y" + std::to_string(++row), lp::Bounds(s, s, lp::FIXED_BOUND));
            for(size_t e = 0; e < edges.size(); ++e)
            {
                if(edges[e].second == v)
                    balance.entries.push_back({"x" + std::to_string(e * kCommodities + k + 1), -1.0});
                if(edges[e].first == v)
                    balance.entries.push_back({"x" + std::to_string(e * kCommodities + k + 1), 1.0});
            }
            if(!balance.entries.empty())
                problem.addRow(balance);
        }
    return problem;
}

/// A new problem text for every iteration, so that glpsol runs each time.
void BM_GlpsolSolve(benchmark::State& state)
{
    lp::GLPKSolver solver;
    static int count = 0; // across repetitions too
    for(auto _ : state)
    {
        state.PauseTiming();
        const std::string file =
            multiCommodityProblem("benchmark " + std::to_string(count++)).saveProblemToTempfile(LPSolver::CPLEX);
        state.ResumeTiming();
        if(solver.run(file, LPSolver::CPLEX, true) != LPSolver::STATUS_OPTIMAL)
            state.SkipWithError("glpsol found no optimum");
    }
}

/// The same problem text every time: answered from the cache after the first solve.
void BM_CachedSolve(benchmark::State& state)
{
    lp::GLPKSolver solver;
    const std::string file = multiCommodityProblem("benchmark cached").saveProblemToTempfile(LPSolver::CPLEX);
    solver.run(file, LPSolver::CPLEX, true);
    for(auto _ : state)
        if(solver.run(file, LPSolver::CPLEX, true) != LPSolver::STATUS_OPTIMAL)
            state.SkipWithError("no cached optimum");
}

/// The parts of a cached answer: the digest of the problem file...
void BM_Digest(benchmark::State& state)
{
    const std::string file = multiCommodityProblem("benchmark digest").saveProblemToTempfile(LPSolver::CPLEX);
    for(auto _ : state)
        benchmark::DoNotOptimize(tessal::utils::MD5Digest::md5Sum(file));
}

/// ...and reading glpsol's report (with its raw solution beside it).
void BM_ReadReport(benchmark::State& state)
{
    lp::GLPKSolver solver;
    const std::string file = multiCommodityProblem("benchmark report").saveProblemToTempfile(LPSolver::CPLEX);
    solver.run(file, LPSolver::CPLEX, false);
    for(auto _ : state)
        solver.loadSolution(solver.getSolutionFile(), LPSolver::BASIC_SOLUTION);
}

/// Checking glpsol's answer against the problem, as the multi-commodity flow does before it
/// takes it.
void BM_AnswerFault(benchmark::State& state)
{
    lp::GLPKSolver solver;
    const lp::Problem problem = multiCommodityProblem("benchmark answer");
    if(solver.run(problem.saveProblemToTempfile(LPSolver::CPLEX), LPSolver::CPLEX, false) != LPSolver::STATUS_OPTIMAL)
        state.SkipWithError("glpsol found no optimum");
    for(auto _ : state)
        if(!problem.answerFault(solver.getSolution().columnValues, solver.getObjectiveValue()).empty())
            state.SkipWithError("the answer does not satisfy the problem");
}

/// Writing the problem's CPLEX LP file.
void BM_WriteProblem(benchmark::State& state)
{
    const lp::Problem problem = multiCommodityProblem("benchmark write");
    for(auto _ : state)
    {
        const std::string file = problem.saveProblemToTempfile(LPSolver::CPLEX);
        state.PauseTiming();
        std::remove(file.c_str()); // the library keeps its files; this benchmark would pile them up
        state.ResumeTiming();
    }
}

BENCHMARK(BM_GlpsolSolve)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);
BENCHMARK(BM_CachedSolve)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_Digest)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_ReadReport)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_AnswerFault)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_WriteProblem)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if(benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto solve = reporter.times.find("BM_GlpsolSolve");
    const auto cached = reporter.times.find("BM_CachedSolve");
    if(solve != reporter.times.end() && cached != reporter.times.end() && solve->second > 0)
        std::printf("\nmedians: glpsol solve %.1f ms, cached answer %.2f ms, ratio %.2f%%\n", solve->second,
                    cached->second, 100.0 * cached->second / solve->second);
    return 0;
}
