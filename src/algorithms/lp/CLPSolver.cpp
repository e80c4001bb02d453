// clp: its command and the reader of its solution file.
#include <tessal/algorithms/lp/CLPSolver.hpp>

#include <tessal/algorithms/lp/CoinListing.hpp>
#include <tessal/algorithms/lp/OutputLines.hpp>

#include <algorithm>
#include <cctype>

namespace tessal {
namespace algorithms {
namespace lp {

CLPSolver::CLPSolver() = default;

CLPSolver::~CLPSolver() = default;

CommandlineSolver::FormatReading CLPSolver::formatReading(ProblemFormat format) const
{
    return readingBySuffix("clp", format); // it reads no GLPK format
}

std::vector<std::string> CLPSolver::createSolverCommand() const
{
    return detail::coinCommand("clp", getProgramProblemFile(), absolutePath(getSolutionFile()));
}

Solution CLPSolver::readBasicSolution(const std::string& file)
{
    static const char* const kReader = "tessal::algorithms::lp::CLPSolver::readBasicSolution";
    Solution solution;
    detail::OutputLines lines(file);
    // The first line: one status word, or a status line as cbc writes it (clp 1.17).
    const auto statusLine = [&solution](std::string_view line) {
        std::string first(line);
        std::transform(first.begin(), first.end(), first.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if(first == "optimal")
            solution.status = LPSolver::STATUS_OPTIMAL;
        else if(first == "infeasible")
            solution.status = LPSolver::STATUS_INFEASIBLE;
        else
            detail::readCoinStatusLine(line, solution);
    };
    // An infeasible answer gives no values (the file is still checked whole).
    const auto infeasible = [&solution] { return solution.status == LPSolver::STATUS_INFEASIBLE; };

    std::vector<std::string_view> fields;
    // The "Objective value" line of the one-word form.
    const auto objectiveLine = [&](std::string_view line) {
        if(!detail::startsWith(detail::trimmed(line), "Objective value"))
            return false;
        detail::splitFields(line, fields);
        if(infeasible() || fields.size() < 3)
            return true;
        solution.objectiveValue = detail::toObjectiveValue(fields[2]);
        return true;
    };
    const auto problemColumns = [this](detail::ColumnNames& names) { return problemColumnNames(names); };
    std::vector<detail::CoinEntry> entries;
    if(!detail::readCoinSolution(kReader, file, lines, statusLine, problemColumns, objectiveLine, entries))
        return Solution();
    if(infeasible())
        return solution;
    detail::ColumnValues columns(solution.columnValues);
    for(const detail::CoinEntry& entry : entries)
    {
        // Every column of the problem, whatever its name, but not the writer's auxiliary
        // variables of ranges, which clp lists among the columns.
        const std::string_view name = entry.name;
        if(detail::startsWith(name, "~r_") && name.size() > 3 &&
           name.find_first_not_of("0123456789", 3) == std::string_view::npos)
            continue;
        columns.set(name, detail::toDouble(entry.value));
    }
    return solution;
}

} // namespace lp
} // namespace algorithms
} // namespace tessal
