// The ids that the graphs holding an element gave it: graph id to element id, the first entry
// kept in place.
#ifndef TESSAL_GRAPH_ID_MAP_HPP
#define TESSAL_GRAPH_ID_MAP_HPP

#include <cstdint>
#include <cstring>
#include <vector>

namespace tessal {

/// Graph id to element id, ascending by graph id. Most elements belong to one graph: that entry
/// lives in the map itself (12 bytes, no allocation); from the second entry on, all of them live
/// in one array on the heap. Look-ups take O(log n) for n entries, insertions and erasures O(n).
class GraphIdMap
{
public:
    GraphIdMap() = default;
    GraphIdMap(const GraphIdMap& other);
    GraphIdMap& operator=(const GraphIdMap& other);
    ~GraphIdMap() { release(); }

    /// The element id stored for `graphId`, or null; valid until the map changes.
    const uint32_t* find(uint32_t graphId) const
    {
        if(mSize == 1)
            return mWords[0] == graphId ? &mWords[1] : nullptr;
        return mSize == 0 ? nullptr : findInArray(graphId);
    }
    /// Stores `elementId` for `graphId`, replacing what was stored there.
    /// \throws std::bad_alloc when the entries do not fit; the map is unchanged then
    void set(uint32_t graphId, uint32_t elementId);
    /// Erases the entry of `graphId`, if there is one.
    void erase(uint32_t graphId);
    void clear() { release(); }
    uint32_t size() const { return mSize; }
    /// The graph ids, ascending.
    std::vector<uint32_t> graphIds() const;

private:
    struct Entry
    {
        uint32_t graphId;
        uint32_t elementId;
    };

    // Both copy the bytes of the pointer itself, which is what the sizeof of a pointer measures.
    Entry* array() const
    {
        Entry* entries;
        std::memcpy(&entries, mWords, sizeof(entries)); // NOLINT(bugprone-sizeof-expression): see above
        return entries;
    }
    void setArray(Entry* entries)
    {
        std::memcpy(mWords, &entries, sizeof(entries)); // NOLINT(bugprone-sizeof-expression): see above
    }
    static uint32_t capacityFor(uint32_t size);
    const uint32_t* findInArray(uint32_t graphId) const;
    void release();

    /// One entry (graph id, element id) while `mSize` is at most 1, otherwise the address of the
    /// array of entries; words rather than a pointer keep the map at 12 bytes and 4-byte alignment.
    uint32_t mWords[2] = {0, 0};
    uint32_t mSize = 0;
};

} // namespace tessal

#endif
