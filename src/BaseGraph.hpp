// The abstract directed graph: ids, the add and remove road, observers, iteration and queries.
#ifndef TESSAL_BASE_GRAPH_HPP
#define TESSAL_BASE_GRAPH_HPP

#include <tessal/Algorithms.hpp>
#include <tessal/BaseGraphObserver.hpp>
#include <tessal/EdgeIterable.hpp>
#include <tessal/Iterable.hpp>
#include <tessal/VertexIterable.hpp>
#include <tessal/filters/Filter.hpp>

#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tessal {

class SubGraph;
namespace algorithms {
namespace detail {
class SearchSteps;
}
} // namespace algorithms

/// A directed graph whose vertices and edges are shared element objects.
///
/// Contract of every backend:
/// - Each graph takes a new graph id from a process-wide counter (never reused). An element held
///   by the graph records its id in this graph under the graph id (`GraphElement::getId`); ids
///   are unsigned 32-bit numbers valid in this graph only. The LEMON backend uses its node and arc
///   ids and reuses the most recently freed id first; the Boost and SNAP backends count from 0
///   per graph and never reuse an id.
/// - The graph holds an element when the element records an id for this graph and the graph
///   stores this very object under that id: a copy made by `getClone` carries its source's ids,
///   but it is no element of the source's graphs.
/// - Iteration follows the backend's own order (LEMON: the most recently added element first).
///   Iterators refer to the graph without owning it. While one is in use, the element it yielded
///   last may be removed; after any other change its next step throws `std::runtime_error`.
///   Enabling and disabling elements of a sub-graph view changes nothing of the graph.
/// - Removing a vertex removes its edges; only the vertex is announced to the observers.
/// - Observers are told after each change, each once, in the order of their addresses; an
///   exception of an observer reaches the caller and the later observers are not told.
/// - Operations that a backend does not provide throw `std::runtime_error` naming the operation.
/// - Null element or graph pointers are refused with `std::invalid_argument`.
/// - Threads: one graph, its elements, iterators and views are used by one thread at a time;
///   separate graphs may live on separate threads (the tables that all graphs share are
///   synchronised).
class BaseGraph : public std::enable_shared_from_this<BaseGraph>,
                  public VertexIterable,
                  public EdgeIterable,
                  public Algorithms
{
public:
    typedef std::shared_ptr<BaseGraph> Ptr;

    // A fixed underlying type: any int value is a valid object of the enumeration, so an
    // unknown value can be refused instead of being undefined.
    enum ImplementationType : int
    {
        BOOST_DIRECTED_GRAPH = 0,
        LEMON_DIRECTED_GRAPH = 1,
        SNAP_DIRECTED_GRAPH = 2
    };

    /// The backend names: "boost_graph::DirectedGraph", "lemon::DirectedGraph",
    /// "snap::DirectedGraph". Built on the first call and never destroyed, so static initialisers
    /// and destructors may read it.
    static const std::map<ImplementationType, std::string>& implementationTypeTexts();
    /// `implementationTypeTexts()`, bound before any static initialiser of a file that includes
    /// this header runs.
    static inline const std::map<ImplementationType, std::string>& ImplementationTypeTxt = implementationTypeTexts();

    typedef Iterable<VertexIterator::Ptr, BaseGraph, Vertex::Ptr> VertexRange;
    typedef Iterable<EdgeIterator::Ptr, BaseGraph, Edge::Ptr> EdgeRange;
    typedef SpecializedIterable<EdgeIterator::Ptr, BaseGraph, Edge::Ptr, Vertex::Ptr> VertexEdgeRange;

    /// A new empty graph of the given backend.
    /// \throws std::invalid_argument for a value that names no backend
    static Ptr getInstance(ImplementationType type);

    /// The backend's own view of `graph` with everything enabled (`graph`'s `createSubGraph`).
    /// \throws std::invalid_argument when `graph` is null
    /// \throws what the backend's `createSubGraph` throws
    static std::shared_ptr<SubGraph> getSubGraph(const Ptr& graph);
    /// A new view of `graph` (`getSubGraph`) with the two filters applied
    /// (`SubGraph::applyFilters`); either filter may be null. Logs each step with priority 5.
    /// \throws what `getSubGraph` or a filter throws; no view is returned then
    static std::shared_ptr<SubGraph> applyFilters(const Ptr& graph, const Filter<Vertex::Ptr>::Ptr& vertexFilter,
                                                  const Filter<Edge::Ptr>::Ptr& edgeFilter);

    ~BaseGraph() override;

    uint32_t getId() const { return mId; }
    ImplementationType getImplementationType() const { return mImplementationType; }
    bool isDirected() const { return mDirected; }
    /// The entry of `ImplementationTypeTxt` for this graph's backend.
    std::string getImplementationTypeName() const;

    // --- backend operations -------------------------------------------------------------------

    /// A new iterator over all vertices, in the backend's order.
    VertexIterator::Ptr getVertexIterator() const override;
    /// A new graph of the same backend holding the same element objects.
    virtual Ptr copy() const;
    /// A new empty graph of the same backend.
    virtual Ptr newInstance() const;
    /// The vertex stored under `id`.
    virtual Vertex::Ptr getVertex(unsigned int id) const;
    /// Removes every edge from `v` to `w` and from `w` to `v` (each loop once when `v` is `w`);
    /// returns the number of edges removed.
    virtual size_t removeEdges(const Vertex::Ptr& v, const Vertex::Ptr& w);
    /// The edge stored under `id`.
    virtual Edge::Ptr getEdge(unsigned int id) const;
    /// The edges from `v` to `w`, in the order of `getInEdgeIterator(w)`. O(in-degree of w).
    virtual Edge::PtrList getEdges(const Vertex::Ptr& v, const Vertex::Ptr& w) const;
    virtual VertexRange vertices();
    /// A new iterator over all edges, in the backend's order.
    EdgeIterator::Ptr getEdgeIterator() const override;
    virtual EdgeRange edges();
    virtual Vertex::PtrList getAllVertices() const;
    virtual Edge::PtrList getAllEdges() const;
    /// A new iterator over the in-edges and out-edges of `vertex`.
    virtual EdgeIterator::Ptr getEdgeIterator(const Vertex::Ptr& vertex) const;
    /// The out-edges of `vertex` (every backend overrides this base version, which gives all edges
    /// of the vertex).
    virtual EdgeIterator::Ptr getOutEdgeIterator(const Vertex::Ptr& vertex) const;
    /// The in-edges of `vertex` (base version: all edges of the vertex).
    virtual EdgeIterator::Ptr getInEdgeIterator(const Vertex::Ptr& vertex) const;

    // --- the add and remove road --------------------------------------------------------------

    /// Adds the vertex and announces it; returns its id in this graph.
    /// \throws std::runtime_error when the graph already holds it
    /// \throws std::invalid_argument when the vertex is null, or carries an id of this graph under
    ///         which another object is stored (a copy made by `getClone`); nothing changes then
    unsigned int addVertex(const Vertex::Ptr& vertex);
    /// Adds the edge, and first its end vertices that the graph does not hold yet; announces each
    /// new element (source, target, edge). Returns the edge's id in this graph. When the edge
    /// cannot be stored or an observer throws while it is announced, the edge is taken out again
    /// and the exception passed on (end vertices added on the way stay).
    /// \throws std::runtime_error when the graph already holds the edge or it lacks an end vertex
    /// \throws std::invalid_argument when the edge is null, or it or an end vertex carries an id of
    ///         this graph under which another object is stored; nothing changes then
    unsigned int addEdge(const Edge::Ptr& edge);
    /// Removes the vertex and its edges; announces only the vertex.
    /// \throws std::runtime_error when the graph does not hold it
    /// \throws std::invalid_argument when the vertex is null
    void removeVertex(const Vertex::Ptr& vertex);
    /// \throws std::runtime_error when the graph does not hold the edge
    /// \throws std::invalid_argument when the edge is null
    void removeEdge(const Edge::Ptr& edge);

    void addObserver(const BaseGraphObserver::Ptr& observer);
    void removeObserver(const BaseGraphObserver::Ptr& observer);
    void notifyAll(const Vertex::Ptr& vertex, const EventType& event);
    void notifyAll(const Edge::Ptr& edge, const EventType& event);
    void notifyAll(const TransactionType& type);
    /// Announces a transaction start or stop to the observers; the graph itself behaves the same.
    void transactionEvent(TransactionType type);

    // --- queries ------------------------------------------------------------------------------

    VertexEdgeRange inEdges(const Vertex::Ptr& vertex) const;
    VertexEdgeRange outEdges(const Vertex::Ptr& vertex) const;
    Edge::PtrList getInEdges(const Vertex::Ptr& vertex) const;
    Edge::PtrList getOutEdges(const Vertex::Ptr& vertex) const;
    /// True when the graph holds this very vertex object.
    /// \throws std::invalid_argument when the vertex is null
    bool contains(const Vertex::Ptr& vertex) const;
    /// True when the graph holds this very edge object.
    /// \throws std::invalid_argument when the edge is null
    bool contains(const Edge::Ptr& edge) const;
    /// The vertex's id in this graph.
    /// \throws std::runtime_error (the text of `GraphElement::getId`) unless the graph holds this
    ///         very vertex object
    /// \throws std::invalid_argument when the vertex is null
    unsigned int idOf(const Vertex::Ptr& vertex) const;
    /// The edge's id in this graph.
    /// \throws std::runtime_error (the text of `GraphElement::getId`) unless the graph holds this
    ///         very edge object
    /// \throws std::invalid_argument when the edge is null
    unsigned int idOf(const Edge::Ptr& edge) const;
    /// True when the graph has no vertex.
    bool empty() const;
    /// Removes every edge, then every vertex, in the order of `getAllEdges` and `getAllVertices`,
    /// each through `removeEdge` or `removeVertex` and so announced once it is gone. O(V + E) on
    /// every backend.
    void clear();
    /// A graph of the same backend with a clone of every vertex and edge. O(V log V + E).
    /// \throws std::runtime_error when an edge's end vertex is not a vertex of this graph
    Ptr clone() const;
    /// A graph of the same backend with the same vertex objects and a clone of every edge.
    Ptr cloneEdges() const;

    /// Counts the changes of the graph (each addition and removal); iterators compare it to tell
    /// whether the graph changed under them.
    uint64_t getChangeCount() const { return mChangeCount; }
    /// The element that the last change removed, or null when the last change added one; it may
    /// be destroyed since, so the pointer is only compared.
    const GraphElement* getLastRemoved() const { return mpLastRemoved; }

protected:
    BaseGraph(ImplementationType type, bool directed);

    /// A view of `graph` with everything enabled.
    virtual std::shared_ptr<SubGraph> createSubGraph(const Ptr& graph) const;

    /// Stores the vertex, chooses its id, records it with `GraphElement::associate` and returns it.
    virtual unsigned int addVertexInternal(const Vertex::Ptr& vertex);
    /// Drops the vertex and every edge that enters or leaves it; each dropped edge is
    /// disassociated from this graph. The vertex's own entry is left to the caller.
    virtual void removeVertexInternal(const Vertex::Ptr& vertex);
    /// Stores the edge between the vertices stored under the two ids, chooses its id, records it
    /// with `GraphElement::associate` and returns it.
    virtual unsigned int addEdgeInternal(const Edge::Ptr& edge, unsigned int sourceVertexId,
                                         unsigned int targetVertexId);
    /// Drops the edge. Its entry is left to the caller.
    virtual void removeEdgeInternal(const Edge::Ptr& edge);

    /// True when the graph stores `vertex` itself under `id`. The base version asks `getVertex`.
    virtual bool isStoredUnder(const Vertex& vertex, unsigned int id) const;
    /// True when the graph stores `edge` itself under `id`. The base version asks `getEdge`.
    virtual bool isStoredUnder(const Edge& edge, unsigned int id) const;

    /// `clear` calls these before its first and after its last removal (also when a removal
    /// throws), so that a backend can drop storage in one step; they do nothing here. The hook
    /// that ends a clearing must not throw.
    virtual void beginClearing() {}
    virtual void endClearing() noexcept {}

    /// For the searches: the out-edges of each of `count` vertices as the addresses of the
    /// graph's own pointers to them, `edges[k]` (emptied first) those of `*vertices[k]` in the
    /// order of `getOutEdgeIterator`. Stops before the first vertex that the graph does not hold
    /// and returns the number of vertices done; the addresses stay valid until the graph changes.
    /// A backend that walks its library graph here copies no pointer (so touches no element's
    /// count) and may walk the vertices' lists side by side, so that their memory reads overlap.
    /// The base version does none and returns 0: the caller then takes the out-edge iterator.
    /// \throws std::bad_alloc
    virtual size_t collectOutEdges(const Vertex::Ptr* const* vertices, size_t count,
                                   std::vector<const Edge::Ptr*>* edges) const;

    /// The process-wide graph-id counter: the id of the next graph constructed.
    static std::atomic<uint32_t> msId;

    /// Counts a change; `removed` is the element it removes, if it removes one. The add and remove
    /// road counts its own changes; a backend counts what it changes besides (an assignment).
    void noteChange(const GraphElement* removed)
    {
        ++mChangeCount;
        mpLastRemoved = removed;
    }

private:
    friend class algorithms::detail::SearchSteps;

    template <typename Call>
    void notifyObservers(const Call& call);
    /// The element's id in this graph when the graph holds this very object, otherwise null.
    /// \throws std::invalid_argument "tessal::BaseGraph::<operation>: the <what> is null"
    template <typename ElementPtr>
    const uint32_t* storedId(const ElementPtr& element, const char* operation, const char* what) const;
    /// The removal of an element that the graph holds and the caller keeps alive meanwhile:
    /// `removeVertex` and `removeEdge` once they have checked it.
    void removeHeld(const Vertex::Ptr& vertex);
    void removeHeld(const Edge::Ptr& edge);
    /// The last step of `addEdge`: stores the edge between the vertices with the two ids and
    /// announces it; takes it out again when that fails.
    unsigned int storeEdge(const Edge::Ptr& edge, unsigned int sourceVertexId, unsigned int targetVertexId);

    uint32_t mId;
    ImplementationType mImplementationType;
    bool mDirected;
    std::set<BaseGraphObserver::Ptr> mObservers;
    uint64_t mChangeCount = 0;
    const GraphElement* mpLastRemoved = nullptr;
};

} // namespace tessal

#endif
