// clp: its command and the reader of its solution file.
#include <tessal/algorithms/lp/CLPSolver.hpp>

#include <tessal/Log.hpp>
#include <tessal/algorithms/lp/CoinListing.hpp>
#include <tessal/algorithms/lp/OutputLines.hpp>
#include <tessal/utils/Filesystem.hpp>

#include <algorithm>
#include <boost/lexical_cast.hpp>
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
    // "-printingOptions all": every row and column is listed, so that a cut-off file shows.
    return {utils::Filesystem::validateProgramAvailability("clp"), getProgramProblemFile(), "-printingOptions", "all",
            "solve", "solu", absolutePath(getSolutionFile())};
}

Solution CLPSolver::readBasicSolution(const std::string& file)
{
    static const char* const kReader = "tessal::algorithms::lp::CLPSolver::readBasicSolution";
    Solution solution;
    detail::OutputLines lines(file);
    if(!lines.next())
    {
        if(lines.opened())
            detail::logIncompleteSolution(kReader, file, "it is empty");
        return solution;
    }

    // The first line: one status word, or a status line as cbc writes it (clp 1.17).
    std::string first(lines.line());
    std::transform(first.begin(), first.end(), first.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if(first == "optimal")
        solution.status = LPSolver::STATUS_OPTIMAL;
    else if(first == "infeasible")
        solution.status = LPSolver::STATUS_INFEASIBLE;
    else
        detail::readCoinStatusLine(lines.line(), solution);
    // An infeasible answer gives no values (the file is still checked whole).
    const bool infeasible = solution.status == LPSolver::STATUS_INFEASIBLE;

    std::vector<std::string_view> fields;
    // The "Objective value" line of the one-word form.
    auto objectiveLine = [&](std::string_view line) {
        if(!detail::startsWith(detail::trimmed(line), "Objective value"))
            return false;
        detail::splitFields(line, fields);
        if(infeasible || fields.size() < 3)
            return true;
        try
        {
            solution.objectiveValue = detail::toDouble(fields[2]);
        }
        catch(const boost::bad_lexical_cast&)
        {
            TESSAL_LOG_TEXT(Warning, "Failed to extract objective value from '" + std::string(fields[2]) + "'");
            throw;
        }
        return true;
    };
    std::vector<std::string> problem;
    const bool known = problemColumnNames(problem);
    std::vector<detail::CoinEntry> entries;
    const std::string missing = detail::readCoinColumns(lines, known ? &problem : nullptr, objectiveLine, entries);
    if(!missing.empty())
    {
        detail::logIncompleteSolution(kReader, file, missing);
        return Solution();
    }
    if(infeasible)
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
