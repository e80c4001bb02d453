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
/// when there is one: the solvers refuse an objective or a row without terms.
template <typename Entries>
void appendTerms(std::string& out, const std::string& indent, const Entries& entries, const std::string* placeholder)
{
    unsigned count = 0;
    for(const Term& term : mergedTerms(entries))
    {
        if(term.value == 0.0)
            continue;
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
}

void Problem::addColumn(const Column& column, bool checkForDuplicate)
{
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

std::string Problem::toString(uint64_t indent) const
{
    const std::string I(indent, ' ');
    const std::string* firstColumn = mColumns.empty() ? nullptr : &mColumns.front().name;
    std::string out;
    out.reserve(64 + 48 * mColumns.size() + 16 * mRows.size());

    out += "\\* Problem: " + mName + " *\\\n";
    out += I + "Minimize\n";
    out += I + " obj:";
    appendTerms(out, I, mColumns, firstColumn);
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
        appendTerms(out, I, row.entries, firstColumn);
        switch(row.bounds.type)
        {
        case LOWER_BOUNDED:
            out += " >= " + Bounds::minBound(row.bounds.lower);
            break;
        case UPPER_BOUNDED:
            out += " <= " + Bounds::maxBound(row.bounds.upper);
            break;
        case FIXED_BOUND:
            if(!(row.bounds.lower > kLowestFinite && row.bounds.lower < kHighestFinite))
                throw std::invalid_argument("tessal::algorithms::lp::Problem::toString: exact row bound for '" +
                                            row.name + " was+/- infinity");
            out += " = ";
            detail::appendExactNumber(out, row.bounds.lower);
            break;
        default: // UNSET_BOUNDS, DOUBLE_BOUNDED and any other value: a range
            out += " - ~r_" + std::to_string(++ranges) + " = 0";
            break;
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

} // namespace lp
} // namespace algorithms
} // namespace tessal
