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

    /// The number of vertices whose out-edges `collectAhead` gathers at a time.
    static constexpr size_t kAhead = 64;

    /// What `takeVertex` needs between calls, so that it is allocated once per run.
    struct Scratch
    {
        /// The out-edges of the vertex being taken; the edge callbacks get references into it.
        Edge::PtrList edges;
        /// The addresses of the graph's own pointers to the out-edges of the vertices
        /// `gathered[next]` to `gathered[count - 1]`, valid while the graph's change count is
        /// `changes`.
        std::vector<const Edge::Ptr*> stored[kAhead];
        const Vertex* gathered[kAhead] = {};
        size_t next = 0;
        size_t count = 0;
        uint64_t changes = 0;
    };

    /// True when the out-edges that `collectAhead` gathered are all taken.
    static bool aheadTaken(const Scratch& scratch) { return scratch.next == scratch.count; }

    /// Gathers the out-edges of the first `kAhead` vertices of [`first`, `last`), the vertices
    /// that the search takes next in this order, where the backend hands out its own pointers
    /// (`BaseGraph::collectOutEdges`): the memory reads of their edge lists then overlap. Nothing
    /// is called back; `takeVertex` uses what it finds gathered for its vertex while the graph is
    /// unchanged and gathers anew otherwise, so the search sees exactly what it would without.
    template <typename Iterator>
    static void collectAhead(const BaseGraph& graph, const Visitor& visitor, Iterator first, Iterator last,
                             Scratch& scratch)
    {
        const Vertex::Ptr* vertices[kAhead];
        size_t count = 0;
        for(; first != last && count < kAhead; ++first)
            vertices[count++] = &*first;
        scratch.next = 0;
        scratch.count = 0;
        scratch.count = graph.collectOutEdges(vertices, count, scratch.stored);
        for(size_t k = 0; k < scratch.count; ++k)
        {
            // The search drops its reference and records the vertex as finished once it is done.
            scratch.gathered[k] = vertices[k]->get();
            prefetchCount(scratch.gathered[k]);
            visitor.mVertexStatus.prefetch(scratch.gathered[k]);
        }
        scratch.changes = graph.getChangeCount();
        if(scratch.count > 0)
            startPipeline(visitor, scratch);
    }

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
    /// iterator and fetches what the search reads of them ahead. Where the backend hands out its
    /// own pointers, the edges gathered ahead go through a pipeline, a step per vertex taken:
    /// two vertices ahead, the edges' counts and targets are fetched; one ahead, the status slots
    /// of the targets; for this vertex, the counts of the targets not reached yet (a tree edge
    /// copies its target). Then the edges are copied from the graph's pointers.
    static void gatherOutEdges(const BaseGraph& graph, const Vertex::Ptr& vertex, const Visitor& visitor,
                               Scratch& scratch)
    {
        Edge::PtrList& outEdges = scratch.edges;
        const bool gathered = scratch.next < scratch.count && scratch.gathered[scratch.next] == vertex.get() &&
                              graph.getChangeCount() == scratch.changes;
        if(!gathered)
        {
            const Vertex::Ptr* one = &vertex;
            scratch.next = 0;
            scratch.count = graph.collectOutEdges(&one, 1, scratch.stored);
            if(scratch.count == 0)
            {
                graph.getOutEdgeIterator(vertex)->appendRemaining(outEdges);
                for(const Edge::Ptr& edge : outEdges)
                    visitor.mVertexStatus.prefetch(edge->getTargetVertex().get());
                return;
            }
            scratch.gathered[0] = vertex.get();
            scratch.changes = graph.getChangeCount();
            startPipeline(visitor, scratch);
        }
        const size_t taken = scratch.next++;
        if(taken + kPointersAhead < scratch.count)
            prefetchPointers(scratch.stored[taken + kPointersAhead]);
        if(taken + kEdgesAhead < scratch.count)
            prefetchEdges(scratch.stored[taken + kEdgesAhead]);
        if(taken + kStatusesAhead < scratch.count)
            prefetchStatuses(visitor, scratch.stored[taken + kStatusesAhead]);
        const std::vector<const Edge::Ptr*>& stored = scratch.stored[taken];
        for(const Edge::Ptr* pointer : stored)
            if(const Edge* edge = pointer->get())
            {
                const Vertex* target = edge->getTargetVertex().get();
                if(target && visitor.mVertexStatus.get(target) == Visitor::UNDISCOVERED)
                    prefetchCount(target);
            }
        for(const Edge::Ptr* pointer : stored)
            outEdges.push_back(*pointer);
    }

    /// How many vertices ahead `gatherOutEdges` fetches the edges and the status slots of their
    /// targets.
    static constexpr size_t kPointersAhead = 8;
    static constexpr size_t kEdgesAhead = 4;
    static constexpr size_t kStatusesAhead = 2;

    /// The first steps of the pipeline of `gatherOutEdges` for the vertices gathered last: the
    /// steps that the vertices taken before would have made.
    static void startPipeline(const Visitor& visitor, const Scratch& scratch)
    {
        for(size_t k = 0; k < kPointersAhead && k < scratch.count; ++k)
            prefetchPointers(scratch.stored[k]);
        for(size_t k = 0; k < kEdgesAhead && k < scratch.count; ++k)
            prefetchEdges(scratch.stored[k]);
        for(size_t k = 0; k < kStatusesAhead && k < scratch.count; ++k)
            prefetchStatuses(visitor, scratch.stored[k]);
    }

    /// Asks the processor to fetch the count in front of an object that `std::make_shared` made.
    static void prefetchCount(const void* object)
    {
        __builtin_prefetch(static_cast<const char*>(object) - sizeof(void*));
    }

    /// Asks the processor to fetch the graph's pointers to the edges.
    static void prefetchPointers(const std::vector<const Edge::Ptr*>& stored)
    {
        for(const Edge::Ptr* pointer : stored)
            __builtin_prefetch(pointer);
    }

    /// Asks the processor to fetch each edge's count and end vertices.
    static void prefetchEdges(const std::vector<const Edge::Ptr*>& stored)
    {
        for(const Edge::Ptr* pointer : stored)
            if(const Edge* edge = pointer->get())
            {
                prefetchCount(edge);
                __builtin_prefetch(&edge->getTargetVertex());
            }
    }

    /// Asks the processor to fetch the status slot of each edge's target.
    static void prefetchStatuses(const Visitor& visitor, const std::vector<const Edge::Ptr*>& stored)
    {
        for(const Edge::Ptr* pointer : stored)
            if(const Edge* edge = pointer->get())
                visitor.mVertexStatus.prefetch(edge->getTargetVertex().get());
    }
};

} // namespace detail
} // namespace algorithms
} // namespace tessal

#endif
