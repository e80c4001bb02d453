// A set of element ids: a bit per id up to a bound, a hash set for the ids above it.
#ifndef TESSAL_ID_SET_HPP
#define TESSAL_ID_SET_HPP

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace tessal {
namespace detail {

/// A set of 32-bit element ids, made for the ids that a graph hands out from 0 upwards: ids below
/// 2^26 are bits of one array, which grows (doubling) to the largest such id inserted, so a
/// look-up is one read of a compact array and an insertion allocates only when the array grows.
/// Ids from 2^26 on, which only a graph with that many elements ever added gives, go to a hash
/// set, so that the bits take at most 8 MiB however large the ids are.
class IdSet
{
public:
    /// True when `id` is in the set. O(1).
    bool contains(uint32_t id) const
    {
        const uint32_t word = id >> 6;
        if(word < mBits.size())
            return (mBits[word] >> (id & 63)) & 1;
        return id >= kDenseIds && !mLarge.empty() && mLarge.count(id) != 0;
    }
    /// Adds `id`. O(1) amortised.
    /// \throws std::bad_alloc when the set cannot grow; it is unchanged then
    void insert(uint32_t id);
    /// Removes `id`, if it is in the set. O(1).
    void erase(uint32_t id);

private:
    static constexpr uint32_t kDenseIds = uint32_t(1) << 26;

    std::vector<uint64_t> mBits;
    std::unordered_set<uint32_t> mLarge;
};

} // namespace detail
} // namespace tessal

#endif
