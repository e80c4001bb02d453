// The LEMON backend's iterator over the in-edges of one vertex.
#ifndef TESSAL_LEMON_IN_ARC_ITERATOR_HPP
#define TESSAL_LEMON_IN_ARC_ITERATOR_HPP

#include <tessal/EdgeIterator.hpp>
#include <tessal/lemon/ListIterator.hpp>

namespace tessal {
namespace lemon {

/// The in-edges of one vertex, newest first.
template <typename Graph>
class InArcIterator
    : public detail::ListIterator<InArcIterator<Graph>, Graph, EdgeIterator, ::lemon::ListDigraph::Arc>
{
    typedef detail::ListIterator<InArcIterator<Graph>, Graph, EdgeIterator, ::lemon::ListDigraph::Arc> Base;
    friend Base;

public:
    /// \throws std::runtime_error when the graph does not hold the vertex
    InArcIterator(const Graph* graph, const Vertex::Ptr& vertex) : Base(graph)
    {
        this->mpLibraryGraph->firstIn(this->mPosition, graph->getNode(vertex));
    }

private:
    const Edge::Ptr& element(const ::lemon::ListDigraph::Arc& arc) const { return this->mpGraph->mEdgeMap[arc]; }
    void advance(::lemon::ListDigraph::Arc& arc) const { this->mpLibraryGraph->nextIn(arc); }
};

} // namespace lemon
} // namespace tessal

#endif
