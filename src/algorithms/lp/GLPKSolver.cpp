// glpsol: its command and the reader of its printed report.
#include <tessal/algorithms/lp/GLPKSolver.hpp>

#include <tessal/algorithms/lp/OutputLines.hpp>
#include <tessal/utils/Filesystem.hpp>

#include <charconv>
#include <cmath>
#include <limits>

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
    // The report ("-o") prints six significant digits; the raw solution ("-w") beside it holds
    // the values at full precision.
    command.insert(command.end(), {getProgramProblemFile(), "-o", absolutePath(getSolutionFile()), "-w",
                                   absolutePath(besideSolutionFile("-raw.txt"))});
    return command;
}

namespace {

const char* const kReader = "tessal::algorithms::lp::GLPKSolver::readBasicSolution";

/// A column whose value the report does not print (one without "*").
constexpr double kNotPrinted = std::numeric_limits<double>::quiet_NaN();

bool isNumber(std::string_view field, uint64_t expected)
{
    uint64_t number = 0;
    const std::from_chars_result read = std::from_chars(field.data(), field.data() + field.size(), number);
    return read.ec == std::errc() && read.ptr == field.data() + field.size() && number == expected;
}

/// Reads glpsol's raw solution file (written by "-w"): "c" comment lines, the line "s <kind>
/// <rows> <columns> <status...> <objective>" (kind "mip", "bas" or "ipt"), one "i <row> ..." line
/// per row and one "j <column> <values>" line per column in order, the last line "e o f". Puts
/// the objective into `objective` and each column's value into `values` (in column order).
/// Returns the empty text when the file is complete for `rows` and `columns`, otherwise what is
/// missing.
std::string readRawSolution(detail::OutputLines& raw, uint64_t rows, uint64_t columns, double& objective,
                            std::vector<double>& values)
{
    std::vector<std::string_view> fields;
    values.clear();
    std::string_view kind;
    uint64_t rowLines = 0;
    std::string_view last;
    while(raw.next())
    {
        last = raw.line();
        detail::splitFields(raw.line(), fields, 8);
        if(fields[0] == "c")
            continue;
        if(fields[0] == "s")
        {
            if(!kind.empty() || fields.size() < 6)
                return "its solution line is not one of glpsol's";
            kind = fields[1];
            if(!isNumber(fields[2], rows) || !isNumber(fields[3], columns))
                return "it is the solution of a problem of another size (" + std::string(fields[2]) + " rows, " +
                       std::string(fields[3]) + " columns)";
            objective = detail::toDouble(fields.back());
        }
        else if(fields[0] == "i" && !kind.empty())
        {
            if(fields.size() < 3 || !isNumber(fields[1], rowLines + 1))
                return "its row " + std::to_string(rowLines + 1) + " is missing";
            ++rowLines;
        }
        else if(fields[0] == "j" && !kind.empty())
        {
            // "j <column> <value>" for "mip", "j <column> <status> <value> <dual>" for "bas",
            // "j <column> <value> <dual>" for "ipt".
            const size_t value = kind == "bas" ? 3 : 2;
            if(fields.size() <= value || !isNumber(fields[1], values.size() + 1))
                return "its column " + std::to_string(values.size() + 1) + " is missing";
            values.push_back(detail::toDouble(fields[value]));
        }
        else if(raw.line() != "e o f")
            return "it holds a line that is none of glpsol's";
    }
    if(kind.empty())
        return "it holds no solution line";
    if(rowLines != rows)
        return "it lists " + std::to_string(rowLines) + " of the " + std::to_string(rows) + " rows";
    if(values.size() != columns)
        return "it lists " + std::to_string(values.size()) + " of the " + std::to_string(columns) + " columns";
    if(last != "e o f" || !raw.endsWithLineFeed())
        return "its last line is not \"e o f\" and a line feed";
    return std::string();
}

} // namespace

Solution GLPKSolver::readBasicSolution(const std::string& file)
{
    Solution solution;
    detail::OutputLines lines(file);
    std::vector<std::string_view> names; // the column table's names, in order
    // The value that the report prints for each of them, NaN for one it prints without "*".
    std::vector<double> reported;
    std::vector<std::string_view> fields;
    bool header = true;
    bool haveRows = false;
    bool haveColumns = false;
    enum class Table
    {
        None,
        Rows,
        Columns
    } table = Table::None;
    uint64_t rowEntries = 0;
    // glpsol puts a name of more than 12 characters on a line of its own ("<number> <name>") and
    // the rest of the entry on the next one, which begins with the "*" of an integer column.
    bool wrapped = false;
    std::string_view last;
    while(lines.next())
    {
        last = lines.line();
        // Nothing past the fifth field is read (column lines: number, name, "*", value, bound), and
        // of the row table's lines nothing past the third (number, name and whether more follows).
        detail::splitFields(lines.line(), fields, !header && table == Table::Rows && !wrapped ? 3 : 5);
        if(header)
        {
            const std::string_view key = fields[0];
            if(key == "Rows:" && fields.size() > 1)
            {
                solution.numberOfRows = detail::toCount(fields[1]);
                haveRows = true;
            }
            else if(key == "Columns:" && fields.size() > 1)
            {
                solution.numberOfColumns = detail::toCount(fields[1]);
                haveColumns = true;
            }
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
                    solution.objectiveValue = detail::toObjectiveValue(fields[3]);
            }
            continue;
        }

        // The tables begin at their headings, "No." followed by "Row" or "Column" (a column or row
        // of that name is no heading), and hold one entry per row or column, numbered from 1; the
        // first other line after an entry ends them. The values are those of integer columns
        // ("*"): number, name, "*", value and the bounds that the column has (none for a free one).
        if(wrapped)
        {
            wrapped = false;
            if(table == Table::Columns && fields.size() >= 2 && fields[0] == "*")
                reported.back() = detail::toDouble(fields[1]);
            continue;
        }
        if(fields.size() > 1 && fields[0] == "No." && (fields[1] == "Row" || fields[1] == "Column"))
        {
            table = fields[1] == "Row" ? Table::Rows : Table::Columns;
            continue;
        }
        if(table == Table::None)
            continue;
        const uint64_t entries = table == Table::Rows ? rowEntries : names.size();
        if(fields.size() < 2 || !isNumber(fields[0], entries + 1))
        {
            if(entries > 0)
                table = Table::None;
            continue;
        }
        wrapped = fields.size() == 2;
        if(table == Table::Rows)
        {
            ++rowEntries;
            continue;
        }
        names.push_back(fields[1]);
        reported.push_back(fields.size() >= 4 && fields[2] == "*" ? detail::toDouble(fields[3]) : kNotPrinted);
    }
    if(!lines.opened())
        return solution;

    // A complete report gives its counts, lists that many rows and columns and ends with the line
    // "End of output".
    std::string missing;
    if(!lines.endsWithLineFeed())
        missing = lines.opened() && last.empty() ? "it is empty" : "it does not end in a line feed";
    else if(last != "End of output")
        missing = "its last line is not \"End of output\"";
    else if(!haveRows || !haveColumns)
        missing = "it gives no numbers of rows and columns";
    else if(rowEntries != solution.numberOfRows)
        missing = "it lists " + std::to_string(rowEntries) + " of its " + std::to_string(solution.numberOfRows) +
                  " rows";
    else if(names.size() != solution.numberOfColumns)
        missing = "it lists " + std::to_string(names.size()) + " of its " + std::to_string(solution.numberOfColumns) +
                  " columns";
    if(!missing.empty())
    {
        detail::logIncompleteSolution(kReader, file, missing);
        return Solution();
    }

    const std::string rawFile = besideFile(file, "-raw.txt");
    detail::OutputLines raw(rawFile);
    detail::ColumnValues columns(solution.columnValues);
    if(!raw.opened())
    {
        // A report without its raw solution (copied alone): the six digits of the report.
        for(size_t i = 0; i < names.size(); ++i)
            if(!std::isnan(reported[i]))
                columns.set(names[i], reported[i]);
        return solution;
    }
    std::vector<double> values;
    missing = readRawSolution(raw, solution.numberOfRows, solution.numberOfColumns, solution.objectiveValue, values);
    if(!missing.empty())
    {
        detail::logIncompleteSolution(kReader, rawFile, missing);
        return Solution();
    }
    for(size_t i = 0; i < names.size(); ++i)
        columns.set(names[i], values[i]);
    return solution;
}

} // namespace lp
} // namespace algorithms
} // namespace tessal
