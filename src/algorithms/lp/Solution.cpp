// The solution record's look-up and report.
#include <tessal/algorithms/lp/Solution.hpp>

#include <tessal/Log.hpp>
#include <tessal/algorithms/lp/NumberText.hpp>

namespace tessal {
namespace algorithms {
namespace lp {

namespace {

/// Appends `text` right-aligned in `width` characters (longer texts are not cut).
void appendRightAligned(std::string& out, const std::string& text, size_t width)
{
    // The guard keeps the unsigned subtraction from wrapping: "abc" at width 10 gets 7 blanks, a
    // text of 10 or more characters none.
    if(text.size() < width)
        out.append(width - text.size(), ' ');
    out += text;
}

} // namespace

double Solution::getColumnValue(const std::string& name) const
{
    // `find` leaves the map as it is, where `operator[]` would insert the missing name and could
    // not be called in a const method.
    const auto value = columnValues.find(name);
    if(value != columnValues.end())
        return value->second;
    TESSAL_LOG_TEXT(Info, "tessal::algorithms::lp::Solution::getColumnValue: could not find column value for '" + name +
                              "' -- defaulting to 0.0");
    // A stored 0.0 returns the same value, so only the log line tells a missing name apart.
    return 0.0;
}

std::string Solution::toString(uint64_t indent) const
{
    const std::string I(indent, ' ');
    const auto statusText = LPSolver::StatusTxt.find(status);
    std::string objective;
    detail::appendDefaultNotation(objective, objectiveValue);

    std::string out;
    out += I + "Problem:\n";
    out += I + "Rows:       " + std::to_string(numberOfRows) + '\n';
    out += I + "Columns:    " + std::to_string(numberOfColumns) + '\n';
    out += I + "Non-zeros:  " + std::to_string(numberOfNonZeros) + '\n';
    // A status without an entry in the table leaves the text after the label empty, as `end()`
    // must not be dereferenced.
    out += I + "Status:     " + (statusText == LPSolver::StatusTxt.end() ? std::string() : statusText->second) + '\n';
    out += I + "Objective:  " + objective + '\n';
    out += '\n';
    // The heading is 20 characters wide, matching the two 10-character fields of each row below.
    out += I + "Column      Activity\n";
    for(const auto& column : columnValues)
    {
        std::string value;
        detail::appendDefaultNotation(value, column.second);
        out += I;
        appendRightAligned(out, column.first, 10);
        appendRightAligned(out, value, 10);
        out += '\n';
    }
    return out;
}

} // namespace lp
} // namespace algorithms
} // namespace tessal
