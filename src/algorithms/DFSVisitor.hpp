// The visitor type of the depth-first search: writes one debug record per callback.
#ifndef TESSAL_ALGORITHMS_DFS_VISITOR_HPP
#define TESSAL_ALGORITHMS_DFS_VISITOR_HPP

#include <tessal/algorithms/Visitor.hpp>
#include <tessal/algorithms/VisitorTrace.hpp>

namespace tessal {
namespace algorithms {

/// The visitor that `DFS` takes. Its callbacks each log the callback's name and the element's text
/// at priority 5, with the texts of `BFSVisitor`, and do nothing else. It also traces
/// `startVertex`, which only `BFS` calls, so that it serves a breadth-first search as well;
/// `cycleEdge` and the relax and minimize callbacks keep the throwing defaults.
///
/// Derive from it to act on some callbacks of a depth-first search and trace the others.
class DFSVisitor : public Visitor
{
public:
    typedef std::shared_ptr<DFSVisitor> Ptr;

    TESSAL_VISITOR_TRACING_CALLBACKS
};

} // namespace algorithms
} // namespace tessal

#endif
