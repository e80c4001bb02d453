/*
 * Plays a graph's elements by emitting visibility signals from a worker thread. The constructor
 * turns the elements into plain kinds and ids, run then sweeps over these entries twice, first
 * without pauses to set the starting state and then with them. interrupt may come from another
 * thread; it shares one flag with the sweep under the mutex and wakes a running pause through the
 * condition variable.
 */
#include <tessal/gui/PlayerThread.hpp>

#include <tessal/Edge.hpp>
#include <tessal/Vertex.hpp>

#include <chrono>

namespace tessal {
namespace gui {

PlayerThread::PlayerThread(const std::vector<GraphElement::Ptr>& playList, unsigned int graphId,
                           const PlayerConfiguration& configuration)
    : QThread(nullptr)
    , mGraphId(graphId)
    , mConfiguration(configuration)
    , mInterrupted(false)
{
    // toEntries reads mGraphId, so the id has to be set before this call.
    mPlayList = toEntries(playList);
}

PlayerThread::~PlayerThread()
{
    // Orders this destruction after everything the thread did (visible to thread checkers, too).
    std::lock_guard<std::mutex> lock(mMutex);
}

std::vector<PlayerThread::Entry> PlayerThread::toEntries(const std::vector<GraphElement::Ptr>& elements) const
{
    std::vector<Entry> entries;
    entries.reserve(elements.size());
    for(const GraphElement::Ptr& element : elements)
    {
        // Skipped entries leave no gap in the playback, since pauses follow entries and not list
        // positions.
        if(!element)
            continue;
        if(dynamic_cast<const Vertex*>(element.get()))
            entries.push_back(Entry{true, static_cast<int>(element->getId(mGraphId))});
        else if(dynamic_cast<const Edge*>(element.get()))
            entries.push_back(Entry{false, static_cast<int>(element->getId(mGraphId))});
    }
    return entries;
}

void PlayerThread::interrupt()
{
    requestInterruption();
    {
        // The flag changes under the mutex, so the change cannot fall between the waiting thread's
        // check of it and its sleep, where the wake-up would be lost.
        std::lock_guard<std::mutex> lock(mMutex);
        mInterrupted = true;
    }
    mWakeUp.notify_all();
}

bool PlayerThread::interrupted()
{
    std::lock_guard<std::mutex> lock(mMutex);
    // A plain requestInterruption() from elsewhere also stops the sweep, but only before the next
    // entry: it does not wake a pause.
    return mInterrupted || isInterruptionRequested();
}

bool PlayerThread::pause(unsigned long interval)
{
    // In steps of at most an hour, so that no deadline overflows the clock; a wake-up before a
    // deadline (spurious, or a signal) sleeps on until it.
    constexpr unsigned long Step = 3600UL * 1000UL;
    std::unique_lock<std::mutex> lock(mMutex);
    for(unsigned long remaining = interval; remaining > 0;)
    {
        // For 9,000,000 ms the steps are 3,600,000, 3,600,000 and 1,800,000.
        const unsigned long step = remaining < Step ? remaining : Step;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(step);
        if(mWakeUp.wait_until(lock, deadline, [this] { return mInterrupted; }))
            return false;
        remaining -= step;
    }
    return !mInterrupted;
}

void PlayerThread::sweep(const std::vector<Entry>& entries, bool visible, unsigned long interval)
{
    for(const Entry& entry : entries)
    {
        // The check releases the mutex before the signal goes out, so a directly connected slot
        // may call interrupt() without a deadlock.
        if(interrupted())
            return;
        if(entry.isVertex)
            emit setVertexVisible(entry.id, visible);
        else
            emit setEdgeVisible(entry.id, visible);
        if(interval > 0 && !pause(interval))
            return;
    }
}

void PlayerThread::setVisibility(const std::vector<GraphElement::Ptr>& elements, bool visible, unsigned long interval)
{
    // All ids are looked up before the sweep begins, so a failing lookup sends no signal.
    sweep(toEntries(elements), visible, interval);
}

void PlayerThread::run()
{
    // A negative interval must become 0 before the cast, or it would wrap to a huge unsigned
    // pause.
    const unsigned long interval =
        mConfiguration.interval > 0 ? static_cast<unsigned long>(mConfiguration.interval) : 0;
    // Forward play starts with everything hidden (visible is false), reverse play with everything
    // shown. If this sweep is interrupted, the next one stops at its first entry.
    sweep(mPlayList, !mConfiguration.forward, 0);
    if(mConfiguration.forward)
        sweep(mPlayList, true, interval);
    else
        sweep(std::vector<Entry>(mPlayList.rbegin(), mPlayList.rend()), false, interval);
    // Everything the thread did comes before what follows the lock in the destructor.
    std::lock_guard<std::mutex> lock(mMutex);
}

} // namespace gui
} // namespace tessal
