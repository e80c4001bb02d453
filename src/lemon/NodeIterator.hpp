// The LEMON backend's iterator over all vertices.
#ifndef TESSAL_LEMON_NODE_ITERATOR_HPP
#define TESSAL_LEMON_NODE_ITERATOR_HPP

#include <tessal/VertexIterator.hpp>
#include <tessal/lemon/ListIterator.hpp>

namespace tessal {
namespace lemon {

/// The vertices in the order of LEMON's node list (newest first).
template <typename Graph>
class NodeIterator
    : public detail::ListIterator<NodeIterator<Graph>, Graph, VertexIterator, ::lemon::ListDigraph::Node>
{
    typedef detail::ListIterator<NodeIterator<Graph>, Graph, VertexIterator, ::lemon::ListDigraph::Node> Base;
    friend Base;

public:
    explicit NodeIterator(const Graph* graph) : Base(graph) { this->mpLibraryGraph->first(this->mPosition); }

private:
    const Vertex::Ptr& element(const ::lemon::ListDigraph::Node& node) const { return this->mpGraph->mVertexMap[node]; }
    void advance(::lemon::ListDigraph::Node& node) const { this->mpLibraryGraph->next(node); }
};

} // namespace lemon
} // namespace tessal

#endif
