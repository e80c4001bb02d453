// A ready-made visitor for the searches that writes one debug record per callback.
#ifndef TESSAL_ALGORITHMS_BFS_VISITOR_HPP
#define TESSAL_ALGORITHMS_BFS_VISITOR_HPP

#include <tessal/algorithms/Visitor.hpp>
#include <tessal/algorithms/VisitorTrace.hpp>

namespace tessal {
namespace algorithms {

/// A visitor for `BFS` (or `DFS`) whose callbacks each log the callback's name and the element's
/// text at priority 5 and do nothing else: they change no status and throw nothing of their own
/// (an exception of the element's `toString()` passes through). Records read "initializeVertex",
/// "startVertex" or "leafVertex" followed directly by the vertex's text, and "discoverVertex: ",
/// "finishVertex: ", "examineEdge: ", "treeEdge: ", "forwardOrCrossEdge: " or "backEdge: "
/// followed by the element's text. `cycleEdge` and the relax and minimize callbacks, which the
/// searches never call, keep the throwing defaults.
///
/// Derive from it to act on some callbacks and trace the others (the viewer's player replaces
/// `discoverVertex` to collect the vertices in breadth-first order).
class BFSVisitor : public Visitor
{
public:
    typedef std::shared_ptr<BFSVisitor> Ptr;

    TESSAL_VISITOR_TRACING_CALLBACKS
};

} // namespace algorithms
} // namespace tessal

#endif
