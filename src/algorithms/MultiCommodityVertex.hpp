// The vertex of the multi-commodity minimum-cost flow: per commodity a supply or demand and
// bounds of the inflow, and inflow bounds of sets of commodities. Registered as
// "MultiCommodityVertex" while the library loads.
#ifndef TESSAL_ALGORITHMS_MULTI_COMMODITY_VERTEX_HPP
#define TESSAL_ALGORITHMS_MULTI_COMMODITY_VERTEX_HPP

#include <tessal/Vertex.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tessal {
namespace algorithms {

/// A vertex for K commodities numbered 0 to K - 1. Its problem data travel in graph files as the
/// attribute "vertex_attributes", a Boost serialization text archive of the three per-commodity
/// lists and the in-flow bounds of commodity sets.
///
/// The three per-commodity lists are expected to have the same length K; only reading an
/// attribute text can give them other lengths.
class MultiCommodityVertex : public Vertex
{
public:
    typedef std::shared_ptr<MultiCommodityVertex> Ptr;
    /// A set of commodity numbers.
    typedef std::set<uint32_t> CommoditySet;
    /// Minimum (first) and maximum (second) of a summed inflow.
    typedef std::pair<uint32_t, uint32_t> InFlowBounds;
    /// Commodity set to the bounds of the summed inflow of its commodities.
    typedef std::map<CommoditySet, InFlowBounds> InFlowBoundsMap;

    /// The maximum that stands for "no maximum" (4294967295); a minimum of 0 is no minimum.
    static constexpr uint32_t NO_MAXIMUM = 0xffffffffu;

    /// No commodities (the registry's prototype).
    explicit MultiCommodityVertex(const std::string& label = "");
    /// `commodities` commodities, each with supply/demand 0 and no trans-flow minimum or maximum.
    MultiCommodityVertex(uint32_t commodities, const std::string& label = "");
    ~MultiCommodityVertex() override;

    /// "MultiCommodityVertex".
    std::string getClassName() const override { return "MultiCommodityVertex"; }
    /// Three lines: the label, "(MultiCommodityVertex)", " supply/demand: [3,-3]" and a line end;
    /// nine blanks, "min-trans-flow: [0,0]" and a line end; nine blanks and
    /// "max-trans-flow: [4294967295,4294967295]" without a line end.
    std::string toString() const override;
    using Vertex::toString;

    /// Registers "vertex_attributes" (`serializeAttributes`, `deserializeAttributes`, printed by
    /// `serializeAttributes`) for this type.
    /// \throws std::invalid_argument when `manager` has not registered this type
    void registerAttributes(VertexTypeManager* manager) const override;
    /// A new, unowned copy with label, UUID, graph ids and every field.
    Vertex* getClone() const override { return new MultiCommodityVertex(*this); }

    /// The attribute text: a Boost text archive (default flags, taken without the line end that
    /// closing the archive adds) of the supplies/demands, the minimum and maximum trans-flows and
    /// the in-flow bounds. Supplies 3 and -3, nothing else set: "22 serialization::archive 18
    /// 2 0 3 -3 2 0 0 0 2 0 4294967295 4294967295 0 0 0 0" (one line; 18 is the archive version
    /// of Boost 1.74).
    /// \throws boost::archive::archive_exception when the text cannot be written
    std::string serializeAttributes() const;
    /// Replaces the three lists (with the stored lengths) and the in-flow bounds by those that
    /// `text`, a text of `serializeAttributes` of this or an older archive version, holds.
    /// \throws boost::archive::archive_exception for any other text (wrong signature, newer
    ///         archive version, missing or malformed numbers, a count longer than the text);
    ///         nothing changes then
    void deserializeAttributes(const std::string& text);

    /// The supply (positive: a source) or demand (negative: a sink) of `commodity`.
    /// \throws std::out_of_range for a commodity at or beyond the list's length
    int32_t getCommoditySupplyDemand(uint32_t commodity) const;
    /// \throws std::out_of_range for a commodity at or beyond the list's length; nothing changes
    void setCommoditySupplyDemand(uint32_t commodity, int32_t supplyDemand);
    const std::vector<int32_t>& getCommoditySupplyDemands() const { return mCommoditySupplyDemand; }

    /// The least inflow of `commodity` into this vertex; 0: no minimum.
    /// \throws std::out_of_range for a commodity at or beyond the list's length
    uint32_t getCommodityMinTransFlow(uint32_t commodity) const;
    /// \throws std::out_of_range for a commodity at or beyond the list's length; nothing changes
    void setCommodityMinTransFlow(uint32_t commodity, uint32_t minimum);
    const std::vector<uint32_t>& getCommodityMinTransFlows() const { return mCommodityMinTransFlow; }

    /// The largest inflow of `commodity` into this vertex; `NO_MAXIMUM`: no maximum.
    /// \throws std::out_of_range for a commodity at or beyond the list's length
    uint32_t getCommodityMaxTransFlow(uint32_t commodity) const;
    /// \throws std::out_of_range for a commodity at or beyond the list's length; nothing changes
    void setCommodityMaxTransFlow(uint32_t commodity, uint32_t maximum);
    const std::vector<uint32_t>& getCommodityMaxTransFlows() const { return mCommodityMaxTransFlow; }

    /// The least summed inflow of the commodities of `commodities` becomes `minimum`; a new set
    /// gets no maximum.
    void setCommoditiesMinInFlow(const CommoditySet& commodities, uint32_t minimum);
    /// The largest summed inflow of the commodities of `commodities` becomes `maximum`; a new set
    /// gets no minimum.
    void setCommoditiesMaxInFlow(const CommoditySet& commodities, uint32_t maximum);
    const InFlowBoundsMap& getCommoditiesInFlowBounds() const { return mCommoditiesInFlowBounds; }

protected:
    MultiCommodityVertex(const MultiCommodityVertex&) = default;

private:
    std::vector<int32_t> mCommoditySupplyDemand;
    std::vector<uint32_t> mCommodityMinTransFlow;
    std::vector<uint32_t> mCommodityMaxTransFlow;
    InFlowBoundsMap mCommoditiesInFlowBounds;
};

} // namespace algorithms
} // namespace tessal

#endif
