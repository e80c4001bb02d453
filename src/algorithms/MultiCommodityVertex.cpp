#include <tessal/algorithms/MultiCommodityVertex.hpp>

#include <tessal/VertexTypeManager.hpp>
#include <tessal/algorithms/MultiCommodityArchive.hpp>

#include <boost/archive/detail/iserializer.hpp>
#include <boost/archive/detail/oserializer.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/set.hpp>
#include <boost/serialization/singleton.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include <locale>
#include <sstream>

namespace tessal {
namespace algorithms {

namespace {

/// Makes the serialization library's serializer objects of the types that the attribute text
/// writes with class information (the map and the two pairs; vectors and sets of numbers are
/// written without such objects). The library makes them on first use and enters them in tables
/// of its own without a lock; made here, while the library loads, no thread makes them later.
void makeSerializers()
{
    using boost::archive::detail::iserializer;
    using boost::archive::detail::oserializer;
    using boost::archive::text_iarchive;
    using boost::archive::text_oarchive;
    using boost::serialization::singleton;
    typedef MultiCommodityVertex::InFlowBoundsMap Map;
    typedef Map::value_type Entry;
    typedef MultiCommodityVertex::InFlowBounds Bounds;
    singleton<oserializer<text_oarchive, Map>>::get_const_instance();
    singleton<oserializer<text_oarchive, Entry>>::get_const_instance();
    singleton<oserializer<text_oarchive, Bounds>>::get_const_instance();
    singleton<iserializer<text_iarchive, Map>>::get_const_instance();
    singleton<iserializer<text_iarchive, Entry>>::get_const_instance();
    singleton<iserializer<text_iarchive, Bounds>>::get_const_instance();
}

/// Registers the class with the vertex type registry (an error if the name is registered
/// already) once the serializer objects exist.
[[maybe_unused]] const bool registered = [] {
    makeSerializers();
    VertexTypeManager::getInstance()->registerType<MultiCommodityVertex, Vertex>(true);
    return true;
}();

/// "[", the values joined by ",", "]".
template <typename T>
void writeList(std::ostream& out, const std::vector<T>& values)
{
    out << '[';
    for(std::size_t i = 0; i < values.size(); ++i)
        out << (i == 0 ? "" : ",") << values[i];
    out << ']';
}

} // namespace

constexpr uint32_t MultiCommodityVertex::NO_MAXIMUM;

MultiCommodityVertex::MultiCommodityVertex(const std::string& label) : Vertex(label) {}

MultiCommodityVertex::MultiCommodityVertex(uint32_t commodities, const std::string& label)
    : Vertex(label), mCommoditySupplyDemand(commodities, 0), mCommodityMinTransFlow(commodities, 0),
      mCommodityMaxTransFlow(commodities, NO_MAXIMUM)
{
}

MultiCommodityVertex::~MultiCommodityVertex() = default;

std::string MultiCommodityVertex::toString() const
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << getLabel() << '(' << getClassName() << ") supply/demand: ";
    writeList(text, mCommoditySupplyDemand);
    text << "\n         min-trans-flow: ";
    writeList(text, mCommodityMinTransFlow);
    text << "\n         max-trans-flow: ";
    writeList(text, mCommodityMaxTransFlow);
    return text.str();
}

void MultiCommodityVertex::registerAttributes(VertexTypeManager* manager) const
{
    typedef io::AttributeSerializationCallbacks Callbacks;
    manager->registerAttribute(getClassName(), "vertex_attributes",
                               static_cast<Callbacks::SerializeFunction>(&MultiCommodityVertex::serializeAttributes),
                               static_cast<Callbacks::DeserializeFunction>(&MultiCommodityVertex::deserializeAttributes),
                               static_cast<Callbacks::PrintFunction>(&MultiCommodityVertex::serializeAttributes));
}

std::string MultiCommodityVertex::serializeAttributes() const
{
    // The classic locale: the archive takes the stream's, and a grouping one would write
    // "1,000" where no reader expects it.
    std::ostringstream text;
    text.imbue(std::locale::classic());
    boost::archive::text_oarchive archive(text);
    archive << mCommoditySupplyDemand << mCommodityMinTransFlow << mCommodityMaxTransFlow << mCommoditiesInFlowBounds;
    // Taken while the archive is open: closing it appends a line end.
    return text.str();
}

void MultiCommodityVertex::deserializeAttributes(const std::string& text)
{
    detail::checkArchiveHeader(text);
    std::istringstream input(text);
    input.imbue(std::locale::classic());
    boost::archive::text_iarchive archive(input);
    std::vector<int32_t> supplyDemand;
    std::vector<uint32_t> minima;
    std::vector<uint32_t> maxima;
    InFlowBoundsMap inFlowBounds;
    detail::loadNumberVector(archive, supplyDemand, text.size());
    detail::loadNumberVector(archive, minima, text.size());
    detail::loadNumberVector(archive, maxima, text.size());
    // Sets and maps are filled entry by entry, so a large count costs nothing before the text
    // runs out.
    archive >> inFlowBounds;
    // All fields at once, so that a refused text leaves the vertex as it was.
    mCommoditySupplyDemand.swap(supplyDemand);
    mCommodityMinTransFlow.swap(minima);
    mCommodityMaxTransFlow.swap(maxima);
    mCommoditiesInFlowBounds.swap(inFlowBounds);
}

int32_t MultiCommodityVertex::getCommoditySupplyDemand(uint32_t commodity) const
{
    return mCommoditySupplyDemand.at(commodity);
}

void MultiCommodityVertex::setCommoditySupplyDemand(uint32_t commodity, int32_t supplyDemand)
{
    mCommoditySupplyDemand.at(commodity) = supplyDemand;
}

uint32_t MultiCommodityVertex::getCommodityMinTransFlow(uint32_t commodity) const
{
    return mCommodityMinTransFlow.at(commodity);
}

void MultiCommodityVertex::setCommodityMinTransFlow(uint32_t commodity, uint32_t minimum)
{
    mCommodityMinTransFlow.at(commodity) = minimum;
}

uint32_t MultiCommodityVertex::getCommodityMaxTransFlow(uint32_t commodity) const
{
    return mCommodityMaxTransFlow.at(commodity);
}

void MultiCommodityVertex::setCommodityMaxTransFlow(uint32_t commodity, uint32_t maximum)
{
    mCommodityMaxTransFlow.at(commodity) = maximum;
}

void MultiCommodityVertex::setCommoditiesMinInFlow(const CommoditySet& commodities, uint32_t minimum)
{
    auto entry = mCommoditiesInFlowBounds.find(commodities);
    if(entry != mCommoditiesInFlowBounds.end())
        entry->second.first = minimum;
    else
        mCommoditiesInFlowBounds.emplace(commodities, InFlowBounds(minimum, NO_MAXIMUM));
}

void MultiCommodityVertex::setCommoditiesMaxInFlow(const CommoditySet& commodities, uint32_t maximum)
{
    auto entry = mCommoditiesInFlowBounds.find(commodities);
    if(entry != mCommoditiesInFlowBounds.end())
        entry->second.second = maximum;
    else
        mCommoditiesInFlowBounds.emplace(commodities, InFlowBounds(0, maximum));
}

} // namespace algorithms
} // namespace tessal
