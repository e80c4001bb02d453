// The graphical view of one graph: a graphics view whose scene holds a vertex item per vertex and
// an edge item per edge, with the maps from elements to items and the cache of vertex positions.
#ifndef TESSAL_GUI_GRAPH_WIDGET_HPP
#define TESSAL_GUI_GRAPH_WIDGET_HPP

#include <tessal/BaseGraph.hpp>
#include <tessal/Edge.hpp>
#include <tessal/GraphElement.hpp>
#include <tessal/Vertex.hpp>
#include <tessal/gui/PlayerConfiguration.hpp>

#include <QGraphicsView>
#include <QPointer>
#include <QPointF>
#include <QString>
#include <QVector>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QGraphicsScene;

namespace tessal {
namespace gui {

class EdgeItemBase;
class MarginArea;
class PlayerThread;
class VertexItemBase;

/// Shows a graph in a scene of its own. Which items exist is left to `populateCanvas()`, which a
/// subclass fills in; the widget keeps the bookkeeping around them:
/// - the vertex and edge item maps, which items enter from their constructors and leave from their
///   destructors (the scene owns the items, the maps only name them);
/// - the coordinate cache, the position of each vertex's item, which follows every move of a
///   movable vertex item, so that a rebuilt scene (`updateVisualization()`) keeps its layout;
/// - the edge lines, which follow the moves of their end items.
///
/// The widget does not observe its graph: changes reach the scene when `update()`, `refresh()` or
/// `updateVisualization()` is called. Mouse, wheel and keys: a left press on empty canvas pans, a
/// left double-click there asks for a new vertex, the wheel zooms (a notch forward zooms out), and
/// with Ctrl held L rebuilds, R shuffles, Q and W quit the application, E, I, O and S are
/// swallowed. Four optional margin bands (`activateViewportMargins`) frame the canvas.
///
/// `play` shows the graph unfolding from a thread of its own (see `Player`); the widget keeps the
/// threads it started until they finish, and stops them (`stopPlaying`) when its graph is
/// replaced, when it is destroyed and when the application is about to quit.
///
/// No exception leaves an event handler or a slot: a failure there is logged with priority 2 and
/// shown through `currentStatus`, and the graph stays as it was. All of it runs in the GUI thread.
class GraphWidget : public QGraphicsView
{
    Q_OBJECT

public:
    /// Vertex to its item in the scene, by the vertex object's address. A hash table: a rebuild
    /// looks every edge's items up twice, and a large graph has tens of thousands of them.
    typedef std::unordered_map<Vertex::Ptr, VertexItemBase*> VertexItemMap;
    /// Edge to its item in the scene, by the edge object's address.
    typedef std::unordered_map<Edge::Ptr, EdgeItemBase*> EdgeItemMap;
    /// Vertex to the position (`pos()`, scene coordinates) of its item, ordered by the vertex
    /// object's address.
    typedef std::map<Vertex::Ptr, QPointF> VertexItemCoordinateCache;

    /// A view of `graph` (it may be empty) with an empty scene whose Qt parent is the widget; drops
    /// are accepted (drag-to-connect), drawing is antialiased, the scene is aligned left and top.
    explicit GraphWidget(const BaseGraph::Ptr& graph, QWidget* parent = nullptr);
    /// Stops the playing threads (`stopPlaying`), then deletes the scene, so that the items leave
    /// the maps while the maps still exist.
    ~GraphWidget() override;

    GraphWidget(const GraphWidget&) = delete;
    GraphWidget& operator=(const GraphWidget&) = delete;

    /// "tessal::gui::GraphWidget".
    virtual QString getClassName() const;

    /// The shown graph.
    BaseGraph::Ptr graph() const { return mpGraph; }
    /// Replaces the shown graph; the scene stays as it is until it is rebuilt. Plays of the former
    /// graph are stopped (`stopPlaying`), and the visibility changes they sent are applied before
    /// the graph is replaced (with the other calls queued for the widget).
    virtual void setGraph(const BaseGraph::Ptr& graph);

    /// Adds the items of the graph to the scene; items already there stay. A subclass supplies it.
    /// \throws std::runtime_error "tessal::gui::GraphWidget::populateCanvas: not implemented" (this
    ///         base version)
    virtual void populateCanvas();
    /// Deletes every item of the scene and empties the item maps; the coordinate cache stays.
    virtual void clearVisualization();
    /// Populates the scene again without clearing it and restores the cached positions
    /// (`applyCachedLayout()`), then asks for a repaint. After two calls the scene holds two items
    /// per element and the maps name the newer ones; `updateVisualization()` gives one.
    /// \throws what `populateCanvas()` and the graph throw
    virtual void update();
    /// Makes the widget reach `QWidget`'s other forms of update.
    using QGraphicsView::update;

    /// Emits `currentStatus` with the text (UTF-8) and the timeout in milliseconds.
    virtual void updateStatus(const std::string& text, int timeout);

    /// Populates the scene (`populateCanvas()`), then moves the item of each vertex in
    /// `coordinates` to its point. Returns `coordinates` without the vertices that have no item
    /// (each logged with priority 5); an empty map is logged with priority 3 and returned as it is.
    /// \throws what `populateCanvas()` throws
    VertexItemCoordinateCache applyLayout(const VertexItemCoordinateCache& coordinates);
    /// `applyLayout` with the coordinate cache; the cache keeps entries without item.
    void applyCachedLayout();
    /// The vertex of every entry of the vertex item map with its item's position.
    VertexItemCoordinateCache getCurrentLayout() const;
    /// Replaces the coordinate cache by `getCurrentLayout()`.
    void cacheCurrentLayout();
    /// Stores the position as the vertex's cache entry; a vertex whose item is not movable is
    /// logged with priority 2 (the position is stored all the same).
    void cacheVertexItemPosition(const Vertex::Ptr& vertex, QPointF position);
    /// Called by a vertex item after its scene position changed: redraws the edges at its vertex
    /// (`updateEdgePositions`) and, for a movable item, caches its position. A failure is reported
    /// as for a slot.
    void vertexPositionHasChanged(VertexItemBase* item);

    /// Enters the element's item, replacing the item of an element already in the map.
    void registerVertexItem(const Vertex::Ptr& vertex, VertexItemBase* item);
    void registerEdgeItem(const Edge::Ptr& edge, EdgeItemBase* item);
    /// Removes the element's entry, whatever item it names.
    void deregisterVertexItem(const Vertex::Ptr& vertex, VertexItemBase* item);
    void deregisterEdgeItem(const Edge::Ptr& edge, EdgeItemBase* item);

    /// Start and end of the visible line from `source` to `target`: where the line between the
    /// two items' connectors leaves the source's bounding rectangle and enters the target's; the
    /// connector itself on a side where the line crosses no border (an item's own loop gets its
    /// connector twice).
    QVector<QPointF> getEdgePoints(VertexItemBase* source, VertexItemBase* target) const;
    /// Hands new points to the item of every edge at the item's vertex whose end vertices both
    /// have items; edges without item are skipped.
    /// \throws what the graph throws for a vertex it does not hold
    virtual void updateEdgePositions(VertexItemBase* item);

    /// Shows "GraphElement: '<class name> <label>' (<text>)" for 2500 ms and remembers the element
    /// as the one under the mouse.
    void setFocusedElement(const GraphElement::Ptr& element);
    /// Empties the status text (2500 ms) and forgets the element under the mouse. (This hides
    /// `QWidget::clearFocus()`, which clears the keyboard focus; call that one qualified.)
    void clearFocus();

    /// Scales the view by `factor` in both directions and shows "Zoomed-in" (factor above 1) or
    /// "Zoomed-out" for 1000 ms, unless the unit square would then be narrower than 0.07 or wider
    /// than 100: such a step changes nothing.
    void scaleView(double factor);

    /// Scrolls so that the items of the maps (the elements' current items) are in sight: on each
    /// axis the centre of their bounding rectangle when the rectangle fits in the viewport that
    /// way, else the rectangle's start (its top-left corner at the viewport's top-left). When the
    /// rectangle does not fit and that corner of the view would hold no vertex item (a round
    /// layout), the view starts a tenth of its size before the vertex item nearest to the corner
    /// instead. The alignment (left and top) stays; without items nothing changes. O(items).
    void scrollToItems();

    /// Asks for a PDF or SVG file and writes the scene to it (`dialogs::IODialog::exportScene`).
    void saveScene();

    /// Plays the shown graph: a `Player` on the stack computes the play list and starts a
    /// `PlayerThread` that sets the items' visibility through `setVertexVisible` /
    /// `setEdgeVisible`; the thread goes on after `play` returns and is deleted when it has
    /// finished. Nothing happens without a graph or with an empty one. Each call starts a thread
    /// of its own, so two plays run side by side.
    /// \throws what the graph throws while the play list is made; no thread is started then
    void play(const PlayerConfiguration& configuration);
    /// The threads `play` started that have not been deleted yet.
    size_t playingThreadCount() const;

signals:
    /// A status text for the status line and how long to show it, in milliseconds.
    void currentStatus(QString, int);

public slots:
    /// Moves every vertex item of the scene to a random point of the square of side 25 times the
    /// number of vertex items in the map, centred on the origin; with none in the map nothing
    /// moves. Then shows "Shuffelled all nodes representing a 'Vertex' of basic GraphWidget".
    virtual void shuffle();
    /// Logs "Refresh widget: <class name> keep all data" (priority 5) and calls `update()`;
    /// `all` makes no difference.
    virtual void refresh(bool all);
    void refresh();
    /// Clears the scene and builds it again at the cached positions: exactly one item per element.
    virtual void updateVisualization();
    /// Shows or hides the item of the vertex that has this id in the shown graph; an id without a
    /// vertex item in the scene is ignored.
    void setVertexVisible(int id, bool show);
    /// Shows or hides the item of the edge that has this id in the shown graph, as above.
    void setEdgeVisible(int id, bool show);
    /// Activates the margin bands of the flags (`MarginArea::TOP` | `BOTTOM` | `LEFT` | `RIGHT`):
    /// the viewport leaves the margin size on each active side and 0 elsewhere, the active bands
    /// are shown in their margins and the others hidden.
    void activateViewportMargins(int areaFlag);
    /// Stops every playing thread: asks it to stop (its pause ends at once), waits until it has
    /// finished and deletes it. Items keep the visibility the play gave them.
    void stopPlaying();
    /// Set one margin size in pixels (default 50) and apply the active margins again; the bands
    /// keep their width of 50.
    void setTopMarginHeight(int width);
    void setBottomMarginHeight(int width);
    void setLeftMarginWidth(int width);
    void setRightMarginWidth(int width);

protected:
    /// A left press on empty canvas pans the view (hand drag) until the release.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    /// A left double-click on empty canvas asks for a vertex (`AddVertexDialog`) and adds it.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    /// Scales by 2^(-delta/240) for the wheel's vertical (else horizontal) angle delta in eighths
    /// of a degree.
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    /// Lets the view lay out, then places the active margin bands.
    void resizeEvent(QResizeEvent* event) override;

    QGraphicsScene* mpScene;
    BaseGraph::Ptr mpGraph;
    /// The element whose item the mouse is over.
    GraphElement::Ptr mpFocusedElement;

    /// Bit set of `MarginArea` flags.
    int mActiveMarginAreas;
    int mLeftMarginWidth;
    int mRightMarginWidth;
    int mTopMarginHeight;
    int mBottomMarginHeight;
    MarginArea* mpLeftMarginArea;
    MarginArea* mpRightMarginArea;
    MarginArea* mpTopMarginArea;
    MarginArea* mpBottomMarginArea;

    EdgeItemMap mEdgeItemMap;
    VertexItemMap mVertexItemMap;
    VertexItemCoordinateCache mVertexItemCoordinateCache;

private:
    /// Places the bands of the active flags in the contents rectangle.
    void placeMarginAreas();
    /// The item of the vertex (edge) that has `id` in the shown graph, or none.
    VertexItemBase* vertexItemById(int id);
    EdgeItemBase* edgeItemById(int id);
    void rebuildIdIndex();
    /// False when the maps or the graph have changed since the id index was built.
    bool idIndexIsCurrent() const;

    /// While `applyLayout` places the items: those it will still move. An edge to one of them is
    /// drawn when that one is placed, so each edge is drawn once, between its final ends.
    std::unordered_set<const VertexItemBase*> mItemsToBePlaced;
    /// The items by their elements' ids in the shown graph, for the visibility slots; rebuilt from
    /// the maps when they, the shown graph or its change count have changed since.
    std::unordered_map<unsigned int, VertexItemBase*> mVertexItemsById;
    std::unordered_map<unsigned int, EdgeItemBase*> mEdgeItemsById;
    bool mIdIndexValid;
    /// The shown graph's change count when the index was built.
    uint64_t mIdIndexChangeCount;
    /// The threads `play` started; an entry turns null when its thread has deleted itself.
    std::vector<QPointer<PlayerThread>> mPlayerThreads;
};

} // namespace gui
} // namespace tessal

#endif
