// Line and field scanning shared by the solvers' output readers.
#ifndef TESSAL_ALGORITHMS_LP_OUTPUT_LINES_HPP
#define TESSAL_ALGORITHMS_LP_OUTPUT_LINES_HPP

#include <tessal/algorithms/lp/Solution.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tessal {
namespace algorithms {
namespace lp {
namespace detail {

/// The lines of a solver's output file, one at a time. A line ends at a line feed; a carriage
/// return stays part of it. A file that cannot be opened reads as a file without lines. The file
/// is read whole when the object is made.
class OutputLines
{
public:
    /// \throws std::runtime_error "tessal::algorithms::lp::CommandlineSolver::readBasicSolution:
    ///         cannot read the solution file '<file>': not a regular file but a FIFO" (a
    ///         directory, a device, ...) for a file that is no regular one
    explicit OutputLines(const std::string& file);

    /// Moves to the next line (`line()`); false at the end of the file.
    bool next();
    /// The current line, valid until the object goes.
    std::string_view line() const { return mLine; }

    /// Whether the file could be opened (a missing file reads as one without lines).
    bool opened() const { return mOpened; }
    /// Whether the file ends in a line feed, as every complete solution file of the programs does.
    bool endsWithLineFeed() const { return !mText.empty() && mText.back() == '\n'; }

private:
    bool mOpened = false;
    std::string mText;
    size_t mPosition = 0;
    std::string_view mLine;
};

/// Stores the values of a solution's columns in the order a solver lists them. Each insertion is
/// hinted just after the previous one: solvers list columns in their order, and in byte order "x11"
/// follows "x10" as well, so most insertions take constant time. A name given again gets the later
/// value.
class ColumnValues
{
public:
    explicit ColumnValues(std::map<std::string, double>& values) : mValues(values), mPrevious(values.end()) {}

    void set(std::string_view name, double value);

private:
    std::map<std::string, double>& mValues;
    std::map<std::string, double>::iterator mPrevious;
};

/// Logs with priority 3 that the solution file `file` read by `reader` (the reader's qualified
/// name) is incomplete, and what is missing.
void logIncompleteSolution(const std::string& reader, const std::string& file, const std::string& missing);

/// `text` without blanks and tabs at either end.
std::string_view trimmed(std::string_view text);

/// The trimmed text split at runs of blanks and tabs; an empty text gives one empty field. At most
/// `maxFields` fields are taken (a line of `maxFields` fields may have more).
void splitFields(std::string_view text, std::vector<std::string_view>& fields, size_t maxFields = SIZE_MAX);

bool startsWith(std::string_view text, std::string_view start);

/// The whole field as a 64-bit floating-point number (decimal or exponent notation, "inf" and
/// "nan" in any case, an optional sign).
/// \throws boost::bad_lexical_cast when anything of the field is left over or the number is out
///         of the range of a double
double toDouble(std::string_view field);

/// `toDouble(field)` for a number that a reader takes from a solution file: when the field does
/// not convert, the text that `failure` gives (asked for only then) is logged with priority 3
/// before the boost::bad_lexical_cast passes on.
double toDoubleLogged(std::string_view field, const std::function<std::string()>& failure);

/// `toDouble(field)` for an objective value: when it does not convert, the priority-3 log line
/// "Failed to extract objective value from '<field>'" comes before the boost::bad_lexical_cast.
double toObjectiveValue(std::string_view field);

/// The whole field as an unsigned 64-bit number.
/// \throws boost::bad_lexical_cast when it is none
uint64_t toCount(std::string_view field);

/// Reads the first line of a cbc or clp solution file, "<status words> - objective value
/// <number>" ("Optimal - objective value 4", "Stopped on iterations (no integer solution -
/// continuous used) - objective value -884.1"): the words before the last " - objective value"
/// give the status (in any case: "optimal" optimal, "infeasible" and "integer infeasible"
/// infeasible, anything else unknown) and the number after it the objective value. Returns false,
/// changing nothing, for a line without " - objective value".
/// \throws boost::bad_lexical_cast when the number does not convert, after the priority-3 log line
///         "Failed to extract objective value from '<number>'"
bool readCoinStatusLine(std::string_view line, Solution& solution);

} // namespace detail
} // namespace lp
} // namespace algorithms
} // namespace tessal

#endif
