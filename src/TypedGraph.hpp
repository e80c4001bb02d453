// The generic base of the backends: a BaseGraph that owns one graph-library object.
#ifndef TESSAL_TYPED_GRAPH_HPP
#define TESSAL_TYPED_GRAPH_HPP

#include <tessal/BaseGraph.hpp>

namespace tessal {

/// A graph whose storage is one default-constructed object of `LibraryGraph`, destroyed with it.
/// It overrides nothing of `Base` (which is `BaseGraph`).
template <typename LibraryGraph, typename Base = BaseGraph>
class TypedGraph : public Base
{
public:
    typedef LibraryGraph library_graph_type;

    ~TypedGraph() override = default;

    /// The library graph. Algorithms may attach their own maps to it; the backend's element ids
    /// are the library's ids.
    LibraryGraph& getLibraryGraph() { return mGraph; }
    const LibraryGraph& getLibraryGraph() const { return mGraph; }

protected:
    /// A directed graph of the given backend with the next graph id and an empty library graph.
    explicit TypedGraph(BaseGraph::ImplementationType type) : Base(type, true) {}

    LibraryGraph mGraph;
};

} // namespace tessal

#endif
