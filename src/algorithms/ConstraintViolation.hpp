// One constraint of a multi-commodity flow that the flows stored in the edges miss: the vertex
// or edge, the commodities, by how much, and the inflow and outflow considered.
#ifndef TESSAL_ALGORITHMS_CONSTRAINT_VIOLATION_HPP
#define TESSAL_ALGORITHMS_CONSTRAINT_VIOLATION_HPP

#include <tessal/algorithms/MultiCommodityEdge.hpp>
#include <tessal/algorithms/MultiCommodityVertex.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tessal {
namespace algorithms {

/// A record of `MultiCommodityMinCostFlow::validateInflow`; a plain value that shares its vertex
/// or edge with the graph.
class ConstraintViolation
{
public:
    enum Type : int32_t
    {
        FlowBalance = 0,   ///< outflow - inflow of one commodity differs from the supply/demand
        MinFlow = 1,       ///< a demand vertex receives less of one commodity than its demand
        TransFlow = 2,     ///< the inflow or the outflow of one commodity is below the minimum trans-flow
        TotalMinFlow = 3,  ///< the sum of a vertex's `MinFlow` deltas is not 0
        TotalTransFlow = 4 ///< the sum of a vertex's `TransFlow` deltas is not 0
    };

    /// "MinFlow", "TransFlow", "TotalMinFlow", "TotalTransFlow"; `FlowBalance` has no entry and
    /// is printed as an empty text. Built on the first call and never destroyed.
    static const std::map<Type, std::string>& typeTexts();
    // The table above, bound before any static initialiser of a file that includes this header runs.
    static inline const std::map<Type, std::string>& TypeTxt = typeTexts();

    /// A violation at `vertex` for one commodity.
    ConstraintViolation(const MultiCommodityVertex::Ptr& vertex, uint32_t commodity, int32_t delta, uint32_t inFlow,
                        uint32_t outFlow, Type type);
    /// A violation at `vertex` for a set of commodities.
    ConstraintViolation(const MultiCommodityVertex::Ptr& vertex, const std::set<uint32_t>& commodities, int32_t delta,
                        uint32_t inFlow, uint32_t outFlow, Type type);
    /// A violation at `edge` for one commodity.
    ConstraintViolation(const MultiCommodityEdge::Ptr& edge, uint32_t commodity, int32_t delta, uint32_t inFlow,
                        uint32_t outFlow, Type type);
    /// A violation at `edge` for a set of commodities.
    ConstraintViolation(const MultiCommodityEdge::Ptr& edge, const std::set<uint32_t>& commodities, int32_t delta,
                        uint32_t inFlow, uint32_t outFlow, Type type);

    /// The one commodity of the record.
    /// \throws std::runtime_error "tessal::algorithms::ConstraintViolation::getCommodity: no
    ///         commodities set for constraint violation" without one, "...: multiple commodities
    ///         available for constraint violation" with several
    uint32_t getCommodity() const;

    /// The record's lines, each indented by `indent` blanks and ended by a line end:
    /// "ConstraintViolation of <type text>:", the vertex's or edge's `toString(indent + 4)` (or
    /// "no edge or vertex set"), then "    commodities: [ 1 ]", "    delta: -2",
    /// "    inFlow: 3", "    outFlow: 0".
    std::string toString(size_t indent = 0) const;
    /// `indent` blanks, "ConstraintsViolations:" and a line end, then every record at
    /// `indent + 4`.
    static std::string toString(const std::vector<ConstraintViolation>& violations, size_t indent = 0);
    /// "[ ", every member in ascending order followed by " ", "]": "[ 0 2 ]", "[ ]".
    static std::string toString(const std::set<uint32_t>& commodities);

    const MultiCommodityVertex::Ptr& getVertex() const { return mpVertex; }
    const MultiCommodityEdge::Ptr& getEdge() const { return mpEdge; }
    const std::set<uint32_t>& getCommodities() const { return mCommodityIds; }
    int32_t getDelta() const { return mDelta; }
    uint32_t getInFlow() const { return mInFlow; }
    uint32_t getOutFlow() const { return mOutFlow; }
    Type getType() const { return mType; }

private:
    MultiCommodityVertex::Ptr mpVertex;
    MultiCommodityEdge::Ptr mpEdge;
    std::set<uint32_t> mCommodityIds;
    int32_t mDelta;
    uint32_t mInFlow;
    uint32_t mOutFlow;
    Type mType;
};

} // namespace algorithms
} // namespace tessal

#endif
