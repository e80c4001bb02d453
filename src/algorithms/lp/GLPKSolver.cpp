// glpsol: its command and the reader of its printed report.
#include <tessal/algorithms/lp/GLPKSolver.hpp>

#include <tessal/Log.hpp>
#include <tessal/algorithms/lp/OutputLines.hpp>
#include <tessal/utils/Filesystem.hpp>

#include <boost/lexical_cast.hpp>

namespace tessal {
namespace algorithms {
namespace lp {

GLPKSolver::GLPKSolver() = default;

GLPKSolver::~GLPKSolver() = default;

CommandlineSolver::FormatReading GLPKSolver::formatReading(ProblemFormat format) const
{
    // glpsol is told the format; "--freemps" reads free MPS and the fixed MPS files whose names
    // hold no blanks (glpsol writes such names in both forms).
    switch(format)
    {
    case CPLEX:
        return {{"--lp"}, ""};
    case MPS:
        return {{"--freemps"}, ""};
    case GLPK:
        return {{"--glp"}, ""};
    default:
        refuseFormat("glpsol", format);
    }
}

std::vector<std::string> GLPKSolver::createSolverCommand() const
{
    std::vector<std::string> command{utils::Filesystem::validateProgramAvailability("glpsol")};
    for(std::string& option : formatReading(getProblemFormat()).options)
        command.push_back(std::move(option));
    command.insert(command.end(), {getProgramProblemFile(), "-o", absolutePath(getSolutionFile())});
    return command;
}

Solution GLPKSolver::readBasicSolution(const std::string& file)
{
    Solution solution;
    detail::OutputLines lines(file);
    detail::ColumnValues columns(solution.columnValues);
    std::vector<std::string_view> fields;
    bool header = true;
    bool inRows = false;
    bool inColumns = false;
    // glpsol puts a name of more than 12 characters on a line of its own ("<number> <name>") and
    // the rest of the column's line on the next one, which begins with the "*" of an integer
    // column: the name waits here for that line.
    std::string wrappedName;
    bool wrapped = false;
    while(lines.next())
    {
        // Nothing past the fifth field is read (column lines: number, name, "*", value, bound), and
        // in the row table, which is passed over, nothing past the second but a "Column" heading.
        detail::splitFields(lines.line(), fields, inRows && !header ? 2 : 5);
        if(inRows && !header && fields.size() == 2 && fields[0] == "No." && fields[1] == "Column")
            detail::splitFields(lines.line(), fields, 5);
        if(header)
        {
            const std::string_view key = fields[0];
            if(key == "Rows:" && fields.size() > 1)
                solution.numberOfRows = detail::toCount(fields[1]);
            else if(key == "Columns:" && fields.size() > 1)
                solution.numberOfColumns = detail::toCount(fields[1]);
            else if(key == "Non-zeros:" && fields.size() > 1)
                solution.numberOfNonZeros = detail::toCount(fields[1]);
            else if(key == "Status:" && fields.size() > 2)
            {
                // "Status: INTEGER OPTIMAL": the word after INTEGER decides.
                if(fields[2] == "OPTIMAL")
                    solution.status = LPSolver::STATUS_OPTIMAL;
                else if(fields[2] == "INFEASIBLE" || fields[2] == "EMPTY")
                    solution.status = LPSolver::STATUS_INFEASIBLE;
                else
                    solution.status = LPSolver::STATUS_UNKNOWN;
            }
            else if(key == "Objective:")
            {
                header = false;
                if(fields.size() > 3) // "Objective: obj = 12 (MINimum)"
                {
                    try
                    {
                        solution.objectiveValue = detail::toDouble(fields[3]);
                    }
                    catch(const boost::bad_lexical_cast&)
                    {
                        TESSAL_LOG_TEXT(Warning,
                                        "Failed to extract objective value from '" + std::string(fields[3]) + "'");
                        throw;
                    }
                }
            }
            continue;
        }

        // Between a "Row" heading and the next "Column" heading everything is passed over; after
        // "Column" the lines of integer columns ("*") give the values: number, name, "*", value and
        // the bounds that the column has (none for a free column).
        const bool wasWrapped = wrapped;
        wrapped = false;
        auto columnLine = [&] {
            inColumns = true;
            inRows = false;
            if(wasWrapped && fields.size() >= 2 && fields[0] == "*")
                columns.set(wrappedName, detail::toDouble(fields[1]));
            else if(fields.size() == 2 && !fields[0].empty() &&
                    fields[0].find_first_not_of("0123456789") == std::string_view::npos)
            {
                wrappedName.assign(fields[1]);
                wrapped = true;
            }
            else if(fields.size() >= 4 && fields[2] == "*")
                columns.set(fields[1], detail::toDouble(fields[3]));
        };
        auto otherLine = [&] {
            if(inColumns)
                columnLine();
            else
                inRows = false;
        };
        // A heading is "No." followed by "Row" or "Column": a column or row of that name is no
        // heading.
        const bool heading = fields.size() > 1 && fields[0] == "No.";
        if(fields.size() == 1)
        {
            if(!inRows)
                otherLine();
        }
        else if(heading && fields[1] == "Row")
        {
            inColumns = false;
            inRows = true;
        }
        else if(heading && fields[1] == "Column")
        {
            inColumns = true;
            inRows = false;
        }
        else if(!inRows)
            otherLine();
    }
    return solution;
}

} // namespace lp
} // namespace algorithms
} // namespace tessal
