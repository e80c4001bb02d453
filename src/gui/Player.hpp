// The player: puts the elements of a graph widget's graph into breadth-first play order and
// starts the thread that reveals or hides them one by one.
#ifndef TESSAL_GUI_PLAYER_HPP
#define TESSAL_GUI_PLAYER_HPP

#include <tessal/GraphElement.hpp>
#include <tessal/Vertex.hpp>
#include <tessal/algorithms/BFSVisitor.hpp>
#include <tessal/gui/PlayerConfiguration.hpp>

#include <QObject>

#include <set>
#include <vector>

namespace tessal {
namespace gui {

class GraphWidget;
class PlayerThread;

/// Lives for one play request on the GUI thread. `start` computes the play list from the widget's
/// graph with breadth-first searches (this object is their visitor; callbacks other than
/// `discoverVertex` trace at debug level), then starts a `PlayerThread` on it whose signals reach
/// the widget's visibility slots and which deletes itself when it has finished.
///
/// Play order: every vertex without in-edges in the graph's vertex order, each followed by what a
/// search from it discovers; then, while vertices are left, the one with the lowest address and
/// what a search from it discovers. Each edge between played vertices stands once, when the later
/// of its ends is reached: an edge into that vertex from an earlier one before it, an edge from it
/// to an earlier one (or itself) after it.
class Player : QObject, public algorithms::BFSVisitor
{
    Q_OBJECT

public:
    /// A player for the graph of `graphWidget`, which it does not own.
    explicit Player(GraphWidget* graphWidget);
    ~Player() override;

    /// Does nothing when the widget has no graph or the graph no vertex. Otherwise computes the
    /// play list (`identifyPlaylist`), makes a thread for it with the graph's id and
    /// `configuration`, connects its signals to the widget's `setVertexVisible(int,bool)` and
    /// `setEdgeVisible(int,bool)` and its `finished()` to its own `deleteLater()`, and starts it.
    /// O(V log V + E) besides the searches, and linear duplicate checks of the play list.
    /// \throws what the graph throws; nothing is started then
    void start(PlayerConfiguration configuration);
    /// Fills the play list from the widget's graph (see the class); without a graph it stays empty.
    /// \throws what the graph and the searches throw
    void identifyPlaylist();
    /// Appends `element` to `list` unless the list already holds that object.
    void appendUnique(std::vector<GraphElement::Ptr>& list, const GraphElement::Ptr& element);
    /// Called by the search for a newly discovered vertex: marks it visited and appends it.
    void discoverVertex(Vertex::Ptr& vertex) override;

    /// The play list of the last `identifyPlaylist`.
    const std::vector<GraphElement::Ptr>& getPlaylist() const { return mPlaylist; }
    /// The thread started last (not owned; it deletes itself when it has finished), or null.
    PlayerThread* getPlayerThread() const { return mpPlayerThread; }

private:
    /// A breadth-first search from `start` with this player as visitor.
    void search(const Vertex::Ptr& start);

    GraphWidget* mpGraphWidget;
    std::vector<GraphElement::Ptr> mPlaylist;
    std::vector<Vertex::Ptr> mStartVertices;
    std::set<Vertex::Ptr> mVisited;
    PlayerThread* mpPlayerThread;
};

} // namespace gui
} // namespace tessal

#endif
