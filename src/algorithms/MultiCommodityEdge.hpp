// The edge of the multi-commodity minimum-cost flow: a bundle capacity and, per commodity, a
// capacity, a cost and the computed flow. Registered as "MultiCommodityEdge" while the library
// loads.
#ifndef TESSAL_ALGORITHMS_MULTI_COMMODITY_EDGE_HPP
#define TESSAL_ALGORITHMS_MULTI_COMMODITY_EDGE_HPP

#include <tessal/Edge.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tessal {
namespace algorithms {

/// An edge for K commodities numbered 0 to K - 1. Its problem data and flows travel in graph
/// files as the attribute "edge_attributes", a Boost serialization text archive of the bundle
/// capacity and the three per-commodity lists (the sub-capacity map is not part of it).
///
/// The three per-commodity lists are expected to have the same length K, the number of
/// commodities of the problem; only reading an attribute text can give them other lengths.
class MultiCommodityEdge : public Edge
{
public:
    typedef std::shared_ptr<MultiCommodityEdge> Ptr;
    /// A set of commodity numbers.
    typedef std::set<uint32_t> CommoditySet;
    /// Commodity set to the bound of the summed flow of its commodities on this edge.
    typedef std::map<CommoditySet, uint32_t> SubCapacityMap;

    /// No end vertices, bundle capacity 0 and no commodities (the registry's prototype).
    explicit MultiCommodityEdge(const std::string& label = "");
    /// No end vertices, bundle capacity 0 and `commodities` commodities, each with capacity 0
    /// (the commodity may not use the edge), cost 1.0 and flow 0.
    MultiCommodityEdge(uint32_t commodities, const std::string& label = "");
    /// As the form above, from `source` to `target`.
    MultiCommodityEdge(const Vertex::Ptr& source, const Vertex::Ptr& target, uint32_t commodities,
                       const std::string& label = "");
    ~MultiCommodityEdge() override;

    /// "MultiCommodityEdge".
    std::string getClassName() const override { return "MultiCommodityEdge"; }
    /// The class name, ": UB:" and the bundle capacity, a line end, then for every commodity of
    /// the flow list " #<k>: cost: <cost>, ub: <capacity>, flow: <flow>" and a line end (the
    /// cost in six significant digits: 1, 2.5). The label does not appear; an entry missing from
    /// a shorter cost or capacity list shows as "-".
    std::string toString() const override;
    using Edge::toString;

    /// Registers "edge_attributes" (`serializeAttributes`, `deserializeAttributes`, printed by
    /// `serializeAttributes`) for this type.
    /// \throws std::invalid_argument when `manager` has not registered this type
    void registerAttributes(EdgeTypeManager* manager) const override;
    /// A new, unowned copy with label, UUID, graph ids, end vertices and every field.
    Edge* getClone() const override { return new MultiCommodityEdge(*this); }

    /// The attribute text: a Boost text archive (default flags, taken without the line end that
    /// closing the archive adds) of the bundle capacity, the capacities, the costs and the flows.
    /// Capacity 10, two commodities with capacities 5 and 0, costs 1 and 2.5, flows 0 and 0:
    /// "22 serialization::archive 18 10 2 0 5 0 2 0 1.00000000000000000e+00
    /// 2.50000000000000000e+00 2 0 0 0" (one line; 18 is the archive version of Boost 1.74).
    /// \throws boost::archive::archive_exception when the text cannot be written
    std::string serializeAttributes() const;
    /// Replaces the bundle capacity and the three lists (with the stored lengths) by those that
    /// `text`, a text of `serializeAttributes` of this or an older archive version, holds; the
    /// sub-capacity map stays as it is.
    /// \throws boost::archive::archive_exception for any other text (wrong signature, newer
    ///         archive version, missing or malformed numbers, a count longer than the text);
    ///         nothing changes then
    void deserializeAttributes(const std::string& text);

    /// The upper bound of the summed flow of all commodities (the bundle capacity).
    uint32_t getCapacityUpperBound() const { return mCapacityUpperBound; }
    void setCapacityUpperBound(uint32_t bound) { mCapacityUpperBound = bound; }

    /// The upper bound of commodity `commodity`'s flow; 0 forbids the commodity on this edge.
    /// \throws std::out_of_range for a commodity at or beyond the list's length
    uint32_t getCommodityCapacityUpperBound(uint32_t commodity) const;
    /// \throws std::out_of_range for a commodity at or beyond the list's length; nothing changes
    void setCommodityCapacityUpperBound(uint32_t commodity, uint32_t bound);
    const std::vector<uint32_t>& getCommodityCapacityUpperBounds() const { return mCommodityCapacityUpperBounds; }

    /// The cost of one unit of `commodity` on this edge.
    /// \throws std::out_of_range for a commodity at or beyond the list's length
    double getCommodityCost(uint32_t commodity) const;
    /// \throws std::out_of_range for a commodity at or beyond the list's length; nothing changes
    void setCommodityCost(uint32_t commodity, double cost);
    const std::vector<double>& getCommodityCosts() const { return mCommodityCosts; }

    /// The flow of `commodity` on this edge (written by `MultiCommodityMinCostFlow::solve`).
    /// \throws std::out_of_range for a commodity at or beyond the list's length
    uint32_t getCommodityFlow(uint32_t commodity) const;
    /// \throws std::out_of_range for a commodity at or beyond the list's length; nothing changes
    void setCommodityFlow(uint32_t commodity, uint32_t flow);
    const std::vector<uint32_t>& getCommodityFlows() const { return mCommodityFlows; }

    /// The bounds of the summed flow of sets of commodities on this edge.
    const SubCapacityMap& getSubCapacityUpperBounds() const { return mSubCapacityUpperBounds; }
    /// The summed flow of the commodities of `commodities` on this edge may not exceed `bound`
    /// (replaces an earlier bound of the same set).
    void setSubCapacityUpperBound(const CommoditySet& commodities, uint32_t bound)
    {
        mSubCapacityUpperBounds[commodities] = bound;
    }

    /// False while this type registers itself, true once it is registered.
    static bool msRegistration;

protected:
    MultiCommodityEdge(const MultiCommodityEdge&) = default;

private:
    uint32_t mCapacityUpperBound = 0;
    std::vector<uint32_t> mCommodityCapacityUpperBounds;
    SubCapacityMap mSubCapacityUpperBounds;
    std::vector<double> mCommodityCosts;
    std::vector<uint32_t> mCommodityFlows;
};

} // namespace algorithms
} // namespace tessal

#endif
