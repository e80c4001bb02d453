// Graph elements and the process-wide registry of live elements.
#include <tessal/GraphElement.hpp>

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <boost/uuid/entropy_error.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <pthread.h>
#include <stdexcept>
#include <sys/random.h>
#include <typeinfo>
#include <vector>

namespace tessal {

namespace {

/// UUID to a number (a slot of the registry): an open-addressing hash table with linear probing,
/// so that entering and erasing one of a million elements costs one probe into one array rather
/// than a node allocation and a walk through separately allocated nodes.
class UuidIndex
{
public:
    /// Enters `slot` under `uuid`, replacing the slot entered there.
    void set(const boost::uuids::uuid& uuid, uint32_t slot)
    {
        if(2 * (mSize + 1) > mEntries.size())
            grow();
        Entry& entry = mEntries[probe(uuid)];
        if(entry.slot == kFree)
            ++mSize;
        entry.uuid = uuid;
        entry.slot = slot;
    }

    /// The slot entered under `uuid`, or `kFree`.
    uint32_t find(const boost::uuids::uuid& uuid) const
    {
        return mEntries.empty() ? kFree : mEntries[probe(uuid)].slot;
    }

    /// Erases `uuid` when `slot` is what is entered under it.
    void erase(const boost::uuids::uuid& uuid, uint32_t slot)
    {
        if(mEntries.empty())
            return;
        size_t hole = probe(uuid);
        if(mEntries[hole].slot != slot)
            return;
        mEntries[hole].slot = kFree;
        --mSize;
        // Shift later entries of the probe run back, so that every entry stays reachable from its
        // home position without markers for erased entries.
        const size_t mask = mEntries.size() - 1;
        for(size_t next = (hole + 1) & mask; mEntries[next].slot != kFree; next = (next + 1) & mask)
        {
            size_t home = homeOf(mEntries[next].uuid);
            // Move the entry into the hole unless its home lies cyclically in (hole, next].
            bool homeAfterHole = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
            if(!homeAfterHole)
            {
                mEntries[hole] = mEntries[next];
                mEntries[next].slot = kFree;
                hole = next;
            }
        }
    }

    static constexpr uint32_t kFree = UINT32_MAX;

private:
    struct Entry
    {
        boost::uuids::uuid uuid;
        uint32_t slot = kFree;
    };

    size_t homeOf(const boost::uuids::uuid& uuid) const
    {
        // UUIDs given by setUuid need not be random: mix all 16 bytes.
        uint64_t low, high;
        std::memcpy(&low, uuid.data, 8);
        std::memcpy(&high, uuid.data + 8, 8);
        uint64_t hash = (low ^ (high * 0x9E3779B97F4A7C15ULL)) * 0xBF58476D1CE4E5B9ULL;
        hash ^= hash >> 31;
        return static_cast<size_t>(hash) & (mEntries.size() - 1);
    }

    /// The position of `uuid`, or the free position where it would go.
    size_t probe(const boost::uuids::uuid& uuid) const
    {
        const size_t mask = mEntries.size() - 1;
        size_t index = homeOf(uuid);
        while(mEntries[index].slot != kFree && mEntries[index].uuid != uuid)
            index = (index + 1) & mask;
        return index;
    }

    void grow()
    {
        std::vector<Entry> old(std::max<size_t>(64, 2 * mEntries.size()));
        old.swap(mEntries);
        mSize = 0;
        for(const Entry& entry : old)
            if(entry.slot != kFree)
                set(entry.uuid, entry.slot);
    }

    std::vector<Entry> mEntries; ///< a power of two in size, at most half full
    size_t mSize = 0;
};

/// The registry of live elements. Every registration takes a slot in one array (freed slots are
/// taken again), which costs a write near the previous one; the index by UUID is built when the
/// first look-up asks for it and kept up to date from then on, so that a program which never
/// looks elements up by UUID never pays for hashing a million random UUIDs into a large table.
/// All of it is guarded by one mutex: elements are made and destroyed on any thread.
class LiveElements
{
public:
    /// Registers `element` under its UUID and returns its slot; a later registration under the
    /// same UUID takes the UUID over.
    uint32_t add(GraphElement* element, const boost::uuids::uuid& uuid)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        uint32_t slot;
        if(!mFreeSlots.empty())
        {
            slot = mFreeSlots.back();
            mSlots[slot] = Slot{element, ++mRegistrations};
            mFreeSlots.pop_back();
        }
        else
        {
            if(mSlots.size() >= UuidIndex::kFree)
                throw std::length_error("tessal::GraphElement: too many live elements");
            slot = static_cast<uint32_t>(mSlots.size());
            mSlots.push_back(Slot{element, ++mRegistrations});
            // Room to free every slot, so that `remove` never allocates.
            mFreeSlots.reserve(mSlots.capacity());
        }
        if(mIndexed)
        {
            try
            {
                mIndex.set(uuid, slot);
            }
            catch(...)
            {
                mSlots[slot].element = nullptr;
                mFreeSlots.push_back(slot);
                throw;
            }
        }
        return slot;
    }

    /// Frees `slot`, whose element is registered under `uuid`.
    void remove(uint32_t slot, const boost::uuids::uuid& uuid) noexcept
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mSlots[slot].element = nullptr;
        mFreeSlots.push_back(slot);
        if(mIndexed)
            mIndex.erase(uuid, slot);
    }

    /// The live element that took `uuid` last, owned by a new shared pointer; null when none is
    /// registered under it (`registered` is false then) or when no shared pointer owns it (any
    /// more).
    GraphElement::Ptr find(const boost::uuids::uuid& uuid, bool& registered)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if(!mIndexed)
            buildIndex();
        const uint32_t slot = mIndex.find(uuid);
        registered = slot != UuidIndex::kFree;
        // The element cannot be destroyed meanwhile: its destructor waits for this mutex before
        // its shared-from-this part goes.
        return registered ? mSlots[slot].element->weak_from_this().lock() : nullptr;
    }

private:
    struct Slot
    {
        GraphElement* element; ///< null: the slot is free
        uint64_t registration; ///< the registration's number: among equal UUIDs the highest wins
    };

    void buildIndex()
    {
        UuidIndex index;
        for(uint32_t slot = 0; slot < mSlots.size(); ++slot)
        {
            const Slot& entry = mSlots[slot];
            if(!entry.element)
                continue;
            const boost::uuids::uuid& uuid = entry.element->getUuid();
            const uint32_t entered = index.find(uuid);
            if(entered == UuidIndex::kFree || mSlots[entered].registration < entry.registration)
                index.set(uuid, slot);
        }
        mIndex = std::move(index);
        mIndexed = true;
    }

    std::mutex mMutex;
    std::vector<Slot> mSlots;
    std::vector<uint32_t> mFreeSlots;
    uint64_t mRegistrations = 0;
    bool mIndexed = false;
    UuidIndex mIndex;
};

/// The registry of live elements. Created on first use and never destroyed, so elements that
/// static objects hold (the type registries' prototypes) may unregister at exit.
LiveElements& liveElements()
{
    static auto* const registry = new LiveElements();
    return *registry;
}

/// Random bytes from the operating system, fetched a block at a time: one system call serves 256
/// UUIDs instead of one. Each thread has a block of its own, so drawing takes no lock.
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

    /// Drops what is left of the block (a forked child must not hand out its parent's bytes).
    void discard()
    {
        std::memset(mBuffer, 0, sizeof(mBuffer));
        mAvailable = 0;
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

RandomBytes& threadRandomBytes()
{
    thread_local RandomBytes bytes;
    return bytes;
}

/// A random RFC 4122 version-4 UUID.
/// \throws boost::uuids::entropy_error when the system's random source fails
boost::uuids::uuid randomUuid()
{
    // After a fork the child goes on with a copy of the forking thread's block: it must draw new
    // bytes, or parent and child would make elements with the same UUIDs.
    static const bool forkHandled = ::pthread_atfork(nullptr, nullptr, [] { threadRandomBytes().discard(); }) == 0;
    (void)forkHandled;
    boost::uuids::uuid uuid;
    threadRandomBytes().fill(uuid.data, sizeof(uuid.data));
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
    mRegistration = liveElements().add(this, mUuid);
}

void GraphElement::unregisterElement()
{
    if(mRegistration == kUnregistered)
        return;
    // Another element may have taken the UUID over (setUuid to an existing UUID); it keeps it.
    liveElements().remove(mRegistration, mUuid);
    mRegistration = kUnregistered;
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

std::runtime_error GraphElement::notPartOf(unsigned int graphId) const
{
    return std::runtime_error("GraphElement: this graph element '" + toString() +
                              "' is not part of the given graph (id:" + std::to_string(graphId) + ")");
}

std::vector<uint32_t> GraphElement::getGraphAssociations() const
{
    return mGraphIds.graphIds();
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
    bool registered = false;
    Ptr element = liveElements().find(uuid, registered);
    if(!registered)
        throw std::invalid_argument("tessal::GraphElement::fromUuid: could not find graph element with uuid: '" +
                                    boost::uuids::to_string(uuid) + "'");
    if(!element)
        throw std::bad_weak_ptr();
    return element;
}

} // namespace tessal
