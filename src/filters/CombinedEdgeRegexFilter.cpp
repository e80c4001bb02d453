#include <tessal/filters/CombinedEdgeRegexFilter.hpp>

namespace tessal {
namespace filters {

// The interface takes the three filters by value. They have no move constructor (a filter's
// destructor is declared), so the members are copies of the arguments either way.
// NOLINTBEGIN(performance-unnecessary-value-param)
CombinedEdgeRegexFilter::CombinedEdgeRegexFilter(VertexRegexFilter sourceFilter, EdgeRegexFilter edgeFilter,
                                                 VertexRegexFilter targetFilter)
    // NOLINTEND(performance-unnecessary-value-param)
    : mEdgeFilter(edgeFilter)
    , mSourceFilter(sourceFilter)
    , mTargetFilter(targetFilter)
{
    add(std::make_shared<EdgeRegexFilter>(mEdgeFilter));
}

CombinedEdgeRegexFilter::~CombinedEdgeRegexFilter() = default;

std::string CombinedEdgeRegexFilter::getName() const
{
    return "tessal::filters::CombindedEdgeRegexFilter: '" + toString() + "'";
}

std::string CombinedEdgeRegexFilter::toString() const
{
    return "source node filter: " + mSourceFilter.toString() + ", " + "edge: " + mEdgeFilter.toString() + ", "
           + "target node filter: " + mTargetFilter.toString() + ", ";
}

bool CombinedEdgeRegexFilter::evaluateTarget(Edge::Ptr edge) const
{
    return mTargetFilter.apply(edge->getTargetVertex());
}

bool CombinedEdgeRegexFilter::evaluateSource(Edge::Ptr edge) const
{
    return mSourceFilter.apply(edge->getSourceVertex());
}

} // namespace filters
} // namespace tessal
