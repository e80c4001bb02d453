// The filter that matches everything, so that everything is disabled.
#ifndef TESSAL_FILTERS_DENY_ALL_HPP
#define TESSAL_FILTERS_DENY_ALL_HPP

#include <tessal/filters/EdgeContextFilter.hpp>

namespace tessal {
namespace filters {

/// Matches every element: applied to a sub-graph it disables every vertex (edge); the edge form's
/// target and source verdicts are true as well.
template <typename T>
class DenyAll;

template <>
class DenyAll<Vertex::Ptr> : public Filter<Vertex::Ptr>
{
public:
    typedef std::shared_ptr<DenyAll> Ptr;

    /// "tessal::filter::DenyAll".
    std::string getName() const override { return "tessal::filter::DenyAll"; }
    /// true.
    bool apply(Vertex::Ptr) const override { return true; }
};

template <>
class DenyAll<Edge::Ptr> : public EdgeContextFilter
{
public:
    typedef std::shared_ptr<DenyAll> Ptr;

    /// "tessal::filter::DenyAll (Edges)".
    std::string getName() const override { return "tessal::filter::DenyAll (Edges)"; }
    /// true.
    bool apply(Edge::Ptr) const override { return true; }
    /// true.
    bool evaluateTarget(Edge::Ptr) const override { return true; }
    /// true.
    bool evaluateSource(Edge::Ptr) const override { return true; }
};

} // namespace filters
} // namespace tessal

#endif
