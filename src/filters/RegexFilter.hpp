// The regular-expression filter: judges an element by its text form or its type name.
#ifndef TESSAL_FILTERS_REGEX_FILTER_HPP
#define TESSAL_FILTERS_REGEX_FILTER_HPP

#include <tessal/filters/Filter.hpp>
#include <tessal/filters/Type.hpp>

#include <regex>
#include <string>

namespace tessal {
namespace filters {

/// Matches an element whose whole text (`toString()` for `CONTENT`, `getClassName()` for `CLASS`)
/// matches an ECMAScript regular expression (case-sensitive); the inverted form matches the
/// others. For `Vertex::Ptr` and `Edge::Ptr`.
template <typename T>
class RegexFilter : public Filter<T>
{
public:
    typedef std::shared_ptr<RegexFilter> Ptr;

    /// Compiles `pattern`; `type` says what is examined, `inverted` negates the verdict.
    /// \throws std::regex_error when `pattern` is not a valid ECMAScript regular expression
    RegexFilter(const std::string& pattern, Type type, bool inverted);
    ~RegexFilter() override;

    /// "tessal::filters::RegexFilter: '" + `toString()` + "'".
    std::string getName() const override;
    /// The pattern, "/", the word of the type ("CONTENT", "CLASS"; empty for another value), "/",
    /// and "inverted" or "not-inverted".
    std::string toString() const override;
    /// Whether the whole text of `element` matches the expression, negated when inverted.
    /// \throws std::runtime_error "tessal::filters::RegexFilter unknown filter type provided" for a
    ///         type other than `CONTENT` and `CLASS`
    /// \throws what the element's `toString()` or `getClassName()` throws
    bool apply(T element) const override;

private:
    std::string mPattern;
    std::regex mRegex;
    Type mType;
    bool mInverted;
};

extern template class RegexFilter<Vertex::Ptr>;
extern template class RegexFilter<Edge::Ptr>;

} // namespace filters
} // namespace tessal

#endif
