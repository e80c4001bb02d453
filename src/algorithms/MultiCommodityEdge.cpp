/*
 * Stores the bundle capacity and the per-commodity lists of an edge, and converts them to a Boost
 * text archive and back. A static initialiser puts the type into the edge type registry, and
 * registerAttributes then hands that registry the callbacks for the archive text. The lists are
 * parallel, so one commodity number indexes each of them. The constructors give them equal
 * lengths, while reading a text replaces them with whatever lengths it holds.
 */
#include <tessal/algorithms/MultiCommodityEdge.hpp>

#include <tessal/EdgeTypeManager.hpp>
#include <tessal/algorithms/MultiCommodityArchive.hpp>

#include <boost/serialization/vector.hpp>

#include <locale>
#include <sstream>

namespace tessal {
namespace algorithms {

namespace {

/// Registers the class with the edge type registry (an error if the name is registered already).
bool registerWithManager()
{
    EdgeTypeManager::getInstance()->registerType<MultiCommodityEdge, Edge>(true);
    return true;
}

/// Entry `index` of `values` in a text stream, "-" when the list is shorter.
template <typename T>
void writeEntry(std::ostream& out, const std::vector<T>& values, std::size_t index)
{
    if(index < values.size())
        out << values[index];
    else
        out << '-';
}

} // namespace

// Static storage is zeroed before this initialiser runs, so code called during the registration
// still sees false here.
bool MultiCommodityEdge::msRegistration = registerWithManager();

MultiCommodityEdge::MultiCommodityEdge(const std::string& label) : Edge(label) {}

// The parentheses matter: they ask for a number of equal entries. With braces, a count of 3 would
// give the capacity list the two entries 3 and 0 instead of three zeros.
MultiCommodityEdge::MultiCommodityEdge(uint32_t commodities, const std::string& label)
    : Edge(label), mCommodityCapacityUpperBounds(commodities, 0), mCommodityCosts(commodities, 1.0),
      mCommodityFlows(commodities, 0)
{
}

MultiCommodityEdge::MultiCommodityEdge(const Vertex::Ptr& source, const Vertex::Ptr& target, uint32_t commodities,
                                       const std::string& label)
    : Edge(source, target, label), mCommodityCapacityUpperBounds(commodities, 0), mCommodityCosts(commodities, 1.0),
      mCommodityFlows(commodities, 0)
{
}

MultiCommodityEdge::~MultiCommodityEdge() = default;

std::string MultiCommodityEdge::toString() const
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << getClassName() << ": UB:" << mCapacityUpperBound << '\n';
    // The flow list sets the number of lines, so its entries can be indexed directly, while the
    // other two lists may be shorter and go through writeEntry.
    for(std::size_t i = 0; i < mCommodityFlows.size(); ++i)
    {
        text << " #" << i << ": cost: ";
        writeEntry(text, mCommodityCosts, i);
        text << ", ub: ";
        writeEntry(text, mCommodityCapacityUpperBounds, i);
        text << ", flow: " << mCommodityFlows[i] << '\n';
    }
    return text.str();
}

void MultiCommodityEdge::registerAttributes(EdgeTypeManager* manager) const
{
    typedef io::AttributeSerializationCallbacks Callbacks;
    manager->registerAttribute(getClassName(), "edge_attributes",
                               static_cast<Callbacks::SerializeFunction>(&MultiCommodityEdge::serializeAttributes),
                               static_cast<Callbacks::DeserializeFunction>(&MultiCommodityEdge::deserializeAttributes),
                               static_cast<Callbacks::PrintFunction>(&MultiCommodityEdge::serializeAttributes));
}

std::string MultiCommodityEdge::serializeAttributes() const
{
    // The classic locale: the archive takes the stream's, and a grouping one would write
    // "1,000" where no reader expects it.
    std::ostringstream text;
    text.imbue(std::locale::classic());
    boost::archive::text_oarchive archive(text);
    // The archive stores no field names, so deserializeAttributes has to read in exactly this
    // order. A field added or moved here makes existing texts unreadable or assigns their numbers
    // to the wrong fields.
    archive << mCapacityUpperBound << mCommodityCapacityUpperBounds << mCommodityCosts << mCommodityFlows;
    // Taken while the archive is open: closing it appends a line end.
    return text.str();
}

void MultiCommodityEdge::deserializeAttributes(const std::string& text)
{
    detail::checkArchiveHeader(text);
    std::istringstream input(text);
    input.imbue(std::locale::classic());
    boost::archive::text_iarchive archive(input);
    uint32_t capacity = 0;
    std::vector<uint32_t> capacities;
    std::vector<double> costs;
    std::vector<uint32_t> flows;
    archive >> capacity;
    // The text length serves as the upper limit for the stored count, so a damaged count is
    // refused instead of leading to a huge allocation.
    detail::loadNumberVector(archive, capacities, text.size());
    detail::loadNumberVector(archive, costs, text.size());
    detail::loadNumberVector(archive, flows, text.size());
    // All fields at once, so that a refused text leaves the edge as it was.
    mCapacityUpperBound = capacity;
    // Swapping vectors does not throw, so once the reading above has succeeded the replacement
    // cannot stop halfway.
    mCommodityCapacityUpperBounds.swap(capacities);
    mCommodityCosts.swap(costs);
    mCommodityFlows.swap(flows);
}

// Each accessor checks the number against its own list, not against a common length. After reading
// a text with two capacities and one cost, commodity 1 has a capacity, but getCommodityCost(1)
// throws.
uint32_t MultiCommodityEdge::getCommodityCapacityUpperBound(uint32_t commodity) const
{
    return mCommodityCapacityUpperBounds.at(commodity);
}

void MultiCommodityEdge::setCommodityCapacityUpperBound(uint32_t commodity, uint32_t bound)
{
    mCommodityCapacityUpperBounds.at(commodity) = bound;
}

double MultiCommodityEdge::getCommodityCost(uint32_t commodity) const
{
    return mCommodityCosts.at(commodity);
}

void MultiCommodityEdge::setCommodityCost(uint32_t commodity, double cost)
{
    mCommodityCosts.at(commodity) = cost;
}

uint32_t MultiCommodityEdge::getCommodityFlow(uint32_t commodity) const
{
    return mCommodityFlows.at(commodity);
}

void MultiCommodityEdge::setCommodityFlow(uint32_t commodity, uint32_t flow)
{
    mCommodityFlows.at(commodity) = flow;
}

} // namespace algorithms
} // namespace tessal
