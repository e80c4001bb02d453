// Graph elements and the process-wide registry of live elements.
#include <tessal/GraphElement.hpp>

#include <boost/functional/hash.hpp>
#include <boost/lexical_cast.hpp>
#include <boost/uuid/entropy_error.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <sys/random.h>
#include <unordered_map>

namespace tessal {

namespace {

typedef std::unordered_map<boost::uuids::uuid, GraphElement*, boost::hash<boost::uuids::uuid>> LiveElements;

/// UUID to the element registered under it. Created on first use and never destroyed, so elements
/// that static objects hold (the type registries' prototypes) may unregister at exit.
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
    liveElements()[mUuid] = this;
    mRegistered = true;
}

void GraphElement::unregisterElement()
{
    if(!mRegistered)
        return;
    auto& registry = liveElements();
    auto it = registry.find(mUuid);
    // Another element may have taken the entry over (setUuid to an existing UUID); leave it.
    if(it != registry.end() && it->second == this)
        registry.erase(it);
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

void GraphElement::setUuid(const std::string& text)
{
    // lexical_cast accepts exactly the 36-character form; anything around it fails the cast.
    boost::uuids::uuid uuid = boost::lexical_cast<boost::uuids::uuid>(text);
    unregisterElement();
    mUuid = uuid;
    registerElement();
}

GraphElement::Ptr GraphElement::fromUuid(const boost::uuids::uuid& uuid)
{
    auto& registry = liveElements();
    auto it = registry.find(uuid);
    if(it == registry.end())
        throw std::invalid_argument("tessal::GraphElement::fromUuid: could not find graph element with uuid: '" +
                                    boost::uuids::to_string(uuid) + "'");
    return it->second->getSharedFromThis();
}

} // namespace tessal
