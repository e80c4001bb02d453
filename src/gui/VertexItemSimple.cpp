#include <tessal/gui/VertexItemSimple.hpp>

#include <tessal/EdgeTypeManager.hpp>
#include <tessal/Log.hpp>
#include <tessal/gui/AddEdgeDialog.hpp>
#include <tessal/gui/EdgeMimeData.hpp>
#include <tessal/gui/GraphWidget.hpp>
#include <tessal/gui/detail/FailureReport.hpp>
#include <tessal/gui/detail/TextItem.hpp>

#include <QBrush>
#include <QDrag>
#include <QFont>
#include <QGraphicsRectItem>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPen>
#include <QPointer>

namespace tessal {
namespace gui {

namespace {

/// The edge drag's payload, or null (logged with priority 2) for any other MIME data.
const EdgeMimeData* edgeMimeData(const QGraphicsSceneDragDropEvent* event)
{
    const auto* data = qobject_cast<const EdgeMimeData*>(event->mimeData());
    if(!data)
        TESSAL_LOG_TEXT(Error, std::string("unexpected pointer type for mimedata?"));
    return data;
}

} // namespace

VertexItemSimple::VertexItemSimple()
    : mShowScenePosition(false)
    , mpLabel(nullptr)
    , mpClassName(nullptr)
    , mpScenePosition(nullptr)
    , mpRect(nullptr)
{}

VertexItemSimple::VertexItemSimple(GraphWidget* graphWidget, const Vertex::Ptr& vertex, QGraphicsItem* parent)
    : VertexItemBase(graphWidget, vertex, parent)
    , mShowScenePosition(false)
    , mpLabel(nullptr)
    , mpClassName(nullptr)
    , mpScenePosition(nullptr)
    , mpRect(nullptr)
{
    mpRect = new QGraphicsRectItem(this);
    // A cosmetic pen (width 0), one pixel wide at every zoom, as the edges' lines.
    mpRect->setPen(QPen(Qt::blue, 0));

    // Labels are UTF-8 throughout the library.
    mpLabel = new detail::TextItem(QString::fromStdString(vertex->getLabel()), this);
    QFont font = mpLabel->font();
    font.setWeight(QFont::Bold);
    mpLabel->setFont(font);

    // The class name under the label and the scene position in the frame's top-right corner are
    // empty texts until they are shown: their items are made then (a large graph has tens of
    // thousands of vertices), and the frame keeps the room of the empty class name line.
    mpRect->setRect(childrenBoundingRect().united(detail::TextItem::emptyBounds(QFont()).translated(classNamePosition())));

    setFlag(QGraphicsItem::ItemIsMovable);
    setAcceptDrops(true);
}

VertexItemSimple::~VertexItemSimple()
{
    delete mpLabel;
    delete mpClassName;
    delete mpScenePosition;
    delete mpRect;
}

VertexItemBase* VertexItemSimple::createNewItem(GraphWidget* graphWidget, const Vertex::Ptr& vertex,
                                                QGraphicsItem* parent) const
{
    return new VertexItemSimple(graphWidget, vertex, parent);
}

QString VertexItemSimple::getScenePosAsString() const
{
    const QPointF position = scenePos();
    return QStringLiteral("(%1, %2)").arg(position.x(), 0, 'g', -1, QLatin1Char(' ')).arg(position.y(), 0, 'g', -1, QLatin1Char(' '));
}

QPointF VertexItemSimple::classNamePosition() const
{
    return mpLabel->pos() + QPointF(0, static_cast<int>(mpLabel->boundingRect().height()));
}

detail::TextItem* VertexItemSimple::classNameItem()
{
    if(!mpClassName)
    {
        mpClassName = new detail::TextItem(QString(), this);
        mpClassName->setPos(classNamePosition());
        mpClassName->setColour(Qt::gray);
    }
    return mpClassName;
}

void VertexItemSimple::placeScenePosition()
{
    const QRectF frame = mpRect->rect();
    mpScenePosition->setPos(frame.x() + frame.width() - mpScenePosition->boundingRect().width(), frame.y());
}

void VertexItemSimple::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    event->setAccepted(false);
    const EdgeMimeData* data = edgeMimeData(event);
    if(data && !data->sourceVertexIsSameAs(mpVertex))
    {
        event->setAccepted(true);
        mpRect->setBrush(QBrush(Qt::green, Qt::SolidPattern));
    }
}

void VertexItemSimple::dragLeaveEvent(QGraphicsSceneDragDropEvent*)
{
    mpRect->setBrush(Qt::NoBrush);
}

void VertexItemSimple::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    const EdgeMimeData* data = edgeMimeData(event);
    if(!data)
    {
        event->setAccepted(false);
        return;
    }
    if(data->sourceVertexIsSameAs(mpVertex))
    {
        TESSAL_LOG_TEXT(Info, std::string("source and target are the same?"));
        event->setAccepted(false);
        return;
    }
    data->setTargetVertex(mpVertex);
    event->acceptProposedAction();
    mpRect->setBrush(Qt::NoBrush);
}

void VertexItemSimple::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
    if(!mpLabel)
        return;
    classNameItem()->setText(QString::fromStdString(mpVertex->getClassName()));
}

void VertexItemSimple::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    if(mpClassName)
        mpClassName->setText(QString());
}

void VertexItemSimple::mouseDoubleClickEvent(QGraphicsSceneMouseEvent*)
{
    // Everything the gesture needs once the drag has ended lives here: the edge added at the end
    // may make an observer rebuild the scene, which deletes this item.
    Vertex::Ptr source = mpVertex;
    Vertex::Ptr target = mpVertex;
    const BaseGraph::Ptr graph = getGraph();
    const QPointer<GraphWidget> widget = mpGraphWidget;
    if(!widget)
        return;
    try
    {
        auto* drag = new QDrag(widget.data());
        drag->setMimeData(new EdgeMimeData(source, target));
        if(drag->exec(Qt::MoveAction) != Qt::MoveAction)
            return;

        AddEdgeDialog dialog;
        if(dialog.exec() != QDialog::Accepted || !graph)
            return;
        // A type name that is not registered gives the registry's default edge type.
        const Edge::Ptr edge = EdgeTypeManager::getInstance()->createEdge(
            dialog.getClassname().toStdString(), source, target, dialog.getLabel().toStdString(), false);
        graph->addEdge(edge);
    }
    catch(...)
    {
        detail::reportCurrentException(widget.data(), "tessal::gui::VertexItemSimple::mouseDoubleClickEvent");
    }
}

QVariant VertexItemSimple::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if(change == QGraphicsItem::ItemScenePositionHasChanged && mShowScenePosition && mpRect)
    {
        if(!mpScenePosition)
        {
            mpScenePosition = new detail::TextItem(QString(), this);
            mpScenePosition->setColour(Qt::darkGreen);
        }
        mpScenePosition->setText(getScenePosAsString());
        placeScenePosition();
    }
    return VertexItemBase::itemChange(change, value);
}

} // namespace gui
} // namespace tessal
