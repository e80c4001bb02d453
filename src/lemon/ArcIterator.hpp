// The LEMON backend's iterator over all edges.
#ifndef TESSAL_LEMON_ARC_ITERATOR_HPP
#define TESSAL_LEMON_ARC_ITERATOR_HPP

#include <tessal/EdgeIterator.hpp>
#include <tessal/lemon/ListIterator.hpp>

namespace tessal {
namespace lemon {

/// The edges in LEMON's arc order: the out-arcs of each node, the nodes in node order.
template <typename Graph>
class ArcIterator : public detail::ListIterator<ArcIterator<Graph>, Graph, EdgeIterator, ::lemon::ListDigraph::Arc>
{
    typedef detail::ListIterator<ArcIterator<Graph>, Graph, EdgeIterator, ::lemon::ListDigraph::Arc> Base;
    friend Base;

public:
    explicit ArcIterator(const Graph* graph) : Base(graph) { this->mpLibraryGraph->first(this->mPosition); }

private:
    const Edge::Ptr& element(const ::lemon::ListDigraph::Arc& arc) const { return this->mpGraph->mEdgeMap[arc]; }
    void advance(::lemon::ListDigraph::Arc& arc) const { this->mpLibraryGraph->next(arc); }
};

} // namespace lemon
} // namespace tessal

#endif
