/*
 * Judges an edge by three regular expressions at once: the edge itself through a child filter, its
 * two end vertices through the source and target verdicts that `matchesSource` and `matchesTarget`
 * ask for.
 */
#include <tessal/filters/CombinedEdgeRegexFilter.hpp>

#include <utility>

namespace tessal {
namespace filters {

CombinedEdgeRegexFilter::CombinedEdgeRegexFilter(VertexRegexFilter sourceFilter, EdgeRegexFilter edgeFilter,
                                                 VertexRegexFilter targetFilter)
    : mEdgeFilter(std::move(edgeFilter)), mSourceFilter(std::move(sourceFilter)),
      mTargetFilter(std::move(targetFilter))
{
    // The inherited `apply` is false, so this child gives a match only through `matches` with
    // `OR`; with `AND` the false own verdict ends the evaluation before the child is asked.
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
