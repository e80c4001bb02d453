// The generic element filter: a predicate over vertices or edges with child filters of its kind.
#ifndef TESSAL_FILTERS_FILTER_HPP
#define TESSAL_FILTERS_FILTER_HPP

#include <tessal/Edge.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessal {
namespace filters {

/// How a filter combines its own verdict with the verdicts of its children.
enum Operator : int
{
    AND = 0,
    OR = 1
};

} // namespace filters

/// A filter over `Vertex::Ptr` or `Edge::Ptr`. `apply` is the filter's own verdict (true: the
/// element matches and is filtered out of a sub-graph); `matches` combines it with the child
/// filters. Children are shared and may belong to several filters.
template <typename T>
class Filter
{
public:
    typedef std::shared_ptr<Filter<T>> Ptr;

    virtual ~Filter() = default;

    /// "tessal::Filter" for both element kinds.
    virtual std::string getName() const { return "tessal::Filter"; }
    /// `getName()`.
    virtual std::string toString() const { return getName(); }
    /// The filter's own verdict on one element; the base version matches nothing.
    virtual bool apply(T element) const
    {
        (void) element;
        return false;
    }

    /// With `OR`: the own verdict, or else the first child that matches with `OR`. With `AND`:
    /// false when the own verdict is false, else false at the first child that does not match with
    /// `OR`, else true. Any other operator value gives the own verdict alone. Children are asked in
    /// the order they were added, and only as long as the result is open.
    /// \throws whatever an `apply` in the tree throws
    bool matches(T element, filters::Operator op) const
    {
        const bool own = apply(element);
        switch(op)
        {
        case filters::OR:
            if(own)
                return true;
            for(const Ptr& child : mFilters)
                if(child->matches(element, filters::OR))
                    return true;
            return false;
        case filters::AND:
            if(!own)
                return false;
            for(const Ptr& child : mFilters)
                if(!child->matches(element, filters::OR))
                    return false;
            return true;
        default:
            return own;
        }
    }

    /// Appends a child filter.
    /// \throws std::runtime_error for a null child; the children are unchanged then
    void add(const Ptr& filter)
    {
        if(!filter)
            throw std::runtime_error("Filter: cannot add a null object as filter");
        mFilters.push_back(filter);
    }

protected:
    /// The child filters, in the order they were added.
    std::vector<Ptr> mFilters;
};

extern template class Filter<Vertex::Ptr>;
extern template class Filter<Edge::Ptr>;

} // namespace tessal

#endif
