/*
 * Passes construction on to the shared regular-expression filter for vertices and changes only the
 * reported name, which wraps the inherited `toString()`.
 */
#include <tessal/filters/VertexRegexFilter.hpp>

namespace tessal {
namespace filters {

VertexRegexFilter::VertexRegexFilter(const std::string& pattern, Type type, bool inverted)
    : RegexFilter<Vertex::Ptr>(pattern, type, inverted)
{}

VertexRegexFilter::~VertexRegexFilter() = default;

std::string VertexRegexFilter::getName() const
{
    return "tessal::filters::VertexRegexFilter: '" + toString() + "'";
}

} // namespace filters
} // namespace tessal
