// Insertion and removal of the id set.
#include <tessal/IdSet.hpp>

#include <algorithm>

namespace tessal {
namespace detail {

void IdSet::insert(uint32_t id)
{
    if(id >= kDenseIds)
    {
        mLarge.insert(id);
        return;
    }
    const uint32_t word = id >> 6;
    if(word >= mBits.size())
    {
        // Doubles from at least 64 words until the word fits: id 5000 is bit 8 of word 78, so an
        // empty array grows to 128 words.
        size_t size = std::max<size_t>(mBits.size(), 64);
        while(size <= word)
            size *= 2;
        mBits.resize(std::min<size_t>(size, kDenseIds / 64), 0);
    }
    mBits[word] |= uint64_t(1) << (id & 63);
}

void IdSet::erase(uint32_t id)
{
    // A dense id beyond the array was never inserted, so neither branch runs.
    const uint32_t word = id >> 6;
    if(word < mBits.size())
        mBits[word] &= ~(uint64_t(1) << (id & 63));
    else if(id >= kDenseIds)
        mLarge.erase(id);
}

} // namespace detail
} // namespace tessal
