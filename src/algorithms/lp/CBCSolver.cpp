// cbc: its command and the reader of its solution file.
#include <tessal/algorithms/lp/CBCSolver.hpp>

#include <tessal/algorithms/lp/CoinListing.hpp>
#include <tessal/algorithms/lp/OutputLines.hpp>

namespace tessal {
namespace algorithms {
namespace lp {

CBCSolver::CBCSolver() = default;

CBCSolver::~CBCSolver() = default;

CommandlineSolver::FormatReading CBCSolver::formatReading(ProblemFormat format) const
{
    return readingBySuffix("cbc", format); // it reads no GLPK format
}

std::vector<std::string> CBCSolver::createSolverCommand() const
{
    return detail::coinCommand("cbc", getProgramProblemFile(), absolutePath(getSolutionFile()));
}

Solution CBCSolver::readBasicSolution(const std::string& file)
{
    static const char* const kReader = "tessal::algorithms::lp::CBCSolver::readBasicSolution";
    Solution solution;
    detail::OutputLines lines(file);
    // A first line without " - objective value" names no outcome: the status stays unknown.
    const auto statusLine = [&solution](std::string_view line) { detail::readCoinStatusLine(line, solution); };
    const auto problemColumns = [this](detail::ColumnNames& names) { return problemColumnNames(names); };
    std::vector<detail::CoinEntry> entries;
    if(!detail::readCoinSolution(kReader, file, lines, statusLine, problemColumns, {}, entries))
        return Solution();
    detail::ColumnValues columns(solution.columnValues);
    for(const detail::CoinEntry& entry : entries)
        columns.set(entry.name, detail::toDoubleLogged(entry.value, [&] {
                        return "Failed to extract column value from '" + file + "' line: '" + std::string(entry.name) +
                               ": " + std::string(entry.value) + "'";
                    }));
    return solution;
}

} // namespace lp
} // namespace algorithms
} // namespace tessal
