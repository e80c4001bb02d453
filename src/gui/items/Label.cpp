#include <tessal/gui/items/Label.hpp>

#include <QGraphicsSceneMouseEvent>
#include <QTextCursor>

namespace tessal {
namespace gui {
namespace items {

Label::Label(const std::string& text, QGraphicsItem* parent)
    // Texts are UTF-8 throughout the library.
    : QGraphicsTextItem(QString::fromStdString(text), parent)
{
    // In this order: switching text interaction off also takes the focusable flag away.
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFlags(QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsFocusable);
    setAcceptHoverEvents(false);
    setAcceptDrops(false);
}

Label::~Label() = default;

void Label::setTextInteraction(bool on, bool selectAll)
{
    if(on && textInteractionFlags() == Qt::NoTextInteraction)
    {
        setTextInteractionFlags(Qt::TextEditorInteraction);
        setFocus(Qt::MouseFocusReason);
        setSelected(true);
        if(selectAll)
        {
            QTextCursor cursor = textCursor();
            cursor.select(QTextCursor::Document);
            setTextCursor(cursor);
        }
    }
    else if(!on && textInteractionFlags() == Qt::TextEditorInteraction)
    {
        setTextInteractionFlags(Qt::NoTextInteraction);
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
        clearFocus();
    }
}

void Label::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if(textInteractionFlags() == Qt::TextEditorInteraction)
    {
        // Already editing: a press places the cursor instead of selecting everything again. The
        // text item goes by the event's type, so the press is a press event of its own.
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setWidget(event->widget());
        press.setPos(event->pos());
        press.setScenePos(event->scenePos());
        press.setScreenPos(event->screenPos());
        press.setLastPos(event->lastPos());
        press.setLastScenePos(event->lastScenePos());
        press.setLastScreenPos(event->lastScreenPos());
        press.setButtonDownPos(event->button(), event->pos());
        press.setButtonDownScenePos(event->button(), event->scenePos());
        press.setButtonDownScreenPos(event->button(), event->screenPos());
        press.setButton(event->button());
        press.setButtons(event->buttons());
        press.setModifiers(event->modifiers());
        press.setAccepted(false);
        QGraphicsTextItem::mousePressEvent(&press);
        event->setAccepted(press.isAccepted());
        return;
    }
    setTextInteraction(true, true);
    QGraphicsTextItem::mouseDoubleClickEvent(event);
}

QVariant Label::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if(change == QGraphicsItem::ItemSelectedChange && !value.toBool() &&
       textInteractionFlags() != Qt::NoTextInteraction)
        setTextInteraction(false, false);
    return QGraphicsTextItem::itemChange(change, value);
}

} // namespace items
} // namespace gui
} // namespace tessal
