/*
 * Passes construction on to the shared regular-expression filter and changes only the reported
 * name, which wraps the inherited `toString()`.
 */
#include <tessal/filters/EdgeRegexFilter.hpp>

namespace tessal {
namespace filters {

EdgeRegexFilter::EdgeRegexFilter(const std::string& pattern, Type type, bool inverted)
    : RegexFilter<Edge::Ptr>(pattern, type, inverted)
{}

EdgeRegexFilter::~EdgeRegexFilter() = default;

std::string EdgeRegexFilter::getName() const
{
    return "tessal::filters::EdgeRegexFilter: '" + toString() + "'";
}

} // namespace filters
} // namespace tessal
