/*
 * Paints and sizes one coloured band beside a graph widget. The side flag picks a row from a fixed
 * table, which gives the colour, the label and the place of the label.
 */
#include <tessal/gui/MarginArea.hpp>

#include <tessal/gui/GraphWidget.hpp>

#include <QPaintEvent>
#include <QPainter>

#include <stdexcept>

namespace tessal {
namespace gui {

namespace {

/// How one side is painted.
struct AreaLook
{
    int flag;
    const char* text;
    Qt::GlobalColor colour;
    // In the band's own pixels. The alignment works inside this rectangle, so "BOTTOM" sits at the
    // lower edge of a strip 20 pixels high.
    QRect textRect;
    Qt::Alignment alignment;
};

const AreaLook* lookOf(int flag)
{
    static const AreaLook looks[] = {
        {MarginArea::TOP, "TOP", Qt::yellow, QRect(50, 0, 50, 20), Qt::AlignTop},
        {MarginArea::BOTTOM, "BOTTOM", Qt::green, QRect(50, 0, 50, 20), Qt::AlignBottom},
        {MarginArea::LEFT, "LEFT", Qt::red, QRect(0, 50, 50, 20), Qt::AlignLeft},
        {MarginArea::RIGHT, "RIGHT", Qt::blue, QRect(0, 50, 50, 20), Qt::AlignRight},
    };
    for(const AreaLook& look : looks)
        if(look.flag == flag)
            return &look;
    // The flag must equal one side exactly: a combination such as TOP | LEFT (5) matches no row
    // and gives null.
    return nullptr;
}

} // namespace

MarginArea::MarginArea(GraphWidget* graphWidget, int areaFlag)
    : QWidget(graphWidget)
    , mpGraphWidget(graphWidget)
    , mAreaFlag(areaFlag)
{}

QSize MarginArea::sizeHint() const
{
    switch(mAreaFlag)
    {
    case TOP:
    case BOTTOM:
        return QSize(0, 50);
    case LEFT:
    case RIGHT:
        return QSize(50, 0);
    default:
        throw std::runtime_error("tessal::gui::MarginArea::sizeHint: given MarginArea type is not supported");
    }
}

void MarginArea::paintEvent(QPaintEvent* event)
{
    const AreaLook* look = lookOf(mAreaFlag);
    if(!look)
        return;
    QPainter painter(this);
    // Only the exposed part is filled, while the label is drawn anew each time.
    painter.fillRect(event->rect(), look->colour);
    painter.drawText(look->textRect, static_cast<int>(look->alignment), QString::fromLatin1(look->text));
}

} // namespace gui
} // namespace tessal
