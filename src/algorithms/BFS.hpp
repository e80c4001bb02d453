// Breadth-first search along out-edges from one start vertex, reported to a visitor.
#ifndef TESSAL_ALGORITHMS_BFS_HPP
#define TESSAL_ALGORITHMS_BFS_HPP

#include <tessal/BaseGraph.hpp>
#include <tessal/algorithms/Visitor.hpp>

#include <deque>
#include <functional>
#include <memory>

namespace tessal {
namespace algorithms {

/// Walks a directed graph breadth-first from one start vertex along the out-edges of the vertices
/// it reaches, tells the visitor every step and records each entered vertex's status in the
/// visitor (see `Visitor`). Vertices are taken from a first-in-first-out queue and finished as soon
/// as their own out-edges have been examined, so they are taken and finished in the order of
/// discovery: level by level, each level in the order of the out-edge iterators.
///
/// Edges are classified by their target's status when they are examined: `treeEdge` for an
/// undiscovered target, `backEdge` for one waiting in the queue (or the vertex itself),
/// `forwardOrCrossEdge` for one finished in this run or an earlier run with the same visitor.
/// Vertices finished by an earlier run with the visitor are not entered again, except the start
/// vertex, which every run enters. The search never recurses.
///
/// The search keeps its graph and its visitor alive; a visitor owned elsewhere may be handed over
/// in a shared pointer that deletes nothing. A search object, its visitor and its graph are used
/// by one thread at a time.
class BFS
{
public:
    typedef std::function<bool(Edge::Ptr)> SkipFunction;

    /// A search over `graph` reporting to `visitor`; `skip` answers true for an edge to pass over
    /// (an empty function passes over none). Checks nothing.
    BFS(const BaseGraph::Ptr& graph, const std::shared_ptr<Visitor>& visitor, SkipFunction skip = SkipFunction());

    /// One search from `start`, or from the first vertex of the graph's vertex iterator when
    /// `start` is empty. Callbacks, in order: `initializeVertex` and `startVertex` for the start
    /// vertex (already `DISCOVERED`); then for each vertex taken from the queue, for each out-edge
    /// that `skip` lets through, `examineEdge`, then `backEdge`, `forwardOrCrossEdge` or
    /// `treeEdge` followed by `discoverVertex` of the newly queued target (`UNDISCOVERED` during
    /// the call, `DISCOVERED` after); the vertex becomes `FINISHED`, then `leafVertex` when it has
    /// no out-edge at all, and `finishVertex`. Edges skipped get no callback. After a normal
    /// return every vertex the run entered is `FINISHED` and the queue is empty. O(V + E) of the
    /// vertices entered and the edges examined, besides the callbacks; constant stack.
    ///
    /// An exception of a callback, of `skip` or of the graph (a start vertex that the graph does
    /// not hold makes its out-edge iterator throw) leaves at once: the statuses written so far
    /// stay, and vertices still queued stay queued and are taken by the next run before its own
    /// start vertex.
    /// \throws std::invalid_argument "tessal::algorithms::BFS::run: search failed since graph is
    ///         empty" for a graph without vertices, or "... since no graph is given" / "... since
    ///         no visitor is given" for an empty pointer, before anything is touched
    void run(const Vertex::Ptr& start = Vertex::Ptr());

private:
    BaseGraph::Ptr mpGraph;
    Vertex::Ptr mpStartVertex;
    std::deque<Vertex::Ptr> mQueue;
    std::shared_ptr<Visitor> mpVisitor;
    SkipFunction mSkipFunction;
};

} // namespace algorithms
} // namespace tessal

#endif
