// The callback interface of the breadth-first and depth-first searches, and the store of the
// search status of every vertex that a search has met.
#ifndef TESSAL_ALGORITHMS_VISITOR_HPP
#define TESSAL_ALGORITHMS_VISITOR_HPP

#include <tessal/Edge.hpp>
#include <tessal/algorithms/StatusTable.hpp>

#include <cstdint>
#include <memory>

namespace tessal {
namespace algorithms {

namespace detail {
class SearchSteps;
}

/// Receives every step of a search (`BFS`, `DFS`) through its callbacks and keeps the search
/// status of each vertex the searches enter.
///
/// Statuses are keyed by the element object, not by an id or a label: a vertex that several graphs
/// share has one status in a visitor, whichever graph is searched. They outlive a run and the
/// search object, so several runs and several searches that share a visitor see each other's
/// statuses; to search afresh, use a new visitor. The visitor holds every vertex it has recorded
/// until it is destroyed. Only the searches write statuses: `DISCOVERED` when they put a vertex
/// into their queue or stack, `FINISHED` once its out-edges have been examined; nothing writes
/// the edge statuses.
///
/// Every callback's default throws `std::runtime_error` "tessal::algorithms::Visitor: <name> not
/// implemented": a visitor derived from this class directly overrides each callback its search
/// calls (`initializeVertex`, `discoverVertex`, `finishVertex`, `leafVertex`, `examineEdge`,
/// `treeEdge`, `forwardOrCrossEdge`, `backEdge`, and `startVertex` for `BFS`). `cycleEdge` and the
/// relax and minimize callbacks are never called by the searches. Callbacks get a reference to the
/// search's own copy of the pointer.
///
/// A visitor is used by one thread at a time; the searches call it on the caller's thread.
class Visitor
{
public:
    typedef std::shared_ptr<Visitor> Ptr;

    /// The search status of an element.
    enum Status : uint32_t
    {
        UNDISCOVERED = 0, ///< not reached by any search yet; also the answer for an unknown element
        DISCOVERED = 1,   ///< put into a search's queue or stack and not finished
        FINISHED = 2      ///< all its out-edges have been examined
    };

    /// A visitor with no statuses.
    Visitor();
    virtual ~Visitor();

    /// The start vertex of a run, which is `DISCOVERED` already (every search, once per run).
    /// \throws std::runtime_error in this default
    virtual void initializeVertex(Vertex::Ptr& vertex);
    /// The start vertex of a run, after `initializeVertex` (`BFS` only).
    /// \throws std::runtime_error in this default
    virtual void startVertex(Vertex::Ptr& vertex);
    /// A vertex other than the start vertex that a run enters, right after `treeEdge` of the edge
    /// that reached it: it is in the search's queue or stack, its status still `UNDISCOVERED`
    /// until the call returns. Called once per entered vertex, in the order the search reaches
    /// them.
    /// \throws std::runtime_error in this default
    virtual void discoverVertex(Vertex::Ptr& vertex);
    /// A vertex taken from the queue or stack, last of its callbacks; it is `FINISHED`.
    /// \throws std::runtime_error in this default
    virtual void finishVertex(Vertex::Ptr& vertex);
    /// A vertex taken from the queue or stack that has no out-edge at all (skipped edges count as
    /// out-edges), before `finishVertex`.
    /// \throws std::runtime_error in this default
    virtual void leafVertex(Vertex::Ptr& vertex);
    /// An out-edge that the skip function lets through, before its kind is told.
    /// \throws std::runtime_error in this default
    virtual void examineEdge(Edge::Ptr& edge);
    /// An examined edge whose target is `UNDISCOVERED`.
    /// \throws std::runtime_error in this default
    virtual void treeEdge(Edge::Ptr& edge);
    /// Not called by the searches.
    /// \throws std::runtime_error in this default
    virtual void cycleEdge(Edge::Ptr& edge);
    /// An examined edge whose target is `FINISHED` (in this run or an earlier one).
    /// \throws std::runtime_error in this default
    virtual void forwardOrCrossEdge(Edge::Ptr& edge);
    /// An examined edge whose target is `DISCOVERED`: waiting in the queue or stack, or the vertex
    /// whose out-edges are examined.
    /// \throws std::runtime_error in this default
    virtual void backEdge(Edge::Ptr& edge);
    /// Not called by the searches.
    /// \throws std::runtime_error in this default
    virtual void edgeRelaxed(Edge::Ptr& edge);
    /// Not called by the searches.
    /// \throws std::runtime_error in this default
    virtual void edgeNotRelaxed(Edge::Ptr& edge);
    /// Not called by the searches.
    /// \throws std::runtime_error in this default
    virtual void edgeMinimized(Edge::Ptr& edge);
    /// Not called by the searches.
    /// \throws std::runtime_error in this default
    virtual void edgeNotMinimized(Edge::Ptr& edge);

    /// The status of the vertex object, `UNDISCOVERED` when no search has recorded one. Adds no
    /// entry and allocates nothing. O(1) on average.
    Status getStatus(const Vertex::Ptr& vertex) const { return mVertexStatus.get(vertex.get()); }
    /// The status of the edge object; the searches record none, so this is `UNDISCOVERED`.
    Status getStatus(const Edge::Ptr& edge) const { return mEdgeStatus.get(edge.get()); }

protected:
    /// The number of vertices and of edges that have a status entry.
    size_t getVertexStatusCount() const { return mVertexStatus.size(); }
    size_t getEdgeStatusCount() const { return mEdgeStatus.size(); }

private:
    friend class detail::SearchSteps;

    detail::StatusTable<Vertex, Status> mVertexStatus;
    detail::StatusTable<Edge, Status> mEdgeStatus;
};

} // namespace algorithms
} // namespace tessal

#endif
