/*
 * Draws plain multi-line text inside a cached rectangle. Construction and each change of text or
 * font run layOut, which measures the lines and stores the bounds that boundingRect returns; paint
 * then splits the text again and places its lines by the same font metrics and margin, so
 * measuring and drawing must change together.
 */
#include <tessal/gui/detail/TextItem.hpp>

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace tessal {
namespace gui {
namespace detail {

TextItem::TextItem(const QString& text, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , mText(text)
    , mColour(Qt::black)
{
    layOut();
}

void TextItem::setText(const QString& text)
{
    if(text == mText)
        return;
    // Must come before mBounds changes, because the scene's index may still file the item under
    // its old rectangle.
    prepareGeometryChange();
    mText = text;
    layOut();
    update();
}

void TextItem::setFont(const QFont& font)
{
    prepareGeometryChange();
    mFont = font;
    layOut();
    update();
}

void TextItem::setColour(const QColor& colour)
{
    mColour = colour;
    update();
}

QRectF TextItem::emptyBounds(const QFont& font)
{
    return QRectF(0, 0, 2 * Margin, QFontMetricsF(font).height() + 2 * Margin);
}

void TextItem::layOut()
{
    const QFontMetricsF metrics(mFont);
    qreal width = 0;
    int lines = 1;
    if(!mText.isEmpty())
    {
        const QStringList parts = mText.split(QLatin1Char('\n'));
        lines = parts.size();
        for(const QString& line : parts)
            width = std::max(width, metrics.horizontalAdvance(line));
    }
    // Two lines, the wider 50 across, at height 15 give 58 by 38; an empty text gives the size of
    // emptyBounds.
    mBounds = QRectF(0, 0, width + 2 * Margin, lines * metrics.height() + 2 * Margin);
}

QRectF TextItem::boundingRect() const
{
    return mBounds;
}

void TextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if(mText.isEmpty())
        return;
    const QFontMetricsF metrics(mFont);
    painter->setFont(mFont);
    painter->setPen(mColour);
    qreal baseline = Margin + metrics.ascent();
    for(const QString& line : mText.split(QLatin1Char('\n')))
    {
        painter->drawText(QPointF(Margin, baseline), line);
        baseline += metrics.height();
    }
}

} // namespace detail
} // namespace gui
} // namespace tessal
