// Scanning CPLEX LP and MPS problem texts for the names of their columns.
#include <tessal/algorithms/lp/ProblemColumns.hpp>

#include <filekit/InputFile.hpp>

#include <algorithm>
#include <cstdint>

namespace tessal {
namespace algorithms {
namespace lp {
namespace detail {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// Characters that end a name of the CPLEX LP text: the operators, the label's colon and the
/// parts of quadratic terms.
bool endsName(char c)
{
    switch(c)
    {
    case '+':
    case '-':
    case '<':
    case '>':
    case '=':
    case ':':
    case '[':
    case ']':
    case '^':
    case '*':
    case '/':
    case '\\':
        return true;
    default:
        return isSpace(c) || c == '\n';
    }
}

char lowerCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    for(char& c : lower)
        c = lowerCase(c);
    return lower;
}

/// Whether `text` is `word` (in lower case) in any letter case.
bool equalsInAnyCase(std::string_view text, std::string_view word)
{
    if(text.size() != word.size())
        return false;
    for(size_t i = 0; i < text.size(); ++i)
        if(lowerCase(text[i]) != word[i])
            return false;
    return true;
}

/// The distinct names met in a scan: an open-addressing table of views with their hashes. A
/// problem text names each column some six times (objective, rows, bounds, integer section), so
/// most look-ups find a name already there; a node-based set took two thirds of a scan.
class NameTable
{
public:
    explicit NameTable(size_t expected)
    {
        size_t capacity = 16;
        while(capacity < 2 * expected)
            capacity *= 2;
        mSlots.resize(capacity);
    }

    void insert(std::string_view name)
    {
        const uint64_t hash = hashOf(name);
        size_t slot = static_cast<size_t>(hash) & (mSlots.size() - 1);
        while(mSlots[slot].used)
        {
            if(mSlots[slot].hash == hash && mSlots[slot].name == name)
                return;
            slot = (slot + 1) & (mSlots.size() - 1);
        }
        mSlots[slot] = Slot{hash, name, true};
        if(++mSize * 2 > mSlots.size())
            grow();
    }

    /// The names, each once, in byte order.
    ColumnNames sorted() const
    {
        std::vector<std::string_view> names;
        names.reserve(mSize);
        for(const Slot& slot : mSlots)
            if(slot.used)
                names.push_back(slot.name);
        std::sort(names.begin(), names.end());
        return ColumnNames(names.begin(), names.end());
    }

private:
    struct Slot
    {
        uint64_t hash = 0;
        std::string_view name;
        bool used = false;
    };

    /// FNV-1a; names are short.
    static uint64_t hashOf(std::string_view name)
    {
        uint64_t hash = 14695981039346656037ull;
        for(const char c : name)
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return hash;
    }

    void grow()
    {
        std::vector<Slot> old(mSlots.size() * 2);
        old.swap(mSlots);
        for(const Slot& slot : old)
            if(slot.used)
            {
                size_t position = static_cast<size_t>(slot.hash) & (mSlots.size() - 1);
                while(mSlots[position].used)
                    position = (position + 1) & (mSlots.size() - 1);
                mSlots[position] = slot;
            }
    }

    std::vector<Slot> mSlots;
    size_t mSize = 0;
};

/// The text with its comments blanked out ("\" to the end of the line, "\*" to "*\"), line ends
/// kept.
std::string withoutComments(std::string_view text)
{
    std::string out(text);
    size_t position = 0;
    while((position = out.find('\\', position)) != std::string::npos)
    {
        size_t end;
        if(position + 1 < out.size() && out[position + 1] == '*')
        {
            end = out.find("*\\", position + 2);
            end = end == std::string::npos ? out.size() : end + 2;
        }
        else
        {
            end = out.find('\n', position);
            if(end == std::string::npos)
                end = out.size();
        }
        for(size_t i = position; i < end; ++i)
            if(out[i] != '\n')
                out[i] = ' ';
        position = end;
    }
    return out;
}

enum class Section
{
    None,
    Expressions, ///< the objective and the constraints: names with a colon are labels
    Bounds,
    Names, ///< the integer, binary and semi-continuous sections
    Sos,
    End
};

/// The section that a line's first words open, and how many characters of the line they take;
/// `Section::None` with 0 when they open none.
Section sectionOf(std::string_view line, size_t& taken)
{
    auto word = [&line](size_t from, size_t& end) {
        while(from < line.size() && isSpace(line[from]))
            ++from;
        end = from;
        while(end < line.size() && !isSpace(line[end]))
            ++end;
        return lowerCase(line.substr(from, end - from));
    };
    // Every keyword begins with one of these letters; most lines begin otherwise (" y1:", " 0").
    size_t start = 0;
    while(start < line.size() && isSpace(line[start]))
        ++start;
    if(start == line.size() || std::string_view("mMsSbBgGiIeE").find(line[start]) == std::string_view::npos)
    {
        taken = 0;
        return Section::None;
    }
    size_t end = 0;
    const std::string first = word(start, end);
    taken = end;
    if(first == "minimize" || first == "maximize" || first == "minimise" || first == "maximise" ||
       first == "minimum" || first == "maximum" || first == "min" || first == "max" || first == "st" ||
       first == "s.t." || first == "st.")
        return Section::Expressions;
    if(first == "subject" || first == "such")
    {
        size_t second = 0;
        const std::string next = word(end, second);
        if(next == (first == "subject" ? "to" : "that"))
            taken = second;
        return Section::Expressions;
    }
    if(first == "bounds" || first == "bound")
        return Section::Bounds;
    if(first == "generals" || first == "general" || first == "gen" || first == "integers" || first == "integer" ||
       first == "binaries" || first == "binary" || first == "bin" || first == "semi-continuous" ||
       first == "semis" || first == "semi")
        return Section::Names;
    if(first == "sos")
        return Section::Sos;
    if(first == "end")
        return Section::End;
    taken = 0;
    return Section::None;
}

/// One token of a line: a name, a number, a colon or another operator.
struct Token
{
    enum Kind
    {
        Name,
        Number,
        Colon,
        Operator,
        None
    } kind = None;
    std::string_view text;
};

class Tokens
{
public:
    explicit Tokens(std::string_view line) : mLine(line) {}

    Token next()
    {
        while(mPosition < mLine.size() && isSpace(mLine[mPosition]))
            ++mPosition;
        Token token;
        if(mPosition >= mLine.size())
            return token;
        const size_t begin = mPosition;
        const char c = mLine[mPosition];
        if(c == ':')
        {
            ++mPosition;
            token.kind = Token::Colon;
        }
        else if(isDigit(c) || c == '.')
        {
            while(mPosition < mLine.size() && (isDigit(mLine[mPosition]) || mLine[mPosition] == '.'))
                ++mPosition;
            // An exponent only where digits follow: "2e1" is 20, "2e" the number 2 and the name e.
            if(mPosition < mLine.size() && (mLine[mPosition] == 'e' || mLine[mPosition] == 'E'))
            {
                size_t digits = mPosition + 1;
                if(digits < mLine.size() && (mLine[digits] == '+' || mLine[digits] == '-'))
                    ++digits;
                if(digits < mLine.size() && isDigit(mLine[digits]))
                {
                    mPosition = digits;
                    while(mPosition < mLine.size() && isDigit(mLine[mPosition]))
                        ++mPosition;
                }
            }
            token.kind = Token::Number;
        }
        else if(endsName(c))
        {
            ++mPosition;
            token.kind = Token::Operator;
        }
        else
        {
            while(mPosition < mLine.size() && !endsName(mLine[mPosition]))
                ++mPosition;
            token.kind = Token::Name;
        }
        token.text = mLine.substr(begin, mPosition - begin);
        return token;
    }

private:
    std::string_view mLine;
    size_t mPosition = 0;
};

bool isInfinity(std::string_view name)
{
    return equalsInAnyCase(name, "inf") || equalsInAnyCase(name, "infinity");
}

} // namespace

ColumnNames cplexColumns(std::string_view original)
{
    const std::string text = withoutComments(original);
    // A column takes some 65 bytes of a problem text of the library (its terms, its bounds and
    // its integer line): the table starts with room for that many.
    NameTable columns(text.size() / 64);
    Section section = Section::None;
    size_t begin = 0;
    while(begin < text.size() && section != Section::End)
    {
        size_t end = text.find('\n', begin);
        if(end == std::string::npos)
            end = text.size();
        std::string_view line = std::string_view(text).substr(begin, end - begin);
        begin = end + 1;

        size_t taken = 0;
        const Section opened = sectionOf(line, taken);
        if(opened != Section::None)
        {
            section = opened;
            line.remove_prefix(taken);
        }
        if(section == Section::None || section == Section::End)
            continue;

        Tokens tokens(line);
        Token token = tokens.next();
        while(token.kind != Token::None)
        {
            Token following = tokens.next();
            if(token.kind == Token::Name)
            {
                const bool labelled = following.kind == Token::Colon;
                switch(section)
                {
                case Section::Expressions:
                    if(!labelled && !isInfinity(token.text))
                        columns.insert(token.text);
                    break;
                case Section::Bounds:
                    if(!isInfinity(token.text) && !equalsInAnyCase(token.text, "free"))
                        columns.insert(token.text);
                    break;
                case Section::Names:
                    columns.insert(token.text);
                    break;
                case Section::Sos:
                    // "s1: S1:: x1:1 x2:2": a name is a column where a weight follows its colon.
                    if(labelled)
                    {
                        const Token weight = tokens.next();
                        if(weight.kind == Token::Number)
                            columns.insert(token.text);
                        following = weight;
                    }
                    break;
                default:
                    break;
                }
            }
            token = following;
        }
    }
    return columns.sorted();
}

ColumnNames mpsColumns(std::string_view text)
{
    NameTable columns(text.size() / 64);
    bool inColumns = false;
    size_t begin = 0;
    while(begin < text.size())
    {
        size_t end = text.find('\n', begin);
        if(end == std::string::npos)
            end = text.size();
        const std::string_view line = text.substr(begin, end - begin);
        begin = end + 1;
        if(line.empty() || line[0] == '*')
            continue;
        auto field = [&line](size_t& position) {
            while(position < line.size() && isSpace(line[position]))
                ++position;
            const size_t from = position;
            while(position < line.size() && !isSpace(line[position]))
                ++position;
            return line.substr(from, position - from);
        };
        size_t position = 0;
        if(!isSpace(line[0]))
        {
            // A section heading: NAME, ROWS, COLUMNS, RHS, RANGES, BOUNDS, ..., ENDATA.
            const std::string heading = lowerCase(field(position));
            if(heading == "endata")
                break;
            inColumns = heading == "columns";
            continue;
        }
        if(!inColumns)
            continue;
        const std::string_view name = field(position);
        const std::string_view second = field(position);
        if(!name.empty() && second != "'MARKER'")
            columns.insert(name);
    }
    return columns.sorted();
}

bool readProblemColumns(const std::string& file, LPSolver::ProblemFormat format, ColumnNames& columns)
{
    columns.clear();
    if(format != LPSolver::CPLEX && format != LPSolver::MPS)
        return false;
    std::string text;
    try
    {
        filekit::InputFile input(file);
        text.resize(input.size());
        size_t got = 0;
        while(const size_t count = input.read(&text[got], text.size() - got))
        {
            got += count;
            if(got == text.size())
                text.resize(text.size() + 4096); // the file grew since it was opened
        }
        text.resize(got);
    }
    catch(const filekit::InputFileError&)
    {
        return false;
    }
    columns = format == LPSolver::CPLEX ? cplexColumns(text) : mpsColumns(text);
    return true;
}

} // namespace detail
} // namespace lp
} // namespace algorithms
} // namespace tessal
