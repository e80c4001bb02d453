// The two instances of the regular-expression filter.
#include <tessal/filters/RegexFilter.hpp>

#include <stdexcept>

namespace tessal {
namespace filters {

// The pattern is stored beside the compiled expression because `std::regex` cannot give its source
// text back, and `toString()` needs it.
template <typename T>
RegexFilter<T>::RegexFilter(const std::string& pattern, Type type, bool inverted)
    : mPattern(pattern), mRegex(pattern, std::regex::ECMAScript), mType(type), mInverted(inverted)
{}

template <typename T>
RegexFilter<T>::~RegexFilter() = default;

template <typename T>
std::string RegexFilter<T>::getName() const
{
    return "tessal::filters::RegexFilter: '" + toString() + "'";
}

template <typename T>
std::string RegexFilter<T>::toString() const
{
    const auto word = TypeTxt.find(mType);
    return mPattern + "/" + (word == TypeTxt.end() ? std::string() : word->second) + "/"
           + (mInverted ? "inverted" : "not-inverted");
}

template <typename T>
bool RegexFilter<T>::apply(T element) const
{
    std::string text;
    switch(mType)
    {
    case CONTENT:
        text = element->toString();
        break;
    case CLASS:
        text = element->getClassName();
        break;
    default:
        throw std::runtime_error("tessal::filters::RegexFilter unknown filter type provided");
    }
    // `regex_match` needs the whole text to fit: "ab" does not match "cab", while ".*ab" does.
    const bool matched = std::regex_match(text, mRegex);
    return mInverted ? !matched : matched;
}

// The member definitions are visible only in this file, so another element type needs its own
// instantiation here to link.
template class RegexFilter<Vertex::Ptr>;
template class RegexFilter<Edge::Ptr>;

} // namespace filters
} // namespace tessal
