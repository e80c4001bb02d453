// The search status of graph elements, keyed by the element object: an open-addressing hash table
// on the object's address that keeps every element it records alive.
#ifndef TESSAL_ALGORITHMS_STATUS_TABLE_HPP
#define TESSAL_ALGORITHMS_STATUS_TABLE_HPP

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tessal {
namespace algorithms {
namespace detail {

/// A map from element objects to a status value from 0 to 3. An entry belongs to one object (its
/// address), whichever graph holds it; an element without an entry has the value `Status{}`.
/// Entries are only added or changed, never removed, and each recorded element is held through a
/// shared pointer until the table goes.
///
/// Each slot is one word, the element's address with the value in its two low bits (elements are
/// at least 4-byte aligned), in one array of a power-of-two size, at most half full, found by
/// linear probing from a multiplicative hash of the address: a look-up is one probe into one
/// compact array (eight slots to a cache line), and recording an element allocates only when the
/// array grows. At half full the probe runs stay short, so that a look-up of an element without
/// an entry (every target a search has not reached yet) mostly ends in the cache line of its home
/// slot.
template <typename Element, typename Status>
class StatusTable
{
    static_assert(alignof(Element) >= 4, "the two low bits of an element's address hold its value");

public:
    /// The value recorded for `element`, or `Status{}` when it has none. Never inserts. O(1) on
    /// average.
    Status get(const Element* element) const
    {
        if(mSlots.empty() || !element)
            return Status{};
        const uintptr_t slot = mSlots[probe(element)];
        return static_cast<Status>(slot & kValueMask);
    }

    /// Asks the processor to fetch the slot where `element`'s look-up starts.
    void prefetch(const Element* element) const
    {
        if(!mSlots.empty())
            __builtin_prefetch(&mSlots[home(address(element))]);
    }

    /// Records `value` (0 to 3; higher bits are dropped) for the element, adding an entry (and a
    /// reference to the element) when it has none. A null pointer is not recorded. O(1) amortised.
    void set(const std::shared_ptr<Element>& element, Status value)
    {
        if(!element)
            return;
        if(2 * (mHeld.size() + 1) > mSlots.size())
            grow();
        uintptr_t& slot = mSlots[probe(element.get())];
        if(!slot)
            // The reference is taken first: should it fail, no entry is left without one.
            mHeld.push_back(element);
        slot = address(element.get()) | (static_cast<uintptr_t>(value) & kValueMask);
    }

    /// The number of entries.
    size_t size() const { return mHeld.size(); }

private:
    static constexpr uintptr_t kValueMask = 3;

    static uintptr_t address(const Element* element) { return reinterpret_cast<uintptr_t>(element); }

    size_t home(uintptr_t key) const
    {
        // Drop the alignment bits, spread the rest by a Fibonacci multiplication and take the top
        // bits.
        const uint64_t hash = (static_cast<uint64_t>(key) >> 3) * 0x9E3779B97F4A7C15ULL;
        return static_cast<size_t>(hash >> mShift);
    }

    /// The slot of `element`, or the free slot where it would go.
    size_t probe(const Element* element) const
    {
        const uintptr_t key = address(element);
        const size_t mask = mSlots.size() - 1;
        size_t index = home(key);
        for(uintptr_t slot = mSlots[index]; slot && (slot & ~kValueMask) != key; slot = mSlots[index])
            index = (index + 1) & mask;
        return index;
    }

    void grow()
    {
        std::vector<uintptr_t> old(mSlots.empty() ? 64 : 2 * mSlots.size(), 0);
        old.swap(mSlots);
        mShift = 64;
        for(size_t size = mSlots.size(); size > 1; size >>= 1)
            --mShift;
        const size_t mask = mSlots.size() - 1;
        for(const uintptr_t slot : old)
            if(slot)
            {
                size_t index = home(slot & ~kValueMask);
                while(mSlots[index])
                    index = (index + 1) & mask;
                mSlots[index] = slot;
            }
    }

    std::vector<uintptr_t> mSlots; ///< 0: the slot is free
    unsigned int mShift = 64;
    /// The recorded elements, in the order of their first entry: their references.
    std::vector<std::shared_ptr<Element>> mHeld;
};

} // namespace detail
} // namespace algorithms
} // namespace tessal

#endif
