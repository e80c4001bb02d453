// Graph elements and the process-wide registry of live elements.
#include <tessal/GraphElement.hpp>

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <boost/uuid/entropy_error.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <sys/random.h>
#include <typeinfo>
#include <vector>

namespace tessal {

namespace {

/// UUID to the element registered under it: an open-addressing hash table with linear probing, so
/// that registering and unregistering one of a million elements costs one probe into one array
/// rather than a node allocation and a walk through separately allocated nodes.
class LiveElements
{
public:
    /// Registers `element` under `uuid`, replacing the element registered there.
    void set(const boost::uuids::uuid& uuid, GraphElement* element)
    {
        if(2 * (mSize + 1) > mSlots.size())
            grow();
        Slot& slot = mSlots[probe(uuid)];
        if(!slot.element)
            ++mSize;
        slot.uuid = uuid;
        slot.element = element;
    }

    /// The element registered under `uuid`, or null.
    GraphElement* find(const boost::uuids::uuid& uuid) const
    {
        return mSlots.empty() ? nullptr : mSlots[probe(uuid)].element;
    }

    /// Unregisters `uuid` when `element` is what is registered under it.
    void erase(const boost::uuids::uuid& uuid, const GraphElement* element)
    {
        if(mSlots.empty())
            return;
        size_t hole = probe(uuid);
        if(mSlots[hole].element != element)
            return;
        mSlots[hole].element = nullptr;
        --mSize;
        // Shift later entries of the probe run back, so that every entry stays reachable from its
        // home slot without markers for deleted slots.
        const size_t mask = mSlots.size() - 1;
        for(size_t next = (hole + 1) & mask; mSlots[next].element; next = (next + 1) & mask)
        {
            size_t home = homeSlot(mSlots[next].uuid);
            // Move the entry into the hole unless its home lies cyclically in (hole, next].
            bool homeAfterHole = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
            if(!homeAfterHole)
            {
                mSlots[hole] = mSlots[next];
                mSlots[next].element = nullptr;
                hole = next;
            }
        }
    }

private:
    struct Slot
    {
        boost::uuids::uuid uuid;
        GraphElement* element = nullptr; ///< null: the slot is free
    };

    size_t homeSlot(const boost::uuids::uuid& uuid) const
    {
        // UUIDs given by setUuid need not be random: mix all 16 bytes.
        uint64_t low, high;
        std::memcpy(&low, uuid.data, 8);
        std::memcpy(&high, uuid.data + 8, 8);
        uint64_t hash = (low ^ (high * 0x9E3779B97F4A7C15ULL)) * 0xBF58476D1CE4E5B9ULL;
        hash ^= hash >> 31;
        return static_cast<size_t>(hash) & (mSlots.size() - 1);
    }

    /// The slot of `uuid`, or the free slot where it would go.
    size_t probe(const boost::uuids::uuid& uuid) const
    {
        const size_t mask = mSlots.size() - 1;
        size_t index = homeSlot(uuid);
        while(mSlots[index].element && mSlots[index].uuid != uuid)
            index = (index + 1) & mask;
        return index;
    }

    void grow()
    {
        std::vector<Slot> old(std::max<size_t>(64, 2 * mSlots.size()));
        old.swap(mSlots);
        mSize = 0;
        for(const Slot& slot : old)
            if(slot.element)
                set(slot.uuid, slot.element);
    }

    std::vector<Slot> mSlots; ///< a power of two in size, at most half full
    size_t mSize = 0;
};

/// The registry of live elements. Created on first use and never destroyed, so elements that
/// static objects hold (the type registries' prototypes) may unregister at exit.
LiveElements& liveElements()
{
    static auto* const registry = new LiveElements();
    return *registry;
}

/// Random bytes from the operating system, fetched a block at a time: one system call serves 256
/// UUIDs instead of one.
class RandomBytes
{
public:
    void fill(uint8_t* target, size_t count)
    {
        if(mAvailable < count)
            refill();
        std::memcpy(target, mBuffer + sizeof(mBuffer) - mAvailable, count);
        // Each byte is handed out once.
        std::memset(mBuffer + sizeof(mBuffer) - mAvailable, 0, count);
        mAvailable -= count;
    }

private:
    void refill()
    {
        size_t filled = 0;
        while(filled < sizeof(mBuffer))
        {
            ssize_t n = ::getrandom(mBuffer + filled, sizeof(mBuffer) - filled, 0);
            if(n < 0)
            {
                if(errno == EINTR)
                    continue;
                throw boost::uuids::entropy_error(errno, "getrandom");
            }
            filled += static_cast<size_t>(n);
        }
        mAvailable = sizeof(mBuffer);
    }

    uint8_t mBuffer[4096];
    size_t mAvailable = 0;
};

/// A random RFC 4122 version-4 UUID.
/// \throws boost::uuids::entropy_error when the system's random source fails
boost::uuids::uuid randomUuid()
{
    static auto* const source = new RandomBytes();
    boost::uuids::uuid uuid;
    source->fill(uuid.data, sizeof(uuid.data));
    uuid.data[6] = static_cast<uint8_t>((uuid.data[6] & 0x0F) | 0x40); // version 4
    uuid.data[8] = static_cast<uint8_t>((uuid.data[8] & 0x3F) | 0x80); // RFC 4122 variant
    return uuid;
}

} // namespace

GraphElement::GraphElement(const std::string& label)
    : mUuid(randomUuid())
    , mLabel(label)
{
    registerElement();
}

GraphElement::GraphElement(const GraphElement& other)
    : std::enable_shared_from_this<GraphElement>(other)
    , mGraphIds(other.mGraphIds)
    , mUuid(other.mUuid)
    , mLabel(other.mLabel)
{}

GraphElement::~GraphElement()
{
    unregisterElement();
}

void GraphElement::registerElement()
{
    liveElements().set(mUuid, this);
    mRegistered = true;
}

void GraphElement::unregisterElement()
{
    if(!mRegistered)
        return;
    // Another element may have taken the entry over (setUuid to an existing UUID); it stays.
    liveElements().erase(mUuid, this);
    mRegistered = false;
}

void GraphElement::renewUuid()
{
    unregisterElement();
    mUuid = randomUuid();
    registerElement();
}

std::string GraphElement::toString(unsigned int indent) const
{
    return std::string(indent, ' ') + getClassName();
}

unsigned int GraphElement::getId(unsigned int graphId) const
{
    auto it = mGraphIds.find(graphId);
    if(it == mGraphIds.end())
        throw std::runtime_error("GraphElement: this graph element '" + toString() +
                                 "' is not part of the given graph (id:" + std::to_string(graphId) + ")");
    return it->second;
}

std::vector<uint32_t> GraphElement::getGraphAssociations() const
{
    std::vector<uint32_t> ids;
    ids.reserve(mGraphIds.size());
    for(const auto& entry : mGraphIds)
        ids.push_back(entry.first);
    return ids;
}

std::string GraphElement::toPrefixedString(unsigned int graphId) const
{
    return std::to_string(getId(graphId)) + ": " + toString();
}

GraphElement::Ptr GraphElement::getSharedFromThis()
{
    return shared_from_this();
}

namespace {

/// The value of a hexadecimal digit (either case), or -1.
int hexValue(char c)
{
    if(c >= '0' && c <= '9')
        return c - '0';
    if(c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if(c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/// The UUID of its 36-character text form: 32 hexadecimal digits in groups of 8, 4, 4, 4 and 12
/// joined by "-", nothing before or after. Files hold a UUID per element, so this is the fast
/// path of reading them.
/// \throws boost::bad_lexical_cast for any other text
boost::uuids::uuid parseUuid(const std::string& text)
{
    boost::uuids::uuid uuid;
    bool valid = text.size() == 36;
    size_t byte = 0;
    for(size_t i = 0; valid && i < 36;)
    {
        if(i == 8 || i == 13 || i == 18 || i == 23)
        {
            valid = text[i] == '-';
            ++i;
            continue;
        }
        int high = hexValue(text[i]);
        int low = hexValue(text[i + 1]);
        valid = high >= 0 && low >= 0;
        uuid.data[byte++] = static_cast<uint8_t>(high * 16 + low);
        i += 2;
    }
    if(!valid)
        throw boost::bad_lexical_cast(typeid(std::string), typeid(boost::uuids::uuid));
    return uuid;
}

} // namespace

void GraphElement::setUuid(const std::string& text)
{
    boost::uuids::uuid uuid = parseUuid(text);
    unregisterElement();
    mUuid = uuid;
    registerElement();
}

GraphElement::Ptr GraphElement::fromUuid(const boost::uuids::uuid& uuid)
{
    GraphElement* element = liveElements().find(uuid);
    if(!element)
        throw std::invalid_argument("tessal::GraphElement::fromUuid: could not find graph element with uuid: '" +
                                    boost::uuids::to_string(uuid) + "'");
    return element->getSharedFromThis();
}

} // namespace tessal
