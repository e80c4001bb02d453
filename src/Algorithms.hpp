// Whole-graph queries that backends may provide.
#ifndef TESSAL_ALGORITHMS_HPP
#define TESSAL_ALGORITHMS_HPP

#include <memory>

namespace tessal {

class BaseGraph;
class SubGraph;

class Algorithms
{
public:
    virtual ~Algorithms() = default;

    /// A view of `graph` in which exactly one vertex per weakly connected component is enabled.
    /// \throws std::runtime_error in the base version
    virtual std::shared_ptr<SubGraph> identifyConnectedComponents(const std::shared_ptr<BaseGraph>& graph) const;

    /// True when the graph is (weakly) connected.
    /// \throws std::runtime_error in the base version
    virtual bool isConnected() const;
};

} // namespace tessal

#endif
