// The breadth-first search loop.
#include <tessal/algorithms/BFS.hpp>

#include <tessal/algorithms/SearchSteps.hpp>

namespace tessal {
namespace algorithms {

namespace {
constexpr const char* kRun = "tessal::algorithms::BFS::run";
}

BFS::BFS(const BaseGraph::Ptr& graph, const std::shared_ptr<Visitor>& visitor, SkipFunction skip)
    : mpGraph(graph)
    , mpVisitor(visitor)
    , mSkipFunction(std::move(skip))
{}

void BFS::run(const Vertex::Ptr& start)
{
    // Both checks come before the first push, so a run that is refused leaves the queue and the
    // visitor as they were.
    detail::SearchSteps::checkReady(mpGraph, mpVisitor.get(), kRun);
    mpStartVertex = detail::SearchSteps::chooseStart(*mpGraph, start, kRun);

    Visitor& visitor = *mpVisitor;
    // Lands behind vertices left by a run that threw: with a and b still queued and start s, the
    // order taken is a, b, s.
    mQueue.push_back(mpStartVertex);
    detail::SearchSteps::markDiscovered(visitor, mpStartVertex);
    visitor.initializeVertex(mpStartVertex);
    visitor.startVertex(mpStartVertex);

    const auto wait = [this](const Vertex::Ptr& vertex) { mQueue.push_back(vertex); };
    detail::SearchSteps::Scratch scratch;
    while(!mQueue.empty())
    {
        // Must stay ahead of the move below, so that the range still begins with the vertex about
        // to be taken.
        if(detail::SearchSteps::aheadTaken(scratch))
            detail::SearchSteps::collectAhead(*mpGraph, visitor, mQueue.begin(), mQueue.end(), scratch);
        Vertex::Ptr vertex = std::move(mQueue.front());
        // Popped before its edges are examined, so a vertex whose callback throws is not taken
        // again from this slot.
        mQueue.pop_front();
        detail::SearchSteps::takeVertex(*mpGraph, vertex, visitor, mSkipFunction, scratch, wait);
    }
}

} // namespace algorithms
} // namespace tessal
