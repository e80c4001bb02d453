// Line and field scanning of solver output files.
#include <tessal/algorithms/lp/OutputLines.hpp>

#include <tessal/Log.hpp>

#include <algorithm>
#include <boost/lexical_cast.hpp>
#include <cctype>
#include <charconv>
#include <filekit/InputFile.hpp>
#include <iterator>
#include <stdexcept>
#include <typeinfo>

namespace tessal {
namespace algorithms {
namespace lp {
namespace detail {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

OutputLines::OutputLines(const std::string& file)
{
    try
    {
        filekit::InputFile input(file);
        // Set before the first read, so a file that opens but fails midway counts as opened and
        // keeps the text read so far.
        mOpened = true;
        mText.reserve(input.size());
        char buffer[1 << 16];
        while(const size_t count = input.read(buffer, sizeof(buffer)))
            mText.append(buffer, count);
    }
    catch(const filekit::InputFileError& e)
    {
        // A FIFO would block the reader and a device such as /dev/zero fill its memory: a file
        // that is no regular one is refused. One that cannot be opened or read reads as a file
        // without lines (a read error ends it where it stands).
        if(e.error() == 0)
            throw std::runtime_error("tessal::algorithms::lp::CommandlineSolver::readBasicSolution: cannot read the "
                                     "solution file '" + file + "': " + e.what());
    }
}

bool OutputLines::next()
{
    // The position can lie one past the size: with "a\nb" it goes 0, 2, 4 while the size is 3.
    // With "a\n" it stops at 2, so a final line feed adds no empty line.
    if(mPosition >= mText.size())
        return false;
    size_t end = mText.find('\n', mPosition);
    if(end == std::string::npos)
        end = mText.size();
    mLine = std::string_view(mText).substr(mPosition, end - mPosition);
    mPosition = end + 1;
    return true;
}

void ColumnValues::set(std::string_view name, double value)
{
    // The first call has no previous insertion, and std::next of the end iterator is undefined.
    // The hint affects only the cost: names out of order still land in the right place.
    const auto hint = mPrevious == mValues.end() ? mValues.end() : std::next(mPrevious);
    mPrevious = mValues.insert_or_assign(hint, std::string(name), value);
}

// Only the log line is written here; giving the solution its unknown status is up to the caller.
void logIncompleteSolution(const std::string& reader, const std::string& file, const std::string& missing)
{
    TESSAL_LOG_TEXT(Warning, reader + ": the solution file '" + file + "' is incomplete: " + missing +
                                 " -- it reads as STATUS_UNKNOWN, without values");
}

std::string_view trimmed(std::string_view text)
{
    size_t begin = 0;
    while(begin < text.size() && isBlank(text[begin]))
        ++begin;
    size_t end = text.size();
    // For a text of blanks alone, begin has already reached the end, and this test keeps end from
    // passing below it.
    while(end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// The fields are views into the characters of the given text, so they are valid only as long as
// those are.
void splitFields(std::string_view text, std::vector<std::string_view>& fields, size_t maxFields)
{
    fields.clear();
    const std::string_view line = trimmed(text);
    size_t position = 0;
    // The body runs before any test, which is what gives an empty text its one empty field. As the
    // line is trimmed, a field follows each run of blanks inside it, so "x1  3" gives "x1" and
    // "3".
    do
    {
        size_t end = position;
        while(end < line.size() && !isBlank(line[end]))
            ++end;
        fields.push_back(line.substr(position, end - position));
        position = end;
        while(position < line.size() && isBlank(line[position]))
            ++position;
    } while(position < line.size() && fields.size() < maxFields);
}

bool startsWith(std::string_view text, std::string_view start)
{
    // substr shortens its count to what is there, so a text shorter than the start compares
    // unequal.
    return text.substr(0, start.size()) == start;
}

double toDouble(std::string_view field)
{
    // from_chars reads what lexical_cast reads (decimal and exponent notation, "inf", "infinity"
    // and "nan" in any case, a "-"), except a leading "+", without building a stream per number.
    std::string_view digits = field;
    // The second character is checked because "+-3" without its plus would read as -3. A lone "+"
    // stays and is refused by from_chars.
    if(digits.size() > 1 && digits[0] == '+' && digits[1] != '-' && digits[1] != '+')
        digits.remove_prefix(1);
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars succeeds on a leading number: "3.5x" gives 3.5 and stops at the x, so the end
    // pointer must be compared too.
    if(read.ec != std::errc() || read.ptr != digits.data() + digits.size())
        throw boost::bad_lexical_cast(typeid(std::string), typeid(double));
    return value;
}

double toDoubleLogged(std::string_view field, const std::function<std::string()>& failure)
{
    try
    {
        return toDouble(field);
    }
    catch(const boost::bad_lexical_cast&)
    {
        TESSAL_LOG_TEXT(Warning, failure());
        throw;
    }
}

double toObjectiveValue(std::string_view field)
{
    return toDoubleLogged(field,
                          [field] { return "Failed to extract objective value from '" + std::string(field) + "'"; });
}

uint64_t toCount(std::string_view field)
{
    return boost::lexical_cast<uint64_t>(field.data(), field.size());
}

bool readCoinStatusLine(std::string_view line, Solution& solution)
{
    static constexpr std::string_view kMarker = " - objective value";
    const size_t marker = line.rfind(kMarker);
    if(marker == std::string_view::npos)
        return false;
    std::string words(trimmed(line.substr(0, marker)));
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(words.begin(), words.end(), words.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string_view number = trimmed(line.substr(marker + kMarker.size()));
    // Converted before anything is assigned, so a number that throws leaves the solution as it
    // was.
    solution.objectiveValue = toObjectiveValue(number);
    // The words must match whole: "stopped on iterations" falls through to unknown, yet its
    // objective value is kept.
    if(words == "optimal")
        solution.status = LPSolver::STATUS_OPTIMAL;
    else if(words == "infeasible" || words == "integer infeasible")
        solution.status = LPSolver::STATUS_INFEASIBLE;
    else
        solution.status = LPSolver::STATUS_UNKNOWN;
    return true;
}

} // namespace detail
} // namespace lp
} // namespace algorithms
} // namespace tessal
