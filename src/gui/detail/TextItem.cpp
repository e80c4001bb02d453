#include <tessal/gui/detail/TextItem.hpp>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QStringList>

#include <algorithm>

namespace tessal {
namespace gui {
namespace detail {

namespace {

/// The resolution at which fonts are measured without a paint device (as Qt does): the geometry
/// of every text item is measured there.
int screenDpiY()
{
    if(QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 100;
}

} // namespace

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
    // A device of another resolution than the screen's (a printer or PDF page at 1200 dpi)
    // resolves the font's point size anew, which would draw the text that many times larger than
    // the box measured for it: there the text is drawn in the device's units, scaled back.
    const QPaintDevice* device = painter->device();
    const qreal ratio = device && device->logicalDpiY() > 0 ? qreal(device->logicalDpiY()) / screenDpiY() : 1.0;
    painter->save();
    painter->scale(1 / ratio, 1 / ratio);
    painter->setFont(mFont);
    painter->setPen(mColour);
    qreal baseline = Margin + metrics.ascent();
    for(const QString& line : mText.split(QLatin1Char('\n')))
    {
        painter->drawText(QPointF(Margin, baseline) * ratio, line);
        baseline += metrics.height();
    }
    painter->restore();
}

} // namespace detail
} // namespace gui
} // namespace tessal
