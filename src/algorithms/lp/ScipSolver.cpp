// scip: its command and the reader of its log.
#include <tessal/algorithms/lp/ScipSolver.hpp>

#include <tessal/algorithms/lp/OutputLines.hpp>
#include <tessal/utils/Filesystem.hpp>

namespace tessal {
namespace algorithms {
namespace lp {

// Builds the scip command line and turns the log that scip writes into a Solution. The log goes to
// the solution file path, so the command and the reader must agree on it. The reader passes over
// the log once, taking the status, the objective and then the listed column values.
ScipSolver::ScipSolver() = default;

ScipSolver::~ScipSolver() = default;

CommandlineSolver::FormatReading ScipSolver::formatReading(ProblemFormat format) const
{
    return readingBySuffix("scip", format); // it reads no GLPK format
}

std::vector<std::string> ScipSolver::createSolverCommand() const
{
    return {utils::Filesystem::validateProgramAvailability("scip"), "-f", getProgramProblemFile(), "-l",
            absolutePath(getSolutionFile())};
}

Solution ScipSolver::readBasicSolution(const std::string& file)
{
    Solution solution;
    detail::OutputLines lines(file);
    detail::ColumnValues columns(solution.columnValues);
    std::vector<std::string_view> fields;
    bool inSolution = false;
    while(lines.next())
    {
        const std::string_view line = lines.line();
        // "SCIP Status        : problem is solved [optimal solution found]"
        if(!line.empty() && detail::startsWith(line, "SCIP Status"))
        {
            // Tested in this order, so a line with both words counts as optimal; one with neither
            // gives STATUS_UNKNOWN.
            if(line.find("optimal") != std::string_view::npos)
                solution.status = LPSolver::STATUS_OPTIMAL;
            else if(line.find("infeasible") != std::string_view::npos)
            {
                solution.status = LPSolver::STATUS_INFEASIBLE;
                // Later lines go unread, so an objective or column values that follow this status
                // keep their defaults (0.0 and no entries).
                break;
            }
            else
                solution.status = LPSolver::STATUS_UNKNOWN;
            continue;
        }
        const std::string_view text = detail::trimmed(line);
        detail::splitFields(text, fields);
        if(detail::startsWith(text, "Primal Bound")) // "Primal Bound : +3.00000000000000e+00 (2 solutions)"
        {
            // The number is the fourth field, after "Primal", "Bound" and ":"; a shorter line
            // leaves the objective unchanged.
            if(fields.size() < 4)
                continue;
            solution.objectiveValue = detail::toObjectiveValue(fields[3]);
            continue;
        }
        if(detail::startsWith(text, "objective value"))
        {
            inSolution = true;
            continue;
        }
        // The example stores 2 under "x3" and ignores "(obj:1)". An unlisted column gets no entry,
        // which Solution::getColumnValue reports as 0.0.
        if(inSolution && detail::startsWith(fields[0], "x") && fields.size() > 1) // "x3  2  (obj:1)"
            columns.set(fields[0], detail::toDoubleLogged(fields[1], [&] {
                            return "Failed to extract column value from '" + std::string(fields[1]) +
                                   "' -- solution file: " + file;
                        }));
        // Names beginning with x after this heading are not taken for columns.
        if(detail::startsWith(text, "Statistics"))
            inSolution = false;
    }
    return solution;
}

} // namespace lp
} // namespace algorithms
} // namespace tessal
