// The per-graph ids of an element: the array for elements in more than one graph.
#include <tessal/GraphIdMap.hpp>

#include <algorithm>
#include <new>

namespace tessal {

// While the size is at most 1 the two words are plain values and can be copied as they are. From
// two entries on they hold an address, so the array is duplicated; sharing it would make both
// destructors delete the same memory.
GraphIdMap::GraphIdMap(const GraphIdMap& other)
    : mSize(other.mSize)
{
    if(mSize <= 1)
    {
        mWords[0] = other.mWords[0];
        mWords[1] = other.mWords[1];
        return;
    }
    Entry* entries = new Entry[capacityFor(mSize)];
    std::copy(other.array(), other.array() + mSize, entries);
    setArray(entries);
}

GraphIdMap& GraphIdMap::operator=(const GraphIdMap& other)
{
    if(this != &other)
    {
        // The copy is made first, so a failed allocation leaves this map as it was. After
        // release() the size is 0, and the swap hands that state to the temporary, whose
        // destructor then deletes nothing.
        GraphIdMap copy(other);
        release();
        std::swap(mWords, copy.mWords);
        std::swap(mSize, copy.mSize);
    }
    return *this;
}

uint32_t GraphIdMap::capacityFor(uint32_t size)
{
    // Rounds up to a power of two, at least 2: size 5 goes 2, 4, 8 and yields 8.
    uint32_t capacity = 2;
    while(capacity < size)
        capacity *= 2;
    return capacity;
}

const uint32_t* GraphIdMap::findInArray(uint32_t graphId) const
{
    const Entry* first = array();
    const Entry* last = first + mSize;
    const Entry* found =
        std::lower_bound(first, last, graphId, [](const Entry& entry, uint32_t id) { return entry.graphId < id; });
    // The end test must come first, because lower_bound returns `last` when every stored id is
    // smaller.
    return found != last && found->graphId == graphId ? &found->elementId : nullptr;
}

void GraphIdMap::set(uint32_t graphId, uint32_t elementId)
{
    if(mSize == 0)
    {
        mWords[0] = graphId;
        mWords[1] = elementId;
        mSize = 1;
        return;
    }
    if(mSize == 1)
    {
        if(mWords[0] == graphId)
        {
            mWords[1] = elementId;
            return;
        }
        // Allocating before any member changes keeps the single entry intact if new throws.
        Entry* entries = new Entry[capacityFor(2)];
        const Entry held{mWords[0], mWords[1]};
        const Entry added{graphId, elementId};
        // Keeps the array ascending, which every binary search here relies on: holding 7 and
        // adding 3 stores 3, then 7.
        entries[0] = held.graphId < graphId ? held : added;
        entries[1] = held.graphId < graphId ? added : held;
        setArray(entries);
        mSize = 2;
        return;
    }
    Entry* entries = array();
    Entry* found = std::lower_bound(entries, entries + mSize, graphId,
                                    [](const Entry& entry, uint32_t id) { return entry.graphId < id; });
    if(found != entries + mSize && found->graphId == graphId)
    {
        found->elementId = elementId;
        return;
    }
    // An index is kept because growing deletes the array that `found` points into.
    const size_t at = static_cast<size_t>(found - entries);
    // The capacity is not stored but derived from the size, so 4 entries count as full and 3 do
    // not. After erasures the real array may be larger than this, never smaller.
    if(mSize == capacityFor(mSize))
    {
        // Full: move into an array twice as large.
        Entry* larger = new Entry[capacityFor(mSize + 1)];
        // The two copies leave a gap at `at` for the new entry.
        std::copy(entries, entries + at, larger);
        std::copy(entries + at, entries + mSize, larger + at + 1);
        delete[] entries;
        entries = larger;
        setArray(entries);
    }
    else
        std::copy_backward(entries + at, entries + mSize, entries + mSize + 1);
    entries[at] = Entry{graphId, elementId};
    ++mSize;
}

void GraphIdMap::erase(uint32_t graphId)
{
    if(mSize <= 1)
    {
        if(mSize == 1 && mWords[0] == graphId)
            mSize = 0;
        return;
    }
    Entry* entries = array();
    Entry* found = std::lower_bound(entries, entries + mSize, graphId,
                                    [](const Entry& entry, uint32_t id) { return entry.graphId < id; });
    if(found == entries + mSize || found->graphId != graphId)
        return;
    std::copy(found + 1, entries + mSize, found);
    --mSize;
    // One entry must live in the words again, since find() and release() read them as an entry,
    // not an address, at this size.
    if(mSize == 1)
    {
        // Back in place.
        const Entry left = entries[0];
        delete[] entries;
        mWords[0] = left.graphId;
        mWords[1] = left.elementId;
    }
}

std::vector<uint32_t> GraphIdMap::graphIds() const
{
    std::vector<uint32_t> ids;
    if(mSize == 1)
        ids.push_back(mWords[0]);
    else if(mSize > 1)
        for(const Entry* entry = array(); entry != array() + mSize; ++entry)
            ids.push_back(entry->graphId);
    return ids;
}

void GraphIdMap::release()
{
    // Only a size above 1 means an array is owned; resetting the size makes a second call
    // harmless.
    if(mSize > 1)
        delete[] array();
    mSize = 0;
}

} // namespace tessal
