// The thread of one playback: shows and hides the played elements one by one through queued
// signals to the graph widget.
#ifndef TESSAL_GUI_PLAYER_THREAD_HPP
#define TESSAL_GUI_PLAYER_THREAD_HPP

#include <tessal/GraphElement.hpp>
#include <tessal/gui/PlayerConfiguration.hpp>

#include <QThread>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace tessal {
namespace gui {

/// Plays one list of elements: first sets all of them at once to the starting state (hidden for
/// forward play, shown for reverse play), then reveals them in list order (forward) or hides them
/// from the last one back (reverse), pausing `interval` milliseconds after each element.
///
/// The thread never reads the graph: its constructor, which runs on the calling (GUI) thread,
/// turns the list into the elements' kinds and ids in the graph, and `run` only emits
/// `setVertexVisible` / `setEdgeVisible` with those ids, which reach the widget's slots as queued
/// calls. A pause lasts its whole interval, but ends at once on `interrupt()`, after which no
/// further signal is sent. The object itself belongs to the thread that made it.
class PlayerThread : public QThread
{
    Q_OBJECT

public:
    /// A thread (not started) for `playList` as elements of the graph with id `graphId`; empty
    /// pointers and elements that are neither vertices nor edges are left out.
    /// \throws std::runtime_error (the text of `GraphElement::getId`) when an element is not part
    ///         of that graph
    PlayerThread(const std::vector<GraphElement::Ptr>& playList, unsigned int graphId,
                 const PlayerConfiguration& configuration);
    /// The caller waits for the thread to finish first (`QThread::wait`).
    ~PlayerThread() override;

    /// Asks the thread to stop (`requestInterruption()`) and ends a pause at once; the thread then
    /// sends no further signal and finishes. Any thread may call it.
    void interrupt();

    /// One sweep over `elements` on the calling thread: for each vertex `setVertexVisible(id,
    /// visible)`, for each edge `setEdgeVisible(id, visible)`, each followed by a pause of
    /// `interval` milliseconds when it is above 0; other entries are skipped without pause.
    /// \throws std::runtime_error as the constructor, before anything is sent
    void setVisibility(const std::vector<GraphElement::Ptr>& elements, bool visible, unsigned long interval);

signals:
    void setEdgeVisible(int id, bool visible);
    void setVertexVisible(int id, bool visible);

protected:
    /// The playback: the starting state without pauses, then the sweep with pauses.
    void run() override;

private:
    /// A played element: vertex or edge, and its id in the graph.
    struct Entry
    {
        bool isVertex;
        int id;
    };

    /// The entries of the vertices and edges of `elements`, in order.
    std::vector<Entry> toEntries(const std::vector<GraphElement::Ptr>& elements) const;
    /// The sweep over entries; stops when interrupted.
    void sweep(const std::vector<Entry>& entries, bool visible, unsigned long interval);
    /// Sleeps `interval` milliseconds, or until interrupted. Returns false when interrupted.
    bool pause(unsigned long interval);
    bool interrupted();

    unsigned int mGraphId;
    std::vector<Entry> mPlayList;
    PlayerConfiguration mConfiguration;

    std::mutex mMutex;
    std::condition_variable mWakeUp;
    bool mInterrupted;
};

} // namespace gui
} // namespace tessal

#endif
