// An edge filter that judges an edge together with its source and target vertex by regular
// expressions.
#ifndef TESSAL_FILTERS_COMBINED_EDGE_REGEX_FILTER_HPP
#define TESSAL_FILTERS_COMBINED_EDGE_REGEX_FILTER_HPP

#include <tessal/filters/EdgeContextFilter.hpp>
#include <tessal/filters/EdgeRegexFilter.hpp>
#include <tessal/filters/VertexRegexFilter.hpp>

namespace tessal {
namespace filters {

/// Applied to a sub-graph, disables exactly the edges that the edge filter matches and whose
/// source and target the source and target filters match. Its own `apply` matches nothing: the
/// edge is judged by its only child, a copy of the edge filter.
class CombinedEdgeRegexFilter : public EdgeContextFilter
{
public:
    typedef std::shared_ptr<CombinedEdgeRegexFilter> Ptr;

    /// Keeps copies of the three filters and adds a further copy of the edge filter as child.
    CombinedEdgeRegexFilter(VertexRegexFilter sourceFilter, EdgeRegexFilter edgeFilter,
                            VertexRegexFilter targetFilter);
    ~CombinedEdgeRegexFilter() override;

    /// "tessal::filters::CombindedEdgeRegexFilter: '" + `toString()` + "'".
    std::string getName() const override;
    /// "source node filter: <source>, edge: <edge>, target node filter: <target>, " with the text
    /// forms of the three filters.
    std::string toString() const override;
    /// The target filter's own verdict (not its children's) on the edge's target vertex.
    /// \throws what the target filter throws
    bool evaluateTarget(Edge::Ptr edge) const override;
    /// The source filter's own verdict (not its children's) on the edge's source vertex.
    /// \throws what the source filter throws
    bool evaluateSource(Edge::Ptr edge) const override;

private:
    EdgeRegexFilter mEdgeFilter;
    VertexRegexFilter mSourceFilter;
    VertexRegexFilter mTargetFilter;
};

} // namespace filters
} // namespace tessal

#endif
