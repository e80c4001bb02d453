// The filter that matches nothing, so that everything stays enabled.
#ifndef TESSAL_FILTERS_PERMIT_ALL_HPP
#define TESSAL_FILTERS_PERMIT_ALL_HPP

#include <tessal/filters/EdgeContextFilter.hpp>

namespace tessal {
namespace filters {

/// Matches no element: applied to a sub-graph it enables every vertex (edge).
template <typename T>
class PermitAll;

template <>
class PermitAll<Vertex::Ptr> : public Filter<Vertex::Ptr>
{
public:
    typedef std::shared_ptr<PermitAll> Ptr;

    /// "tessal::filter::PermitAll".
    std::string getName() const override { return "tessal::filter::PermitAll"; }
    /// false.
    bool apply(Vertex::Ptr) const override { return false; }
};

template <>
class PermitAll<Edge::Ptr> : public EdgeContextFilter
{
public:
    typedef std::shared_ptr<PermitAll> Ptr;

    /// "tessal::filter::PermitAll (Edges)".
    std::string getName() const override { return "tessal::filter::PermitAll (Edges)"; }
    /// false.
    bool apply(Edge::Ptr) const override { return false; }
    /// false.
    bool evaluateTarget(Edge::Ptr) const override { return false; }
    /// false.
    bool evaluateSource(Edge::Ptr) const override { return false; }
};

} // namespace filters
} // namespace tessal

#endif
