// A view of one base graph in which every vertex and edge is enabled or disabled.
#ifndef TESSAL_SUB_GRAPH_HPP
#define TESSAL_SUB_GRAPH_HPP

#include <tessal/BaseGraph.hpp>
#include <tessal/IdSet.hpp>
#include <tessal/filters/Filter.hpp>

#include <cstdint>

namespace tessal {

/// A view of a base graph that copies nothing: its iterators are the base graph's iterators with
/// a skip predicate that passes over the disabled elements. This class keeps the ids (in the base
/// graph) of the disabled vertices and edges, so a new view and every element added to the base
/// graph later are enabled. A backend's view may keep the state in a store of its own by
/// overriding the six operations `enable`, `disable` and `enabled`; everything else here reads
/// and changes the state only through them.
///
/// The view keeps its base graph alive. The skip predicate of an iterator that the view hands out
/// keeps the view alive in turn, when the view is owned by a shared pointer.
class SubGraph : public VertexIterable, public EdgeIterable, public std::enable_shared_from_this<SubGraph>
{
public:
    typedef std::shared_ptr<SubGraph> Ptr;

    /// A view of `graph` with everything enabled.
    /// \throws std::invalid_argument when `graph` is null
    explicit SubGraph(const BaseGraph::Ptr& graph);
    ~SubGraph() override;

    /// The base graph's vertex iterator, passing over the disabled vertices.
    VertexIterator::Ptr getVertexIterator() const override;

    /// Enables the vertex; its edges are not touched.
    /// \throws std::runtime_error when the base graph does not hold the vertex
    virtual void enable(const Vertex::Ptr& vertex);
    /// Disables the vertex (this class leaves its edges as they are).
    /// \throws std::runtime_error when the base graph does not hold the vertex
    virtual void disable(const Vertex::Ptr& vertex);
    /// Enables the edge; its end vertices are not touched.
    /// \throws std::runtime_error when the base graph does not hold the edge
    virtual void enable(const Edge::Ptr& edge);
    /// \throws std::runtime_error when the base graph does not hold the edge
    virtual void disable(const Edge::Ptr& edge);
    /// \throws std::runtime_error when the base graph does not hold the vertex
    virtual bool enabled(const Vertex::Ptr& vertex) const;
    /// \throws std::runtime_error when the base graph does not hold the edge
    virtual bool enabled(const Edge::Ptr& edge) const;

    /// A new graph of the base graph's backend with the enabled vertices and then the enabled
    /// edges (an enabled edge brings a disabled end vertex along); elements are shared.
    /// \throws what `BaseGraph::addVertex` or `BaseGraph::addEdge` throws
    virtual BaseGraph::Ptr toBaseGraph() const;

    /// The base graph's edge iterator, passing over the disabled edges.
    EdgeIterator::Ptr getEdgeIterator() const override;
    /// The enabled edges of an enabled vertex (in-edges and out-edges, as the base graph gives
    /// them); edges whose other end vertex is disabled are yielded too.
    /// \throws std::invalid_argument when the vertex is disabled
    /// \throws std::runtime_error when the base graph does not hold the vertex
    virtual EdgeIterator::Ptr getEdgeIterator(const Vertex::Ptr& vertex) const;

    const BaseGraph::Ptr& getBaseGraph() const { return mpBaseGraph; }

    /// `!enabled(vertex)`.
    bool disabled(const Vertex::Ptr& vertex) const { return !enabled(vertex); }
    /// `!enabled(edge)`.
    bool disabled(const Edge::Ptr& edge) const { return !enabled(edge); }

    /// Sets the state of every edge from the edge filter, then of every vertex from the vertex
    /// filter; a null filter leaves that kind unchanged. An edge ends disabled only when the edge
    /// filter is an edge-context filter whose `matches` (with `OR`), `matchesTarget` and
    /// `matchesSource` all hold; a vertex is disabled when the vertex filter matches it with `OR`
    /// and enabled otherwise.
    /// \throws whatever a filter throws; the elements handled before keep their new state
    void applyFilters(const Filter<Vertex::Ptr>::Ptr& vertexFilter, const Filter<Edge::Ptr>::Ptr& edgeFilter);

    /// `applyFilters` with a permit-all vertex filter.
    void enableAllVertices();
    /// `applyFilters` with a permit-all edge filter.
    void enableAllEdges();
    /// `applyFilters` with a deny-all vertex filter.
    void disableAllVertices();
    /// `applyFilters` with a deny-all edge filter.
    void disableAllEdges();

private:
    /// A shared pointer to this view for the skip predicates: owning when a shared pointer owns
    /// the view, otherwise one that owns nothing (the caller then keeps the view alive).
    std::shared_ptr<const SubGraph> keepAlive() const;
    /// The id of the element in the base graph.
    /// \throws std::runtime_error unless the base graph holds this very element
    /// \throws std::invalid_argument for a null element
    template <typename ElementPtr>
    uint32_t baseId(const ElementPtr& element) const;

    BaseGraph::Ptr mpBaseGraph;
    detail::IdSet mDisabledVertices;
    detail::IdSet mDisabledEdges;
};

} // namespace tessal

#endif
