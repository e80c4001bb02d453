#include <tessal/gui/GraphWidget.hpp>

#include <tessal/Log.hpp>
#include <tessal/VertexTypeManager.hpp>
#include <tessal/gui/AddVertexDialog.hpp>
#include <tessal/gui/EdgeItemBase.hpp>
#include <tessal/gui/MarginArea.hpp>
#include <tessal/gui/Player.hpp>
#include <tessal/gui/PlayerThread.hpp>
#include <tessal/gui/VertexItemBase.hpp>
#include <tessal/gui/detail/FailureReport.hpp>
#include <tessal/gui/dialogs/IODialog.hpp>

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QPolygonF>
#include <QResizeEvent>
#include <QTransform>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace tessal {
namespace gui {

namespace {

/// Qt's pseudo-random numbers, the generator the viewer seeds at start (`qsrand`).
int drawRandom()
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    return qrand();
#pragma GCC diagnostic pop
}

/// The item's bounding rectangle in scene coordinates as a closed polygon (five points).
QPolygonF sceneOutline(const VertexItemBase* item)
{
    // The outline has to end at its first point, because the sides are taken from consecutive
    // pairs: with four open corners the pairs 0-1, 1-2 and 2-3 would leave out the side 3-0.
    QPolygonF outline = item->mapToScene(item->boundingRect());
    if(!outline.isEmpty() && !outline.isClosed())
        outline << outline.first();
    return outline;
}

/// Appends where `line` first crosses a side of `outline` (sides in order), if `outline` holds
/// `connector` and has sides at all. Returns whether it found a crossing.
bool appendBorderCrossing(QVector<QPointF>& points, const QPolygonF& outline, const QPointF& connector,
                          const QLineF& line)
{
    // A connector outside the outline is not cut at the border; the caller then uses the connector
    // itself as the end of the edge.
    if(outline.size() <= 1 || !outline.containsPoint(connector, Qt::OddEvenFill))
        return false;
    for(int i = 1; i < outline.size(); ++i)
    {
        QPointF crossing;
        // Bounded means the crossing lies on both segments, not on their extensions. If both
        // connectors lie within a rectangular outline, no side is crossed and the result is false.
        // A line through a corner meets two sides at one point, and the first of them wins.
        if(QLineF(outline[i - 1], outline[i]).intersects(line, &crossing) == QLineF::BoundedIntersection)
        {
            points.append(crossing);
            return true;
        }
    }
    return false;
}

/// Lets the scene do the work it has queued for the event loop. A scene keeps every item added
/// since the loop last ran in a list of items still to polish, and removing an item searches that
/// list: clearing a scene that was filled without the loop running between (a rebuild right after
/// a rebuild, a large graph's widget closed) would take time quadratic in the number of items.
void flushSceneHousekeeping(QGraphicsScene* scene)
{
    QCoreApplication::sendPostedEvents(scene, QEvent::MetaCall);
}

} // namespace

GraphWidget::GraphWidget(const BaseGraph::Ptr& graph, QWidget* parent)
    : QGraphicsView(parent)
    , mpScene(new QGraphicsScene(this))
    , mpGraph(graph)
    , mActiveMarginAreas(0)
    , mLeftMarginWidth(50)
    , mRightMarginWidth(50)
    , mTopMarginHeight(50)
    , mBottomMarginHeight(50)
    , mpLeftMarginArea(new MarginArea(this, MarginArea::LEFT))
    , mpRightMarginArea(new MarginArea(this, MarginArea::RIGHT))
    , mpTopMarginArea(new MarginArea(this, MarginArea::TOP))
    , mpBottomMarginArea(new MarginArea(this, MarginArea::BOTTOM))
    , mIdIndexValid(false)
    , mIdIndexChangeCount(0)
{
    // Bands show only while their side is active (activateViewportMargins).
    for(MarginArea* area : {mpLeftMarginArea, mpRightMarginArea, mpTopMarginArea, mpBottomMarginArea})
        area->hide();
    mpScene->setItemIndexMethod(QGraphicsScene::NoIndex);
    setScene(mpScene);
    setAcceptDrops(true);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Threads still playing when the event loop ends would never be deleted (deleteLater), and
    // would go on sending to a widget that may be gone.
    if(QCoreApplication* application = QCoreApplication::instance())
        connect(application, SIGNAL(aboutToQuit()), this, SLOT(stopPlaying()));
}

GraphWidget::~GraphWidget()
{
    stopPlaying();
    // The items leave the maps from their destructors: the maps must still exist then.
    flushSceneHousekeeping(mpScene);
    delete mpScene;
    mpScene = nullptr;
}

QString GraphWidget::getClassName() const
{
    return QStringLiteral("tessal::gui::GraphWidget");
}

void GraphWidget::setGraph(const BaseGraph::Ptr& graph)
{
    stopPlaying();
    // What the stopped threads sent and the event loop has not delivered yet is meant for the items
    // of the graph shown so far: delivered later, it would reach the new graph's elements that have
    // the same ids.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    mpGraph = graph;
    mIdIndexValid = false;
}

void GraphWidget::populateCanvas()
{
    throw std::runtime_error("tessal::gui::GraphWidget::populateCanvas: not implemented");
}

void GraphWidget::clearVisualization()
{
    flushSceneHousekeeping(mpScene);
    // The scene goes first, while the maps are intact, since item destructors take their entries
    // out of them. The cached positions are kept, so a following update can put the rebuilt items
    // back where they were.
    mpScene->clear();
    mEdgeItemMap.clear();
    mVertexItemMap.clear();
    mIdIndexValid = false;
}

void GraphWidget::update()
{
    applyCachedLayout();
    // The qualification is needed: a plain update() would call this method again without end.
    QWidget::update();
}

void GraphWidget::updateStatus(const std::string& text, int timeout)
{
    emit currentStatus(QString::fromStdString(text), timeout);
}

GraphWidget::VertexItemCoordinateCache GraphWidget::applyLayout(const VertexItemCoordinateCache& coordinates)
{
    // A copy is needed because applyCachedLayout passes the member cache by reference, and
    // cacheVertexItemPosition may write to that cache while items are being moved. Entries without
    // an item are also removed from the copy only.
    VertexItemCoordinateCache result = coordinates;
    // Runs before the check for an empty cache, so the items are created even when there is no
    // position to give them.
    populateCanvas();
    if(result.empty())
    {
        TESSAL_LOG_TEXT(Warning, std::string("cannot apply layout: no item coordinates provided"));
        return result;
    }
    TESSAL_LOG_TEXT(Info, "restoring coordinates of " + std::to_string(result.size()) + " entries from cache");

    // Each moved item redraws its edges; an edge whose other end is still to be moved is left to
    // that end, so that no edge is drawn twice.
    struct PlacementScope
    {
        // Clearing in a destructor also covers an exception during placement. Pointers left in the
        // set would make updateEdgePositions go on skipping edges, and could outlive their items.
        std::unordered_set<const VertexItemBase*>& pending;
        ~PlacementScope() { pending.clear(); }
    } placement{mItemsToBePlaced};
    for(const auto& entry : result)
    {
        auto item = mVertexItemMap.find(entry.first);
        // Only items that will really move are entered. If A moves and B is already in place, a
        // pending B would make A skip the edge A-B, and B's setPos to the same position would
        // trigger no redraw to make up for it.
        if(item != mVertexItemMap.end() && item->second->pos() != entry.second)
            mItemsToBePlaced.insert(item->second);
    }

    for(auto it = result.begin(); it != result.end();)
    {
        auto item = mVertexItemMap.find(it->first);
        if(item != mVertexItemMap.end())
        {
            // Taken out before the move, or the item's own edges would all be skipped. With A and
            // B both pending, A's move leaves out the edge A-B because B is pending, and B's move
            // then draws it once with both ends in place.
            mItemsToBePlaced.erase(item->second);
            item->second->setPos(it->second);
            ++it;
        }
        else
        {
            TESSAL_LOG_TEXT(Debug, "deleting invalid entry '" + it->first->toString() + "' from cache");
            it = result.erase(it);
        }
    }
    return result;
}

void GraphWidget::applyCachedLayout()
{
    applyLayout(mVertexItemCoordinateCache);
}

GraphWidget::VertexItemCoordinateCache GraphWidget::getCurrentLayout() const
{
    VertexItemCoordinateCache layout;
    for(const auto& entry : mVertexItemMap)
        layout.emplace(entry.first, entry.second->pos());
    return layout;
}

void GraphWidget::cacheCurrentLayout()
{
    // Replaces the whole cache, so positions of vertices that have no item at the moment are
    // dropped, and those of unmovable items are included.
    mVertexItemCoordinateCache = getCurrentLayout();
}

void GraphWidget::cacheVertexItemPosition(const Vertex::Ptr& vertex, QPointF position)
{
    // The position is stored even when the item turns out to be unmovable; that case is only
    // logged. vertexPositionHasChanged checks the flag beforehand and does not run into it.
    mVertexItemCoordinateCache[vertex] = position;
    auto item = mVertexItemMap.find(vertex);
    if(item != mVertexItemMap.end() && !(item->second->flags() & QGraphicsItem::ItemIsMovable))
        TESSAL_LOG_TEXT(Error, "unmovable item in coordinate map: '" + vertex->toString() + "'");
}

void GraphWidget::vertexPositionHasChanged(VertexItemBase* item)
{
    try
    {
        // Edges follow any moved item, movable by the user or not; only the caching below depends
        // on the flag.
        updateEdgePositions(item);
        if(item->flags() & QGraphicsItem::ItemIsMovable)
            cacheVertexItemPosition(item->getVertex(), item->pos());
    }
    catch(...)
    {
        detail::reportCurrentException(this, "tessal::gui::GraphWidget::vertexPositionHasChanged");
    }
}

void GraphWidget::registerVertexItem(const Vertex::Ptr& vertex, VertexItemBase* item)
{
    // A later item for the same vertex takes over the entry; the earlier one may still stand in
    // the scene.
    mVertexItemMap[vertex] = item;
    // Marking the index instead of updating it means that registering a thousand items costs one
    // rebuild, at the next lookup by id.
    mIdIndexValid = false;
}

void GraphWidget::registerEdgeItem(const Edge::Ptr& edge, EdgeItemBase* item)
{
    mEdgeItemMap[edge] = item;
    mIdIndexValid = false;
}

void GraphWidget::deregisterVertexItem(const Vertex::Ptr& vertex, VertexItemBase*)
{
    mVertexItemMap.erase(vertex);
    mIdIndexValid = false;
}

void GraphWidget::deregisterEdgeItem(const Edge::Ptr& edge, EdgeItemBase*)
{
    mEdgeItemMap.erase(edge);
    mIdIndexValid = false;
}

// Returns exactly two points, the ends of the visible part of the edge. For boxes 20 wide centred
// on connectors at (0, 0) and (100, 0), the line leaves the source at (10, 0) and enters the
// target at (90, 0). For a self-loop the line has no length, nothing is crossed, and both points
// are the connector.
QVector<QPointF> GraphWidget::getEdgePoints(VertexItemBase* source, VertexItemBase* target) const
{
    const QPointF sourceConnector = source->getConnector();
    const QPointF targetConnector = target->getConnector();
    const QLineF line(sourceConnector, targetConnector);

    QVector<QPointF> points;
    points.reserve(2);
    if(!appendBorderCrossing(points, sceneOutline(source), sourceConnector, line))
        points.append(sourceConnector);
    appendBorderCrossing(points, sceneOutline(target), targetConnector, line);
    // The source has added one point in either case, so a size of 1 means that the target's border
    // was not crossed.
    if(points.size() <= 1)
        points.append(targetConnector);
    return points;
}

void GraphWidget::updateEdgePositions(VertexItemBase* item)
{
    if(!mpGraph)
        return;
    const Vertex::Ptr& vertex = item->getVertex();
    // The item of the vertex itself is looked up once (it need not be `item`: an older item of the
    // vertex may have moved).
    auto own = mVertexItemMap.find(vertex);
    VertexItemBase* const ownItem = own != mVertexItemMap.end() ? own->second : nullptr;
    // An edge of this vertex has the vertex itself at one end at least, so this shortcut saves a
    // map search for that end.
    auto itemOf = [&](const Vertex::Ptr& end) -> VertexItemBase* {
        if(end == vertex)
            return ownItem;
        auto found = mVertexItemMap.find(end);
        return found != mVertexItemMap.end() ? found->second : nullptr;
    };

    EdgeIterator::Ptr edges = mpGraph->getEdgeIterator(vertex);
    while(edges->next())
    {
        const Edge::Ptr& edge = edges->current();
        VertexItemBase* const sourceItem = itemOf(edge->getSourceVertex());
        VertexItemBase* const targetItem = itemOf(edge->getTargetVertex());
        if(!sourceItem || !targetItem)
            continue;
        // The set is filled only while applyLayout places items; at other times, such as during a
        // drag, it is empty and no edge is put off.
        if(!mItemsToBePlaced.empty() && (mItemsToBePlaced.count(sourceItem) || mItemsToBePlaced.count(targetItem)))
            continue;
        auto edgeItem = mEdgeItemMap.find(edge);
        if(edgeItem == mEdgeItemMap.end())
            continue;
        edgeItem->second->adjustEdgePoints(getEdgePoints(sourceItem, targetItem));
    }
}

void GraphWidget::setFocusedElement(const GraphElement::Ptr& element)
{
    try
    {
        updateStatus("GraphElement: '" + element->getClassName() + " " + element->getLabel() + "' (" +
                         element->toString() + ")",
                     2500);
        // Set last, so that a failure while the status text is built leaves the previous focus in
        // place.
        mpFocusedElement = element;
    }
    catch(...)
    {
        detail::reportCurrentException(this, "tessal::gui::GraphWidget::setFocusedElement");
    }
}

void GraphWidget::clearFocus()
{
    updateStatus(std::string(), 2500);
    mpFocusedElement.reset();
}

void GraphWidget::scaleView(double factor)
{
    // The width of a unit square under the new transform is the zoom that would result. A step
    // leaving the range 0.07 to 100 is dropped, not cut to the limit: at 0.1 a factor of 0.5 would
    // give 0.05, so the view stays at 0.1.
    const double width = transform().scale(factor, factor).mapRect(QRectF(0, 0, 1, 1)).width();
    if(width < 0.07 || width > 100)
        return;
    scale(factor, factor);
    updateStatus(factor > 1 ? "Zoomed-in" : "Zoomed-out", 1000);
}

void GraphWidget::scrollToItems()
{
    // The items of the maps: a population without clearing leaves older items behind (at the
    // origin, where items are made), which are not what was laid out.
    QRectF items;
    for(const auto& entry : mVertexItemMap)
        items |= entry.second->sceneBoundingRect();
    for(const auto& entry : mEdgeItemMap)
        items |= entry.second->sceneBoundingRect();
    if(items.isNull())
        return;
    // The scene's rectangle only grows (items are made at the origin, a former graph may have
    // reached far), and the scene tells the view of its growth from the event loop: the view
    // takes it now, so that its scroll range holds the items.
    updateSceneRect(mpScene->sceneRect());

    const QSizeF seen = mapToScene(viewport()->rect()).boundingRect().size();
    const bool fitsAcross = items.width() <= seen.width();
    const bool fitsDown = items.height() <= seen.height();
    QPointF start = items.topLeft();
    if(!fitsAcross || !fitsDown)
    {
        // The corner of a round layout holds no item: then the view starts near the vertex item
        // closest to the corner.
        const QRectF corner(start, seen);
        const VertexItemBase* nearest = nullptr;
        double nearestDistance = 0;
        bool cornerHoldsOne = false;
        for(const auto& entry : mVertexItemMap)
        {
            const QRectF bounds = entry.second->sceneBoundingRect();
            if(corner.intersects(bounds))
            {
                cornerHoldsOne = true;
                break;
            }
            const QPointF offset = bounds.topLeft() - items.topLeft();
            const double distance = offset.x() * offset.x() + offset.y() * offset.y();
            if(!nearest || distance < nearestDistance)
            {
                nearest = entry.second;
                nearestDistance = distance;
            }
        }
        if(!cornerHoldsOne && nearest)
        {
            const QPointF margin(seen.width() / 10, seen.height() / 10);
            const QPointF nearStart = nearest->sceneBoundingRect().topLeft() - margin;
            start = QPointF(std::max(nearStart.x(), items.left()), std::max(nearStart.y(), items.top()));
        }
    }
    centerOn(fitsAcross ? items.center().x() : start.x() + seen.width() / 2,
             fitsDown ? items.center().y() : start.y() + seen.height() / 2);
}

void GraphWidget::saveScene()
{
    dialogs::IODialog::exportScene(scene(), this);
}

void GraphWidget::play(const PlayerConfiguration& configuration)
{
    Player player(this);
    player.start(configuration);
    if(PlayerThread* thread = player.getPlayerThread())
    {
        // Entries of threads that have deleted themselves go first.
        mPlayerThreads.erase(std::remove_if(mPlayerThreads.begin(), mPlayerThreads.end(),
                                            [](const QPointer<PlayerThread>& entry) { return entry.isNull(); }),
                             mPlayerThreads.end());
        mPlayerThreads.emplace_back(thread);
    }
}

size_t GraphWidget::playingThreadCount() const
{
    return static_cast<size_t>(std::count_if(mPlayerThreads.begin(), mPlayerThreads.end(),
                                             [](const QPointer<PlayerThread>& entry) { return !entry.isNull(); }));
}

void GraphWidget::stopPlaying()
{
    std::vector<QPointer<PlayerThread>> threads;
    threads.swap(mPlayerThreads);
    for(const QPointer<PlayerThread>& thread : threads)
        if(thread)
            thread->interrupt();
    for(const QPointer<PlayerThread>& thread : threads)
    {
        if(!thread)
            continue;
        thread->wait();
        delete thread.data();
    }
}

void GraphWidget::shuffle()
{
    try
    {
        // The side of the square grows with the number of registered items. Four items give 100,
        // so each coordinate below is a remainder from 0 to 99 minus 50, that is -50 to 49.
        const int side = 25 * static_cast<int>(mVertexItemMap.size());
        // Vertex items may stand in the scene while none is in the map (after a vertex's entry was
        // removed by an older item of it): there is no square to draw from then.
        if(side > 0)
        {
            for(QGraphicsItem* item : mpScene->items())
            {
                // The scene's list also holds edge items and possibly other kinds, which are
                // passed over.
                auto* vertexItem = dynamic_cast<VertexItemBase*>(item);
                if(!vertexItem)
                    continue;
                // y is drawn before x; exchanging the two lines would give a different arrangement
                // for the same seed.
                const int y = drawRandom() % side - side / 2;
                const int x = drawRandom() % side - side / 2;
                vertexItem->setPos(x, y);
            }
        }
        updateStatus("Shuffelled all nodes representing a 'Vertex' of basic GraphWidget", 10);
    }
    catch(...)
    {
        detail::reportCurrentException(this, "tessal::gui::GraphWidget::shuffle");
    }
}

// Unlike updateVisualization, this does not clear the scene and the maps first. The flag has no
// effect.
void GraphWidget::refresh(bool)
{
    try
    {
        TESSAL_LOG_TEXT(Debug, "Refresh widget: " + getClassName().toStdString() + " keep all data");
        update();
    }
    catch(...)
    {
        detail::reportCurrentException(this, "tessal::gui::GraphWidget::refresh");
    }
}

void GraphWidget::refresh()
{
    refresh(true);
}

void GraphWidget::updateVisualization()
{
    try
    {
        // Clearing is not undone if the update fails: the error is reported and the scene keeps
        // only what was built up to then.
        clearVisualization();
        update();
    }
    catch(...)
    {
        detail::reportCurrentException(this, "tessal::gui::GraphWidget::updateVisualization");
    }
}

void GraphWidget::rebuildIdIndex()
{
    mVertexItemsById.clear();
    mEdgeItemsById.clear();
    if(mpGraph)
    {
        const unsigned int graphId = mpGraph->getId();
        for(const auto& entry : mVertexItemMap)
            if(entry.first->hasId(graphId))
                mVertexItemsById[entry.first->getId(graphId)] = entry.second;
        for(const auto& entry : mEdgeItemMap)
            if(entry.first->hasId(graphId))
                mEdgeItemsById[entry.first->getId(graphId)] = entry.second;
        mIdIndexChangeCount = mpGraph->getChangeCount();
    }
    mIdIndexValid = true;
}

bool GraphWidget::idIndexIsCurrent() const
{
    // The graph gives its elements new ids as it changes (an element removed and added again has
    // another id, a freed id goes to another element) while the maps stay as they are.
    return mIdIndexValid && (!mpGraph || mpGraph->getChangeCount() == mIdIndexChangeCount);
}

VertexItemBase* GraphWidget::vertexItemById(int id)
{
    if(!idIndexIsCurrent())
        rebuildIdIndex();
    if(id < 0 || !mpGraph)
        return nullptr;
    auto it = mVertexItemsById.find(static_cast<unsigned int>(id));
    if(it == mVertexItemsById.end())
        return nullptr;
    const Vertex::Ptr& vertex = it->second->getVertex();
    // The graph may have removed the vertex and given its id to another one since.
    if(!vertex->hasId(mpGraph->getId()) || vertex->getId(mpGraph->getId()) != static_cast<unsigned int>(id))
        return nullptr;
    return it->second;
}

EdgeItemBase* GraphWidget::edgeItemById(int id)
{
    if(!idIndexIsCurrent())
        rebuildIdIndex();
    if(id < 0 || !mpGraph)
        return nullptr;
    auto it = mEdgeItemsById.find(static_cast<unsigned int>(id));
    if(it == mEdgeItemsById.end())
        return nullptr;
    const Edge::Ptr& edge = it->second->getEdge();
    if(!edge->hasId(mpGraph->getId()) || edge->getId(mpGraph->getId()) != static_cast<unsigned int>(id))
        return nullptr;
    return it->second;
}

void GraphWidget::setVertexVisible(int id, bool show)
{
    try
    {
        // An id without a current item is ignored silently.
        if(VertexItemBase* item = vertexItemById(id))
            item->setVisible(show);
    }
    catch(...)
    {
        detail::reportCurrentException(this, "tessal::gui::GraphWidget::setVertexVisible");
    }
}

void GraphWidget::setEdgeVisible(int id, bool show)
{
    try
    {
        if(EdgeItemBase* item = edgeItemById(id))
            item->setVisible(show);
    }
    catch(...)
    {
        detail::reportCurrentException(this, "tessal::gui::GraphWidget::setEdgeVisible");
    }
}

void GraphWidget::activateViewportMargins(int areaFlag)
{
    // The flags replace the earlier set and are not added to it: passing LEFT while TOP is active
    // switches TOP off.
    mActiveMarginAreas = areaFlag;
    setViewportMargins(areaFlag & MarginArea::LEFT ? mLeftMarginWidth : 0,
                       areaFlag & MarginArea::TOP ? mTopMarginHeight : 0,
                       areaFlag & MarginArea::RIGHT ? mRightMarginWidth : 0,
                       areaFlag & MarginArea::BOTTOM ? mBottomMarginHeight : 0);
    placeMarginAreas();
}

void GraphWidget::setTopMarginHeight(int width)
{
    // Applying the current flags again makes the change visible at once if the side is active;
    // otherwise the value waits until the side is activated. The other three setters work the same
    // way.
    mTopMarginHeight = width;
    activateViewportMargins(mActiveMarginAreas);
}

void GraphWidget::setBottomMarginHeight(int width)
{
    mBottomMarginHeight = width;
    activateViewportMargins(mActiveMarginAreas);
}

void GraphWidget::setLeftMarginWidth(int width)
{
    mLeftMarginWidth = width;
    activateViewportMargins(mActiveMarginAreas);
}

void GraphWidget::setRightMarginWidth(int width)
{
    mRightMarginWidth = width;
    activateViewportMargins(mActiveMarginAreas);
}

void GraphWidget::placeMarginAreas()
{
    // This rectangle leaves out the frame but includes the viewport margins, the space in which
    // the bands lie.
    const QRect contents = contentsRect();
    const int x = contents.x();
    const int y = contents.y();
    const int w = contents.width();
    const int h = contents.height();
    // The side bands fit between the top and bottom ones. With contents of 300 by 400 at the
    // origin, the top band covers y 0 to 49 and the left one starts at y 50 with a height of 300.
    const struct
    {
        MarginArea* area;
        QRect geometry;
    } bands[] = {
        {mpLeftMarginArea, QRect(x, y + 50, 50, h - 100)},
        {mpTopMarginArea, QRect(x, y, w, 50)},
        {mpRightMarginArea, QRect(x + w - 51, y + 50, 50, h - 100)},
        {mpBottomMarginArea, QRect(x, y + h - 51, w, 50)},
    };
    for(const auto& band : bands)
    {
        const bool active = mActiveMarginAreas & band.area->areaFlag();
        // A hidden band keeps its old geometry; activation runs through this method and places it
        // anew before it is shown.
        if(active)
            band.area->setGeometry(band.geometry);
        band.area->setVisible(active);
    }
}

void GraphWidget::mousePressEvent(QMouseEvent* event)
{
    try
    {
        // The mode has to be set before the base class sees the press, because that is where hand
        // scrolling starts. A press on an item leaves the mode alone, so the item receives it.
        if(event->button() == Qt::LeftButton && !itemAt(event->pos()))
            setDragMode(QGraphicsView::ScrollHandDrag);
        QGraphicsView::mousePressEvent(event);
    }
    catch(...)
    {
        detail::reportCurrentException(this, "tessal::gui::GraphWidget::mousePressEvent");
    }
}

void GraphWidget::mouseReleaseEvent(QMouseEvent* event)
{
    try
    {
        // Hand scrolling lasts for one press; the release of any button ends it.
        if(dragMode() != QGraphicsView::NoDrag)
            setDragMode(QGraphicsView::NoDrag);
        QGraphicsView::mouseReleaseEvent(event);
    }
    catch(...)
    {
        detail::reportCurrentException(this, "tessal::gui::GraphWidget::mouseReleaseEvent");
    }
}

void GraphWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    try
    {
        if(event->button() == Qt::LeftButton && !itemAt(event->pos()) && mpGraph)
        {
            AddVertexDialog dialog;
            if(dialog.exec() == QDialog::Accepted)
            {
                // The graph is taken after the dialog: it is the one shown when the user confirmed.
                const BaseGraph::Ptr shown = graph();
                // A type name that is not registered gives the registry's default vertex type.
                const Vertex::Ptr vertex = VertexTypeManager::getInstance()->createVertex(
                    dialog.getClassname().toStdString(), dialog.getLabel().toStdString(), false);
                if(shown)
                    shown->addVertex(vertex);
            }
        }
    }
    catch(...)
    {
        detail::reportCurrentException(this, "tessal::gui::GraphWidget::mouseDoubleClickEvent");
    }
    // A separate try block, so that the base class still gets the event when the dialog or adding
    // the vertex has failed.
    try
    {
        QGraphicsView::mouseDoubleClickEvent(event);
    }
    catch(...)
    {
        detail::reportCurrentException(this, "tessal::gui::GraphWidget::mouseDoubleClickEvent");
    }
}

void GraphWidget::wheelEvent(QWheelEvent* event)
{
    try
    {
        const QPoint angle = event->angleDelta();
        // Horizontal movement counts only when there is no vertical one.
        const int delta = angle.y() != 0 ? angle.y() : angle.x();
        // A usual wheel notch is 120 units, so one notch of +120 scales by 2^-0.5, about 0.71, and
        // two notches halve the view; -120 enlarges it by about 1.41. The base class is not
        // called, so the wheel does not scroll.
        scaleView(std::pow(2.0, -delta / 240.0));
    }
    catch(...)
    {
        detail::reportCurrentException(this, "tessal::gui::GraphWidget::wheelEvent");
    }
}

void GraphWidget::keyPressEvent(QKeyEvent* event)
{
    try
    {
        // Tests for Control among the modifiers, so combinations such as Ctrl+Shift+R match too.
        // Control with a key not listed falls through to the base class.
        if(event->modifiers() & Qt::ControlModifier)
        {
            switch(event->key())
            {
            // These four are swallowed: they do nothing here and reach neither the base class nor
            // the items.
            case Qt::Key_E:
            case Qt::Key_I:
            case Qt::Key_O:
            case Qt::Key_S:
                return;
            case Qt::Key_L:
                updateVisualization();
                return;
            case Qt::Key_Q:
            case Qt::Key_W:
                QCoreApplication::quit();
                return;
            case Qt::Key_R:
                shuffle();
                return;
            default:
                break;
            }
        }
        QGraphicsView::keyPressEvent(event);
    }
    catch(...)
    {
        detail::reportCurrentException(this, "tessal::gui::GraphWidget::keyPressEvent");
    }
}

void GraphWidget::resizeEvent(QResizeEvent* event)
{
    try
    {
        QGraphicsView::resizeEvent(event);
        // The bands are positioned by hand from the contents rectangle, so they have to be placed
        // again whenever the size changes.
        placeMarginAreas();
    }
    catch(...)
    {
        detail::reportCurrentException(this, "tessal::gui::GraphWidget::resizeEvent");
    }
}

} // namespace gui
} // namespace tessal
