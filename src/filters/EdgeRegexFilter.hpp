// The regular-expression filter over edges.
#ifndef TESSAL_FILTERS_EDGE_REGEX_FILTER_HPP
#define TESSAL_FILTERS_EDGE_REGEX_FILTER_HPP

#include <tessal/filters/RegexFilter.hpp>

namespace tessal {
namespace filters {

/// A `RegexFilter` over edges under its own name.
class EdgeRegexFilter : public RegexFilter<Edge::Ptr>
{
public:
    typedef std::shared_ptr<EdgeRegexFilter> Ptr;

    /// Compiles `pattern`; `type` says what is examined, `inverted` negates the verdict.
    /// \throws std::regex_error when `pattern` is not a valid ECMAScript regular expression
    EdgeRegexFilter(const std::string& pattern, Type type, bool inverted);
    ~EdgeRegexFilter() override;

    /// "tessal::filters::EdgeRegexFilter: '" + `toString()` + "'".
    std::string getName() const override;
};

} // namespace filters
} // namespace tessal

#endif
