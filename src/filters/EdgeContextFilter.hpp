// The base of edge filters that also judge an edge's target and source vertex.
#ifndef TESSAL_FILTERS_EDGE_CONTEXT_FILTER_HPP
#define TESSAL_FILTERS_EDGE_CONTEXT_FILTER_HPP

#include <tessal/filters/Filter.hpp>

namespace tessal {
namespace filters {

/// An edge filter with two further verdicts, on the edge's target and on its source. A sub-graph
/// disables an edge only when the filter matches it and both `matchesTarget` and `matchesSource`
/// hold.
class EdgeContextFilter : public Filter<Edge::Ptr>
{
public:
    typedef std::shared_ptr<EdgeContextFilter> Ptr;

    ~EdgeContextFilter() override;

    /// `getName()`.
    std::string toString() const override { return getName(); }
    /// The own verdict on the edge's target; the base version is false.
    virtual bool evaluateTarget(Edge::Ptr edge) const;
    /// The own verdict on the edge's source; the base version is false.
    virtual bool evaluateSource(Edge::Ptr edge) const;

    /// `evaluateTarget`, or else the first child edge-context filter whose `matchesTarget` holds;
    /// children that are not edge-context filters are passed over.
    /// \throws whatever an evaluation in the tree throws
    bool matchesTarget(Edge::Ptr edge) const;
    /// The same with `evaluateSource` and `matchesSource`.
    /// \throws whatever an evaluation in the tree throws
    bool matchesSource(Edge::Ptr edge) const;

private:
    typedef bool (EdgeContextFilter::*Verdict)(Edge::Ptr) const;
    bool matchesContext(const Edge::Ptr& edge, Verdict own, Verdict child) const;
};

} // namespace filters
} // namespace tessal

#endif
