// The depth-first search loop.
#include <tessal/algorithms/DFS.hpp>

#include <tessal/algorithms/SearchSteps.hpp>

namespace tessal {
namespace algorithms {

namespace {
constexpr const char* kRun = "tessal::algorithms::DFS::run";
}

DFS::DFS(const BaseGraph::Ptr& graph, const std::shared_ptr<DFSVisitor>& visitor, SkipFunction skip)
    : mpGraph(graph)
    , mpVisitor(visitor)
    , mSkipFunction(std::move(skip))
{}

void DFS::run(const Vertex::Ptr& start)
{
    detail::SearchSteps::checkReady(mpGraph, mpVisitor.get(), kRun);
    mpStartVertex = detail::SearchSteps::chooseStart(*mpGraph, start, kRun);

    Visitor& visitor = *mpVisitor;
    // Goes on top of vertices left by a run that threw: with a and b left (b on top) and start s,
    // s and all it discovers are taken first, then b, then a.
    mStack.push_back(mpStartVertex);
    detail::SearchSteps::markDiscovered(visitor, mpStartVertex);
    visitor.initializeVertex(mpStartVertex);

    const auto wait = [this](const Vertex::Ptr& vertex) { mStack.push_back(vertex); };
    detail::SearchSteps::Scratch scratch;
    while(!mStack.empty())
    {
        // Moved into a local and popped first, because `wait` pushes onto this same vector while
        // the vertex is in use, and a reallocation would invalidate a reference to `back()`.
        Vertex::Ptr vertex = std::move(mStack.back());
        mStack.pop_back();
        detail::SearchSteps::takeVertex(*mpGraph, vertex, visitor, mSkipFunction, scratch, wait);
    }
}

} // namespace algorithms
} // namespace tessal
