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

/// A map from element objects to a status value. An entry belongs to one object (its address),
/// whichever graph holds it; an element without an entry has the value `Status{}`. Entries are
/// only added or changed, never removed, and each recorded element is held through a shared
/// pointer until the table goes.
///
/// Slots are (address, value) pairs in one array of a power-of-two size, at most half full, found
/// by linear probing from a multiplicative hash of the address: a look-up is one probe into one
/// array, and recording an element allocates only when the array grows.
template <typename Element, typename Status>
class StatusTable
{
public:
    /// The value recorded for `element`, or `Status{}` when it has none. Never inserts. O(1) on
    /// average.
    Status get(const Element* element) const
    {
        if(mSlots.empty() || !element)
            return Status{};
        const Slot& slot = mSlots[probe(element)];
        return slot.key ? slot.value : Status{};
    }

    /// Records `value` for the element, adding an entry (and a reference to the element) when it
    /// has none. A null pointer is not recorded. O(1) amortised.
    void set(const std::shared_ptr<Element>& element, Status value)
    {
        if(!element)
            return;
        if(2 * (mHeld.size() + 1) > mSlots.size())
            grow();
        Slot& slot = mSlots[probe(element.get())];
        if(!slot.key)
        {
            // The reference is taken first: should it fail, no entry is left without one.
            mHeld.push_back(element);
            slot.key = element.get();
        }
        slot.value = value;
    }

    /// The number of entries.
    size_t size() const { return mHeld.size(); }

private:
    struct Slot
    {
        const Element* key = nullptr; ///< null: the slot is free
        Status value{};
    };

    size_t home(const Element* element) const
    {
        // Objects are at least 16-byte aligned: drop the low bits, spread the rest by a Fibonacci
        // multiplication and take the top bits.
        const uint64_t hash = (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(element)) >> 4) *
                              0x9E3779B97F4A7C15ULL;
        return static_cast<size_t>(hash >> mShift);
    }

    /// The slot of `element`, or the free slot where it would go.
    size_t probe(const Element* element) const
    {
        const size_t mask = mSlots.size() - 1;
        size_t index = home(element);
        while(mSlots[index].key && mSlots[index].key != element)
            index = (index + 1) & mask;
        return index;
    }

    void grow()
    {
        std::vector<Slot> old(mSlots.empty() ? 64 : 2 * mSlots.size());
        old.swap(mSlots);
        mShift = 64;
        for(size_t size = mSlots.size(); size > 1; size >>= 1)
            --mShift;
        for(const Slot& slot : old)
            if(slot.key)
                mSlots[probe(slot.key)] = slot;
    }

    std::vector<Slot> mSlots;
    unsigned int mShift = 64;
    /// The recorded elements, in the order of their first entry: their references.
    std::vector<std::shared_ptr<Element>> mHeld;
};

} // namespace detail
} // namespace algorithms
} // namespace tessal

#endif
