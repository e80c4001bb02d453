// What the benchmark programs share: the edge list of the 1e5-vertex, 1e6-edge random graph, and
// a console report that keeps each benchmark's median for the ratios printed at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace bench {

constexpr int kVertices = 100000;
constexpr int kEdges = 1000000;

/// The random edge list (source and target index), the same in every run and every benchmark.
inline const std::vector<std::pair<int, int>>& edgeList()
{
    static const std::vector<std::pair<int, int>> edges = [] {
        std::mt19937 random(20240601);
        std::uniform_int_distribution<int> vertex(0, kVertices - 1);
        std::vector<std::pair<int, int>> result(kEdges);
        for(auto& edge : result)
            edge = {vertex(random), vertex(random)};
        return result;
    }();
    return edges;
}

/// The console report, remembering each benchmark's median time per iteration.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for(const Run& run : runs)
            if(run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !run.error_occurred)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> times;
};

} // namespace bench
