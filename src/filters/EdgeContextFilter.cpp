// The target and source verdicts of edge-context filters and their children.
#include <tessal/filters/EdgeContextFilter.hpp>

namespace tessal {
namespace filters {

EdgeContextFilter::~EdgeContextFilter() = default;

// NOLINTNEXTLINE(performance-unnecessary-value-param): the interface passes the edge by value
bool EdgeContextFilter::evaluateTarget(Edge::Ptr) const
{
    return false;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the interface passes the edge by value
bool EdgeContextFilter::evaluateSource(Edge::Ptr) const
{
    return false;
}

// Both pointers must concern the same end of the edge. `own` is called through virtual dispatch,
// so a derived class's override decides; `child` is the public matcher, which brings the search
// back here one level down, depth first.
bool EdgeContextFilter::matchesContext(const Edge::Ptr& edge, Verdict own, Verdict child) const
{
    if((this->*own)(edge))
        return true;
    for(const Filter<Edge::Ptr>::Ptr& filter : mFilters)
    {
        // A plain edge filter such as `EdgeRegexFilter` has no verdict on the end vertices; the
        // cast gives null for it.
        const auto* context = dynamic_cast<const EdgeContextFilter*>(filter.get());
        if(context && (context->*child)(edge))
            return true;
    }
    return false;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the interface passes the edge by value
bool EdgeContextFilter::matchesTarget(Edge::Ptr edge) const
{
    return matchesContext(edge, &EdgeContextFilter::evaluateTarget, &EdgeContextFilter::matchesTarget);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the interface passes the edge by value
bool EdgeContextFilter::matchesSource(Edge::Ptr edge) const
{
    return matchesContext(edge, &EdgeContextFilter::evaluateSource, &EdgeContextFilter::matchesSource);
}

} // namespace filters
} // namespace tessal
