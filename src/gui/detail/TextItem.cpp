#include <tessal/gui/detail/TextItem.hpp>

#include <QBrush>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace tessal {
namespace gui {
namespace detail {

TextItem::TextItem(const QString& text, QGraphicsItem* parent)
    : QGraphicsSimpleTextItem(text, parent)
{
    updateBounds();
}

void TextItem::setPlainText(const QString& text)
{
    prepareGeometryChange();
    setText(text);
    updateBounds();
}

void TextItem::setFont(const QFont& font)
{
    prepareGeometryChange();
    QGraphicsSimpleTextItem::setFont(font);
    updateBounds();
}

void TextItem::setDefaultTextColor(const QColor& colour)
{
    setBrush(colour);
}

void TextItem::updateBounds()
{
    const QRectF text = QGraphicsSimpleTextItem::boundingRect();
    const qreal height = text.isEmpty() ? QFontMetricsF(font()).height() : text.height();
    mBounds = QRectF(0, 0, text.width() + 2 * Margin, height + 2 * Margin);
}

QRectF TextItem::boundingRect() const
{
    return mBounds;
}

QPainterPath TextItem::shape() const
{
    QPainterPath path;
    path.addRect(mBounds);
    return path;
}

bool TextItem::contains(const QPointF& point) const
{
    return mBounds.contains(point);
}

void TextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    painter->save();
    painter->translate(Margin, Margin);
    QGraphicsSimpleTextItem::paint(painter, option, widget);
    painter->restore();
}

} // namespace detail
} // namespace gui
} // namespace tessal
