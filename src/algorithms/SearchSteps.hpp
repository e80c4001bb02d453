// The steps that the breadth-first and the depth-first search share.
#ifndef TESSAL_ALGORITHMS_SEARCH_STEPS_HPP
#define TESSAL_ALGORITHMS_SEARCH_STEPS_HPP

#include <tessal/BaseGraph.hpp>
#include <tessal/algorithms/Visitor.hpp>

#include <functional>
#include <vector>

namespace tessal {
namespace algorithms {
namespace detail {

/// One search loop for `BFS` and `DFS`, which differ only in the container of waiting vertices
/// and in calling `startVertex`. The only code that writes a visitor's statuses.
class SearchSteps
{
public:
    typedef std::function<bool(Edge::Ptr)> SkipFunction;

    /// Checks that the search has a graph and a visitor and that the graph has a vertex;
    /// `operation` names the search's `run` in the message.
    /// \throws std::invalid_argument when one of them is missing or the graph is empty
    static void checkReady(const BaseGraph::Ptr& graph, const Visitor* visitor, const char* operation);

    /// `start`, or the first vertex of the graph's vertex iterator when `start` is empty.
    /// \throws std::invalid_argument as for an empty graph when the iterator yields none
    static Vertex::Ptr chooseStart(const BaseGraph& graph, const Vertex::Ptr& start, const char* operation);

    /// Records the vertex as `DISCOVERED`, replacing any status it had.
    static void markDiscovered(Visitor& visitor, const Vertex::Ptr& vertex)
    {
        visitor.mVertexStatus.set(vertex, Visitor::DISCOVERED);
    }

    /// What `takeVertex` needs between calls, so that it is allocated once per run.
    struct Scratch
    {
        /// The out-edges of the vertex being taken; the edge callbacks get references into it.
        Edge::PtrList edges;
        /// The addresses of the graph's own pointers to them, while they are gathered.
        std::vector<const Edge::Ptr*> stored;
    };

    /// Examines the out-edges of `vertex`, which the search has just taken from its container, in
    /// the order of the graph's out-edge iterator, and then finishes it: each edge that `skip`
    /// lets through gets `examineEdge` and then `backEdge` (target `DISCOVERED`),
    /// `forwardOrCrossEdge` (target `FINISHED`) or `treeEdge` (target `UNDISCOVERED`); an
    /// undiscovered target is then handed to `wait`, which appends it to the container, gets
    /// `discoverVertex` and becomes `DISCOVERED`. Then `vertex` becomes `FINISHED` and gets
    /// `leafVertex` when it has no out-edge at all (skipped ones count), then `finishVertex`.
    /// The out-edges are all gathered (and held) before the first callback. O(out-degree) besides
    /// the callbacks.
    /// \throws whatever the graph, its iterator, `skip`, `wait` or a callback throws, at once
    template <typename Wait>
    static void takeVertex(const BaseGraph& graph, Vertex::Ptr& vertex, Visitor& visitor, const SkipFunction& skip,
                           Scratch& scratch, Wait&& wait)
    {
        Edge::PtrList& outEdges = scratch.edges;
        outEdges.clear();
        gatherOutEdges(graph, vertex, visitor, scratch);

        for(Edge::Ptr& edge : outEdges)
        {
            if(skip && skip(edge))
                continue;
            visitor.examineEdge(edge);
            const Vertex* target = edge->getTargetVertex().get();
            switch(visitor.mVertexStatus.get(target))
            {
            case Visitor::DISCOVERED:
                visitor.backEdge(edge);
                break;
            case Visitor::FINISHED:
                visitor.forwardOrCrossEdge(edge);
                break;
            case Visitor::UNDISCOVERED:
            {
                Vertex::Ptr discovered = edge->getTargetVertex();
                visitor.treeEdge(edge);
                wait(discovered);
                visitor.discoverVertex(discovered);
                markDiscovered(visitor, discovered);
                break;
            }
            }
        }
        const bool hasOutEdge = !outEdges.empty();
        outEdges.clear();
        visitor.mVertexStatus.set(vertex, Visitor::FINISHED);
        if(!hasOutEdge)
            visitor.leafVertex(vertex);
        visitor.finishVertex(vertex);
    }

private:
    /// Fills `scratch.edges` with the out-edges of `vertex` in the order of the graph's out-edge
    /// iterator and fetches the status slots of their targets ahead. Where the backend hands out
    /// its own pointers, they are fetched ahead in three passes (the pointers, the edges, the
    /// status slots) before the edges are copied, so that the memory reads of one vertex's edges
    /// overlap instead of waiting one after the other.
    static void gatherOutEdges(const BaseGraph& graph, const Vertex::Ptr& vertex, const Visitor& visitor,
                               Scratch& scratch)
    {
        Edge::PtrList& outEdges = scratch.edges;
        scratch.stored.clear();
        if(!graph.collectOutEdges(vertex, scratch.stored))
        {
            graph.getOutEdgeIterator(vertex)->appendRemaining(outEdges);
            for(const Edge::Ptr& edge : outEdges)
                visitor.mVertexStatus.prefetch(edge->getTargetVertex().get());
            return;
        }
        for(const Edge::Ptr* stored : scratch.stored)
            if(const Edge* edge = stored->get())
            {
                // The edge's count (in front of the object) and its end vertices.
                __builtin_prefetch(reinterpret_cast<const char*>(edge) - sizeof(void*));
                __builtin_prefetch(&edge->getTargetVertex());
            }
        for(const Edge::Ptr* stored : scratch.stored)
            if(const Edge* edge = stored->get())
                visitor.mVertexStatus.prefetch(edge->getTargetVertex().get());
        for(const Edge::Ptr* stored : scratch.stored)
            outEdges.push_back(*stored);
    }
};

} // namespace detail
} // namespace algorithms
} // namespace tessal

#endif
