// cbc: its command and the reader of its solution file.
#include <tessal/algorithms/lp/CBCSolver.hpp>

#include <tessal/Log.hpp>
#include <tessal/algorithms/lp/CoinListing.hpp>
#include <tessal/algorithms/lp/OutputLines.hpp>
#include <tessal/utils/Filesystem.hpp>

#include <boost/lexical_cast.hpp>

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
    // "-printingOptions all": every row and column is listed, so that a cut-off file shows.
    return {utils::Filesystem::validateProgramAvailability("cbc"), getProgramProblemFile(), "-printingOptions", "all",
            "solve", "solu", absolutePath(getSolutionFile())};
}

Solution CBCSolver::readBasicSolution(const std::string& file)
{
    static const char* const kReader = "tessal::algorithms::lp::CBCSolver::readBasicSolution";
    Solution solution;
    detail::OutputLines lines(file);
    if(!lines.next())
    {
        if(lines.opened())
            detail::logIncompleteSolution(kReader, file, "it is empty");
        return solution;
    }
    // A first line without " - objective value" names no outcome: the status stays unknown.
    detail::readCoinStatusLine(lines.line(), solution);

    std::vector<std::string> problem;
    const bool known = problemColumnNames(problem);
    std::vector<detail::CoinEntry> entries;
    const std::string missing = detail::readCoinColumns(lines, known ? &problem : nullptr, {}, entries);
    if(!missing.empty())
    {
        detail::logIncompleteSolution(kReader, file, missing);
        return Solution();
    }
    detail::ColumnValues columns(solution.columnValues);
    for(const detail::CoinEntry& entry : entries)
    {
        try
        {
            columns.set(entry.name, detail::toDouble(entry.value));
        }
        catch(const boost::bad_lexical_cast&)
        {
            TESSAL_LOG_TEXT(Warning, "Failed to extract column value from '" + file + "' line: '" +
                                         std::string(entry.name) + ": " + std::string(entry.value) + "'");
            throw;
        }
    }
    return solution;
}

} // namespace lp
} // namespace algorithms
} // namespace tessal
