// The regular-expression filter over vertices.
#ifndef TESSAL_FILTERS_VERTEX_REGEX_FILTER_HPP
#define TESSAL_FILTERS_VERTEX_REGEX_FILTER_HPP

#include <tessal/filters/RegexFilter.hpp>

namespace tessal {
namespace filters {

/// A `RegexFilter` over vertices under its own name.
class VertexRegexFilter : public RegexFilter<Vertex::Ptr>
{
public:
    typedef std::shared_ptr<VertexRegexFilter> Ptr;

    /// Compiles `pattern`; `type` says what is examined, `inverted` negates the verdict.
    /// \throws std::regex_error when `pattern` is not a valid ECMAScript regular expression
    VertexRegexFilter(const std::string& pattern, Type type, bool inverted);
    ~VertexRegexFilter() override;

    /// "tessal::filters::VertexRegexFilter: '" + `toString()` + "'".
    std::string getName() const override;
};

} // namespace filters
} // namespace tessal

#endif
