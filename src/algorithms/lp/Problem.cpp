// The problem model and its CPLEX LP writer.
#include <tessal/algorithms/lp/Problem.hpp>

#include <tessal/Log.hpp>
#include <tessal/algorithms/lp/NumberText.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string_view>
#include <unistd.h>
#include <unordered_map>

namespace tessal {
namespace algorithms {
namespace lp {

namespace {

/// Terms per line of a term list: a line is ended before every twelfth term.
constexpr unsigned kTermsPerLine = 12;

/// The bounds beyond which the writer writes infinity.
constexpr double kLowestFinite = -2147483648.0;
constexpr double kHighestFinite = 2147483647.0;

const char* const kToString = "tessal::algorithms::lp::Problem::toString: ";

/// The keywords of the CPLEX LP format (in lower case), and the first words of "subject to" and
/// "such that": cbc reads a name "bounds", "end", "inf", "st" or "subject" as the keyword and
/// renames every column. None is longer than 8 characters, and each begins with one of the
/// letters b, m, s, g, i, e and f.
const char* const kKeywords[] = {"minimize", "maximize", "minimise", "maximise", "minimum", "maximum", "min",
                                 "max", "subject", "such", "st", "s.t.", "st.", "bound", "bounds", "general",
                                 "generals", "gen", "integer", "integers", "binary", "binaries", "bin", "semi",
                                 "semis", "sos", "end", "free", "inf", "infinity"};

std::string byteText(unsigned char c)
{
    static const char kDigits[] = "0123456789abcdef";
    return std::string("0x") + kDigits[c >> 4] + kDigits[c & 15];
}

/// `name` for a message: control characters as "\x" and two hexadecimal digits, so that the
/// text stays one line and whole.
std::string shown(const std::string& name)
{
    std::string text;
    for(const char character : name)
    {
        const auto c = static_cast<unsigned char>(character);
        if(c < 0x20 || c == 0x7f)
            text += "\\x" + byteText(c).substr(2);
        else
            text += character;
    }
    return text;
}

/// An ASCII letter or digit, or one of the other characters of the format's names that every
/// installed solver reads as part of a name.
bool isNameCharacter(unsigned char c)
{
    static constexpr std::string_view kSymbols = "!\"#$%&(),.;?@_`'{}~";
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           kSymbols.find(static_cast<char>(c)) != std::string_view::npos;
}

/// Why `name` cannot name a column or row in the text; empty when it can.
std::string nameFault(const std::string& name)
{
    if(name.empty())
        return "it is empty";
    if(name.size() > Problem::kMaxNameLength)
        return "it is longer than " + std::to_string(Problem::kMaxNameLength) + " characters";
    for(const char character : name)
    {
        const auto c = static_cast<unsigned char>(character);
        if(!isNameCharacter(c))
            return c >= 0x20 && c < 0x7f ? "it holds the character '" + std::string(1, character) + "'"
                                         : "it holds the byte " + byteText(c);
    }
    if((name[0] >= '0' && name[0] <= '9') || name[0] == '.')
        return "it begins with '" + name.substr(0, 1) + "'";
    // Most names (x1, y1, ...) begin with no keyword's letter and are done here.
    auto lowerCase = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if(name.size() > 8 || std::string_view("bmsgief").find(lowerCase(name[0])) == std::string_view::npos)
        return std::string();
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), lowerCase);
    for(const char* keyword : kKeywords)
        if(lower == keyword)
            return "it is the keyword '" + lower + "'";
    return std::string();
}

/// As `nameFault`, and the names of the writer's auxiliary variables "~r_<number>" are no
/// column's: the column would be one variable with a range's.
std::string columnNameFault(const std::string& name)
{
    std::string fault = nameFault(name);
    if(fault.empty() && name.size() > 3 && name.compare(0, 3, "~r_") == 0 &&
       name.find_first_not_of("0123456789", 3) == std::string::npos)
        fault = "it is a name of the auxiliary variables of ranges";
    return fault;
}

/// The error for a column or row name (`kind`) that the text cannot carry; `operation` begins
/// the message.
std::invalid_argument refusedName(const std::string& operation, const char* kind, const std::string& name,
                                  const std::string& fault)
{
    return std::invalid_argument(operation + kind + " name '" + shown(name) + "' cannot be written as CPLEX LP: " + fault);
}

/// Why `name` cannot stand in the header comment; empty when it can.
std::string problemNameFault(const std::string& name)
{
    if(name.find_first_of("\n\r") != std::string::npos)
        return "it holds a line end";
    for(const char character : name)
    {
        const auto c = static_cast<unsigned char>(character);
        // glpsol refuses a file with a control character anywhere, even in a comment.
        if((c < 0x20 && c != '\t') || c == 0x7f)
            return "it holds the control character " + byteText(c);
    }
    if(name.find("*\\") != std::string::npos)
        return "it holds the comment's end mark '*\\'";
    return std::string();
}

std::string numberText(double value)
{
    std::string text;
    detail::appendExactNumber(text, value);
    return text;
}

/// The error for a number that the solvers would misread; `what` names it.
std::invalid_argument refusedNumber(const std::string& what, double value)
{
    return std::invalid_argument(kToString + what + " is " + numberText(value) +
                                 (std::isnan(value) ? ": not a number"
                                                    : ": the solvers read no number of " +
                                                          numberText(Problem::kCoefficientLimit) +
                                                          " or more in magnitude"));
}

/// Refuses a coefficient that is NaN, infinite or at least the limit in magnitude; `what` gives
/// its description when it is refused.
template <typename What>
void checkCoefficient(double value, const What& what)
{
    if(!(std::fabs(value) < Problem::kCoefficientLimit))
        throw refusedNumber(what(), value);
}

/// Refuses a NaN lower bound, and one written as a number (not as "- inf") that is at least the
/// limit; `kind` and `name` name the column or row.
void checkLower(double value, const char* kind, const std::string& name)
{
    if(std::isnan(value) || value >= Problem::kCoefficientLimit)
        throw refusedNumber(std::string("the lower bound of ") + kind + " '" + name + "'", value);
}

/// Refuses a NaN upper bound, and one written as a number (not as "+ inf") that is at most minus
/// the limit.
void checkUpper(double value, const char* kind, const std::string& name)
{
    if(std::isnan(value) || value <= -Problem::kCoefficientLimit)
        throw refusedNumber(std::string("the upper bound of ") + kind + " '" + name + "'", value);
}

/// Appends one term: sign, the magnitude unless the coefficient is exactly 1.0, the name.
void appendTerm(std::string& out, double value, const std::string& name)
{
    out += value > 0.0 ? " +" : " -";
    if(value != 1.0)
    {
        out += ' ';
        detail::appendMagnitude(out, std::fabs(value));
    }
    out += ' ';
    out += name;
}

/// One term of a term list: the column's name and its coefficient.
struct Term
{
    const std::string* name;
    double value;
};

/// The entries as terms, those that name one column added into the first of them: the solvers
/// refuse a column twice in one objective or row (a flow on a loop edge leaves and enters its
/// vertex).
template <typename Entries>
std::vector<Term> mergedTerms(const Entries& entries)
{
    std::vector<Term> terms;
    terms.reserve(entries.size());
    if(entries.size() <= 8)
    {
        for(const auto& entry : entries)
        {
            auto same = std::find_if(terms.begin(), terms.end(), [&](const Term& t) { return *t.name == entry.name; });
            if(same == terms.end())
                terms.push_back({&entry.name, entry.value});
            else
                same->value += entry.value;
        }
        return terms;
    }
    std::unordered_map<std::string_view, size_t> positions;
    positions.reserve(entries.size());
    for(const auto& entry : entries)
    {
        const auto inserted = positions.emplace(entry.name, terms.size());
        if(inserted.second)
            terms.push_back({&entry.name, entry.value});
        else
            terms[inserted.first->second].value += entry.value;
    }
    return terms;
}

/// Appends the terms of the entries whose value is not 0.0, ending the line (and indenting the
/// next) before every twelfth. Without any such term it appends a zero term of `placeholder`
/// when there is one: the solvers refuse an objective or a row without terms. `row` names the
/// row, or is null for the objective.
/// \throws std::invalid_argument for a sum of one column's entries that the solvers would misread
template <typename Entries>
void appendTerms(std::string& out, const std::string& indent, const Entries& entries, const std::string* placeholder,
                 const std::string* row)
{
    unsigned count = 0;
    for(const Term& term : mergedTerms(entries))
    {
        if(term.value == 0.0)
            continue;
        checkCoefficient(term.value, [&] {
            return row ? "the coefficient of column '" + *term.name + "' in row '" + *row + "'"
                       : "the objective coefficient of column '" + *term.name + "'";
        });
        if(++count % kTermsPerLine == 0)
        {
            out += '\n';
            out += indent;
        }
        appendTerm(out, term.value, *term.name);
    }
    if(count == 0 && placeholder)
    {
        out += " + 0 ";
        out += *placeholder;
    }
}

/// The one rule of which rows are ranges, written through an auxiliary variable "~r_<k>" that
/// carries the row's bounds.
bool isRange(const Row& row)
{
    return row.bounds.type == UNSET_BOUNDS || row.bounds.type == DOUBLE_BOUNDED;
}

/// A one-sided row whose one bound is infinite constrains nothing; the solvers cannot read it
/// (glpsol finds no right-hand side, cbc and clp take "inf" for a column).
bool constrainsNothing(const Row& row)
{
    return (row.bounds.type == LOWER_BOUNDED && row.bounds.lower < kLowestFinite) ||
           (row.bounds.type == UPPER_BOUNDED && row.bounds.upper > kHighestFinite);
}

/// Closes a file descriptor when it goes out of scope.
struct Descriptor
{
    int fd;
    ~Descriptor()
    {
        if(fd >= 0)
            ::close(fd);
    }
};

/// Creates a file of a new name `LPSolver::getTempFilename(suffix)` that did not exist before
/// (exclusive creation, mode 0600); returns its descriptor and sets `path`.
int createExclusively(const std::string& suffix, std::string& path)
{
    // A name that exists already is a collision of random names: take another.
    for(int attempt = 0; attempt < 100; ++attempt)
    {
        path = LPSolver::getTempFilename(suffix);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if(fd >= 0)
            return fd;
        if(errno != EEXIST)
            break;
    }
    const int error = errno;
    throw std::runtime_error("tessal::algorithms::lp::Problem::saveProblemToTempfile: cannot create '" + path +
                             "': " + std::strerror(error));
}

} // namespace

Problem::Problem(const std::string& name, OptimizationDirection direction) : mName(name), mDirection(direction)
{
    const std::string fault = problemNameFault(name);
    if(!fault.empty())
        throw std::invalid_argument("tessal::algorithms::lp::Problem::Problem: problem name '" + shown(name) +
                                    "' cannot go into the header comment: " + fault);
}

void Problem::addColumn(const Column& column, bool checkForDuplicate)
{
    const std::string fault = columnNameFault(column.name);
    if(!fault.empty())
        throw refusedName("tessal::algorithms::Problem::addColumn: ", "column", column.name, fault);
    if(checkForDuplicate)
        for(const Column& existing : mColumns)
            if(existing.name == column.name)
                throw std::invalid_argument("tessal::algorithms::Problem::addColumn:  column '" + column.name +
                                            "' has already been added");
    mColumns.push_back(column);
}

void Problem::addRow(const Row& row)
{
    TESSAL_LOG(Debug, "Adding row: %s to existing: %zu", row.name.c_str(), mRows.size());
    const std::string fault = nameFault(row.name);
    if(!fault.empty())
        throw refusedName("tessal::algorithms::Problem::addRow: ", "row", row.name, fault);
    if(mRowNamesStale)
    {
        mRowNames.clear();
        for(size_t i = 0; i < mRows.size(); ++i)
            mRowNames.emplace(mRows[i].name, i);
        mRowNamesStale = false;
    }
    if(mRowNames.count(row.name) != 0)
        throw std::invalid_argument("tessal::algorithms::Problem::addRow:  row '" + row.name +
                                    "' has already been added");
    mRows.push_back(row);
    try
    {
        mRowNames.emplace(row.name, mRows.size() - 1);
    }
    catch(...)
    {
        mRows.pop_back();
        throw;
    }
}

Row& Problem::rowByName(const std::string& name)
{
    Row& row = findRow(name);
    mRowNamesStale = true; // the caller may rename it
    return row;
}

Row& Problem::findRow(const std::string& name)
{
    for(Row& row : mRows)
        if(row.name == name)
            return row;
    throw std::invalid_argument("tessal::algorithms::Problem: no row'" + name + "'");
}

void Problem::setRowBounds(const std::string& name, double lower, double upper)
{
    findRow(name).bounds = Bounds(lower, upper, DOUBLE_BOUNDED);
}

Row& Problem::rowByIdx(uint64_t index, uint64_t offset)
{
    Row& row = mRows.at(index + offset);
    mRowNamesStale = true; // the caller may rename it
    return row;
}

Column& Problem::columnByIdx(uint64_t index, uint64_t offset)
{
    return mColumns.at(index + offset);
}

void Problem::checkWritable() const
{
    for(const Column& column : mColumns)
    {
        const std::string fault = columnNameFault(column.name);
        if(!fault.empty())
            throw refusedName(kToString, "column", column.name, fault);
        checkLower(column.bounds.lower, "column", column.name);
        checkUpper(column.bounds.upper, "column", column.name);
        checkCoefficient(column.value, [&] { return "the objective coefficient of column '" + column.name + "'"; });
    }
    for(const Row& row : mRows)
    {
        const std::string fault = nameFault(row.name);
        if(!fault.empty())
            throw refusedName(kToString, "row", row.name, fault);
        switch(row.bounds.type)
        {
        case UNSET_BOUNDS:
        case DOUBLE_BOUNDED:
            checkLower(row.bounds.lower, "row", row.name);
            checkUpper(row.bounds.upper, "row", row.name);
            break;
        case LOWER_BOUNDED:
            checkLower(row.bounds.lower, "row", row.name);
            break;
        case UPPER_BOUNDED:
            checkUpper(row.bounds.upper, "row", row.name);
            break;
        case FIXED_BOUND:
            if(std::isnan(row.bounds.lower))
                checkLower(row.bounds.lower, "row", row.name);
            break;
        default:
            throw std::invalid_argument(kToString + std::string("row '") + row.name + "' has the bound type " +
                                        std::to_string(static_cast<int32_t>(row.bounds.type)) +
                                        ", which is none of UNSET_BOUNDS, LOWER_BOUNDED, UPPER_BOUNDED, "
                                        "DOUBLE_BOUNDED and FIXED_BOUND");
        }
        if(constrainsNothing(row))
            continue; // not written
        for(const MatrixEntry& entry : row.entries)
        {
            const std::string entryFault = columnNameFault(entry.name);
            if(!entryFault.empty())
                throw std::invalid_argument(kToString + std::string("the name '") + shown(entry.name) +
                                            "' of an entry of row '" + row.name +
                                            "' cannot be written as CPLEX LP: " + entryFault);
            checkCoefficient(entry.value,
                             [&] { return "the coefficient of column '" + entry.name + "' in row '" + row.name + "'"; });
        }
    }
}

std::string Problem::toString(uint64_t indent) const
{
    checkWritable();
    const std::string I(indent, ' ');
    const std::string* firstColumn = mColumns.empty() ? nullptr : &mColumns.front().name;
    std::string out;
    out.reserve(64 + 48 * mColumns.size() + 16 * mRows.size());

    out += "\\* Problem: " + mName + " *\\\n";
    out += I + "Minimize\n";
    out += I + " obj:";
    appendTerms(out, I, mColumns, firstColumn, nullptr);
    out += "\n\n";

    out += I + "Subject To\n";
    bool anyRow = false;
    unsigned ranges = 0;
    for(const Row& row : mRows)
    {
        if(constrainsNothing(row))
        {
            TESSAL_LOG_TEXT(Debug, "tessal::algorithms::lp::Problem::toString: row '" + row.name +
                                       "' has only an infinite bound and is left out");
            continue;
        }
        out += I + " " + row.name + ":";
        appendTerms(out, I, row.entries, firstColumn, &row.name);
        // The same rule as for the Bounds section, so that the k-th range gets the k-th bounds.
        if(isRange(row))
            out += " - ~r_" + std::to_string(++ranges) + " = 0";
        else if(row.bounds.type == LOWER_BOUNDED)
            out += " >= " + Bounds::minBound(row.bounds.lower);
        else if(row.bounds.type == UPPER_BOUNDED)
            out += " <= " + Bounds::maxBound(row.bounds.upper);
        else // FIXED_BOUND: `checkWritable` refused every other type
        {
            if(!(row.bounds.lower > kLowestFinite && row.bounds.lower < kHighestFinite))
                throw std::invalid_argument("tessal::algorithms::lp::Problem::toString: exact row bound for '" +
                                            row.name + " was+/- infinity");
            out += " = ";
            detail::appendExactNumber(out, row.bounds.lower);
        }
        out += '\n';
        anyRow = true;
    }
    if(!anyRow && firstColumn)
    {
        TESSAL_LOG_TEXT(Debug, "tessal::algorithms::lp::Problem::toString: no row to write -- writing the row "
                               "'~no_constraints'");
        out += I + " ~no_constraints: + 0 " + *firstColumn + " >= 0\n";
    }

    out += '\n' + I + "Bounds\n";
    unsigned range = 0;
    for(const Row& row : mRows)
        if(isRange(row) && !constrainsNothing(row))
            out += I + " " + row.bounds.toLowerUpperString("~r_" + std::to_string(++range)) + '\n';
    for(const Column& column : mColumns)
        out += I + " " + column.bounds.toLowerUpperString(column.name) + '\n';

    out += '\n' + I + "Generals\n";
    for(const Column& column : mColumns)
        out += I + " " + column.name + '\n';

    out += "\nEnd\n";
    return out;
}

std::string Problem::saveProblemToTempfile(LPSolver::ProblemFormat) const
{
    if(mColumns.empty())
        throw std::invalid_argument("tessal::algorithms::lp::Problem::saveProblemToTempfile: problem '" + mName +
                                    "' has no column -- no solver takes a file without variables");
    const std::string text = toString(0);

    std::string path;
    Descriptor file{createExclusively(".lp", path)};
    const char* data = text.data();
    size_t left = text.size();
    int error = 0;
    while(left > 0 && error == 0)
    {
        const ssize_t written = ::write(file.fd, data, left);
        if(written < 0 && errno == EINTR)
            continue;
        if(written <= 0)
            error = written < 0 ? errno : EIO;
        else
        {
            data += written;
            left -= static_cast<size_t>(written);
        }
    }
    const int fd = file.fd;
    file.fd = -1;
    if(::close(fd) != 0 && error == 0)
        error = errno;
    if(error != 0)
    {
        ::unlink(path.c_str());
        throw std::runtime_error("tessal::algorithms::lp::Problem::saveProblemToTempfile: cannot write '" + path +
                                 "': " + std::strerror(error));
    }
    return path;
}

namespace {

bool isWhole(double value)
{
    return std::isfinite(value) && std::trunc(value) == value;
}

/// Why `activity` does not meet the bounds of `row` within `tolerance`; empty when it does.
std::string rowFault(const Row& row, double activity, double tolerance)
{
    const Bounds& bounds = row.bounds;
    const std::string what = "row '" + row.name + "' has the activity " + numberText(activity) + ", ";
    switch(bounds.type)
    {
    case LOWER_BOUNDED:
        if(!(activity >= bounds.lower - tolerance))
            return what + "below its lower bound " + numberText(bounds.lower);
        return std::string();
    case UPPER_BOUNDED:
        if(!(activity <= bounds.upper + tolerance))
            return what + "above its upper bound " + numberText(bounds.upper);
        return std::string();
    case FIXED_BOUND:
        if(!(std::fabs(activity - bounds.lower) <= tolerance))
            return what + "not its value " + numberText(bounds.lower);
        return std::string();
    default: // the ranges
        if(!(activity >= bounds.lower - tolerance && activity <= bounds.upper + tolerance))
            return what + "outside its bounds " + numberText(bounds.lower) + " .. " + numberText(bounds.upper);
        return std::string();
    }
}

} // namespace

std::string Problem::answerFault(const std::map<std::string, double>& values, double objective) const
{
    // The whole value of each column, by name.
    std::unordered_map<std::string_view, double> whole;
    whole.reserve(mColumns.size());
    double objectiveOfValues = 0.0;
    double objectiveMagnitude = 0.0;
    for(const Column& column : mColumns)
    {
        const auto listed = values.find(column.name);
        if(listed == values.end())
            return "column '" + column.name + "' has no value in the answer";
        const double value = listed->second;
        const double k = std::round(value);
        if(!std::isfinite(value) || !(std::fabs(value - k) <= kIntegralityTolerance))
            return "column '" + column.name + "' has the value " + numberText(value) + ", which is not a whole number";
        if(!(k >= column.bounds.lower - kIntegralityTolerance && k <= column.bounds.upper + kIntegralityTolerance))
            return "column '" + column.name + "' has the value " + numberText(value) + ", outside its bounds " +
                   numberText(column.bounds.lower) + " .. " + numberText(column.bounds.upper);
        whole[column.name] = k;
        objectiveOfValues += column.value * k;
        objectiveMagnitude += std::fabs(column.value * k);
    }
    for(const Row& row : mRows)
    {
        double activity = 0.0;
        double magnitude = 0.0;
        bool wholeTerms = true;
        for(const MatrixEntry& entry : row.entries)
        {
            double value;
            const auto column = whole.find(entry.name);
            if(column != whole.end())
                value = column->second;
            else
            {
                const auto listed = values.find(entry.name);
                if(listed == values.end() || !std::isfinite(listed->second))
                    return "row '" + row.name + "' names the column '" + entry.name +
                           "', which has no value in the answer";
                value = listed->second;
                wholeTerms = wholeTerms && isWhole(value);
            }
            wholeTerms = wholeTerms && isWhole(entry.value);
            activity += entry.value * value;
            magnitude += std::fabs(entry.value * value);
        }
        const double tolerance =
            wholeTerms ? kIntegralityTolerance : kRelativeTolerance * std::max(1.0, magnitude);
        std::string fault = rowFault(row, activity, tolerance);
        if(!fault.empty())
            return fault;
    }
    if(!(std::fabs(objective - objectiveOfValues) <= kRelativeTolerance * std::max(1.0, objectiveMagnitude)))
        return "the reported objective " + numberText(objective) + " is not the objective " +
               numberText(objectiveOfValues) + " of the values";
    return std::string();
}

} // namespace lp
} // namespace algorithms
} // namespace tessal
