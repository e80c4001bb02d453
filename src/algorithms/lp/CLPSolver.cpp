// clp: its command and the reader of its solution file.
#include <tessal/algorithms/lp/CLPSolver.hpp>

#include <tessal/Log.hpp>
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
    return {utils::Filesystem::validateProgramAvailability("clp"), getProgramProblemFile(), "solve", "solu",
            absolutePath(getSolutionFile())};
}

Solution CLPSolver::readBasicSolution(const std::string& file)
{
    Solution solution;
    detail::OutputLines lines(file);
    if(!lines.next())
        return solution;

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
    if(solution.status == LPSolver::STATUS_INFEASIBLE)
        return solution;

    detail::ColumnValues columns(solution.columnValues);
    std::vector<std::string_view> fields;
    while(lines.next())
    {
        detail::splitFields(lines.line(), fields);
        if(detail::startsWith(detail::trimmed(lines.line()), "Objective value"))
        {
            if(fields.size() < 3)
                continue;
            try
            {
                solution.objectiveValue = detail::toDouble(fields[2]);
            }
            catch(const boost::bad_lexical_cast&)
            {
                TESSAL_LOG_TEXT(Warning, "Failed to extract objective value from '" + std::string(fields[2]) + "'");
                throw;
            }
            continue;
        }
        if(fields.size() < 4)
            continue;
        const bool marked = fields[0] == "**"; // a value that violates its bounds
        const std::string_view name = fields[marked ? 2 : 1];
        // Every column of the problem, whatever its name, but not the writer's auxiliary
        // variables of ranges, which clp lists among the columns.
        if(detail::startsWith(name, "~r_") && name.size() > 3 &&
           name.find_first_not_of("0123456789", 3) == std::string_view::npos)
            continue;
        columns.set(name, detail::toDouble(fields[marked ? 3 : 2]));
    }
    return solution;
}

} // namespace lp
} // namespace algorithms
} // namespace tessal
