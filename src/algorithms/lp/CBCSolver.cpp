// cbc: its command and the reader of its solution file.
#include <tessal/algorithms/lp/CBCSolver.hpp>

#include <tessal/Log.hpp>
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
    return {utils::Filesystem::validateProgramAvailability("cbc"), getProgramProblemFile(), "solve", "solu",
            absolutePath(getSolutionFile())};
}

Solution CBCSolver::readBasicSolution(const std::string& file)
{
    Solution solution;
    detail::OutputLines lines(file);
    if(!lines.next())
        return solution;
    // A first line without " - objective value" names no outcome: the status stays unknown.
    detail::readCoinStatusLine(lines.line(), solution);

    detail::ColumnValues columns(solution.columnValues);
    std::vector<std::string_view> fields;
    while(lines.next())
    {
        detail::splitFields(lines.line(), fields);
        if(fields.size() < 4)
            continue;
        // "**" marks a column whose value violates its bounds: the fields move one place.
        const bool marked = fields[0] == "**";
        const std::string_view name = fields[marked ? 2 : 1];
        const std::string_view value = fields[marked ? 3 : 2];
        try
        {
            columns.set(name, detail::toDouble(value));
        }
        catch(const boost::bad_lexical_cast&)
        {
            TESSAL_LOG_TEXT(Warning, "Failed to extract column value from '" + file + "' line: '" + std::string(name) +
                                         ": " + std::string(value) + "'");
            throw;
        }
    }
    return solution;
}

} // namespace lp
} // namespace algorithms
} // namespace tessal
