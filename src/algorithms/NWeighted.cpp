#include <tessal/algorithms/NWeighted.hpp>

#include <boost/archive/archive_exception.hpp>

#include <limits>

namespace tessal {

template class NWeighted<int, 2, Vertex>;
template class NWeighted<int, 5, Edge>;

namespace detail {

namespace {

/// The blanks of the classic locale, which the archive's input stream skips between tokens.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/// The value of a token as the stream reads an unsigned count (a minus sign wraps around, so any
/// negative number but 0 counts as the largest value), saturating; false when it is no number.
bool countValue(const std::string& token, unsigned long long& value)
{
    std::size_t position = 0;
    bool negative = false;
    if(position < token.size() && (token[position] == '+' || token[position] == '-'))
        negative = token[position++] == '-';
    if(position == token.size())
        return false;
    const unsigned long long limit = std::numeric_limits<unsigned long long>::max();
    value = 0;
    for(; position < token.size(); ++position)
    {
        const char c = token[position];
        if(c < '0' || c > '9')
            return false;
        const unsigned digit = static_cast<unsigned>(c - '0');
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    if(negative && value != 0)
        value = limit;
    return true;
}

} // namespace

std::string weightTypeCode(const std::type_info& type)
{
    const char* name = type.name();
    return name[0] == '*' ? name + 1 : name;
}

void checkWeightArchiveCount(const std::string& text)
{
    // Token 0 is the length of the signature, token 1 the signature, token 2 the archive version,
    // token 3 the count of weights, then (from version 4 on) the item version and the weights.
    std::vector<std::string> tokens;
    for(std::size_t i = 0; i < text.size();)
    {
        if(isBlank(text[i]))
        {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while(i < text.size() && !isBlank(text[i]))
            ++i;
        // Only the first four tokens matter; the rest are counted.
        tokens.emplace_back(tokens.size() < 4 ? text.substr(start, i - start) : std::string());
    }
    unsigned long long value = 0;
    // The signature is read as a string of the declared length, allocated before it is compared.
    if(!tokens.empty() && countValue(tokens[0], value) && value > text.size())
        throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error);
    if(tokens.size() < 4 || tokens[1] != "serialization::archive" || !countValue(tokens[3], value))
        return;
    if(value > tokens.size() - 4)
        throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error);
}

} // namespace detail
} // namespace tessal
