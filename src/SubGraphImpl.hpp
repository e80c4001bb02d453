// The generic base of backend sub-graph views that also hold a graph library's own filtered view.
#ifndef TESSAL_SUB_GRAPH_IMPL_HPP
#define TESSAL_SUB_GRAPH_IMPL_HPP

#include <tessal/SubGraph.hpp>

#include <memory>

namespace tessal {

/// A `SubGraph` that holds the library's filtered view of the same state (for library algorithms);
/// the derived class creates it. It changes no operation of `SubGraph`.
template <typename LibrarySubGraph>
class SubGraphImpl : public SubGraph
{
public:
    explicit SubGraphImpl(const BaseGraph::Ptr& graph) : SubGraph(graph) {}
    ~SubGraphImpl() override = default;

protected:
    /// The library's view; empty until the derived class sets it.
    std::shared_ptr<LibrarySubGraph> mpSubGraph;
};

} // namespace tessal

#endif
