// Depth-first search along out-edges from one start vertex, reported to a DFSVisitor.
#ifndef TESSAL_ALGORITHMS_DFS_HPP
#define TESSAL_ALGORITHMS_DFS_HPP

#include <tessal/BaseGraph.hpp>
#include <tessal/algorithms/DFSVisitor.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace tessal {
namespace algorithms {

/// The walk of `BFS` with a last-in-first-out stack in place of the queue and without
/// `startVertex`: the vertex discovered last is taken first, so the targets of one vertex's tree
/// edges are taken in the reverse of its out-edge iterator's order. A vertex is finished as soon
/// as its own out-edges have been examined, before anything it discovered is taken; so `backEdge`
/// means a target still on the stack (or the vertex itself) and an edge that closes a cycle is a
/// `forwardOrCrossEdge` once its target has been taken. The search never recurses: a path of a
/// million vertices runs in constant stack.
///
/// The search keeps its graph and its visitor alive. A search object, its visitor and its graph
/// are used by one thread at a time.
class DFS
{
public:
    typedef std::function<bool(Edge::Ptr)> SkipFunction;

    /// A search over `graph` reporting to `visitor`; `skip` answers true for an edge to pass over
    /// (an empty function passes over none). Checks nothing.
    DFS(const BaseGraph::Ptr& graph, const std::shared_ptr<DFSVisitor>& visitor,
        SkipFunction skip = SkipFunction());

    /// One search from `start`, or from the first vertex of the graph's vertex iterator when
    /// `start` is empty; the callbacks of `BFS::run` without `startVertex`, vertices taken from
    /// the back of the stack. O(V + E) of the vertices entered and the edges examined, besides the
    /// callbacks; constant stack.
    ///
    /// Failures as in `BFS::run`: vertices still on the stack after an exception are taken by the
    /// next run after its own start vertex and everything discovered from it.
    /// \throws std::invalid_argument "tessal::algorithms::DFS::run: search failed since graph is
    ///         empty" for a graph without vertices, or "... since no graph is given" / "... since
    ///         no visitor is given" for an empty pointer, before anything is touched
    void run(const Vertex::Ptr& start = Vertex::Ptr());

private:
    BaseGraph::Ptr mpGraph;
    Vertex::Ptr mpStartVertex;
    std::vector<Vertex::Ptr> mStack;
    std::shared_ptr<DFSVisitor> mpVisitor;
    SkipFunction mSkipFunction;
};

} // namespace algorithms
} // namespace tessal

#endif
