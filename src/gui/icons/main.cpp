// tessal-icon-painter: draws the window parts' icons and writes them as 32x32 PNG files into the
// directory given as its argument. The icons are ours, drawn here from lines, arcs and shapes:
// dark ones for light backgrounds and "white" ones (with a faint dark rim, so that they show on
// any background) for dark tool bars.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

constexpr int Size = 32;

/// The colours of one icon set.
struct Palette
{
    QColor ink;    ///< outlines and symbols
    QColor fill;   ///< the inside of nodes and frames
    QColor add;    ///< plus signs
    QColor remove; ///< minus signs and crosses
    QColor flow;   ///< arrows of import, export and edges
    bool rim;      ///< draw a faint dark rim under every stroke (the white set)
};

const Palette Dark{QColor(0x26, 0x32, 0x38), QColor(0xcf, 0xd8, 0xdc), QColor(0x2e, 0x7d, 0x32),
                   QColor(0xc6, 0x28, 0x28), QColor(0x15, 0x65, 0xc0), false};
const Palette White{QColor(0xff, 0xff, 0xff), QColor(0x90, 0xa4, 0xae), QColor(0xa5, 0xd6, 0xa7),
                    QColor(0xef, 0x9a, 0x9a), QColor(0x90, 0xca, 0xf9), true};

/// A painter on one icon with strokes in the palette's colours.
class Canvas
{
public:
    Canvas(QImage& image, const Palette& palette)
        : mPainter(&image)
        , mPalette(palette)
    {
        mPainter.setRenderHint(QPainter::Antialiasing);
    }

    const Palette& palette() const { return mPalette; }

    /// Strokes `path` with `colour`, and fills it with `fill` when that is valid.
    void draw(const QPainterPath& path, const QColor& colour, double width = 2.5, const QColor& fill = QColor())
    {
        if(mPalette.rim)
        {
            mPainter.setPen(QPen(QColor(0, 0, 0, 110), width + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            mPainter.setBrush(Qt::NoBrush);
            mPainter.drawPath(path);
        }
        mPainter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        mPainter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
        mPainter.drawPath(path);
    }

    void line(QPointF from, QPointF to, const QColor& colour, double width = 2.5)
    {
        QPainterPath path(from);
        path.lineTo(to);
        draw(path, colour, width);
    }

    /// A filled triangle pointing from `from` towards `tip`: the head of an arrow.
    void head(QPointF from, QPointF tip, const QColor& colour, double size = 5.5)
    {
        const double dx = tip.x() - from.x();
        const double dy = tip.y() - from.y();
        const double length = std::hypot(dx, dy);
        const QPointF unit(dx / length, dy / length);
        const QPointF normal(-unit.y(), unit.x());
        const QPointF base = tip - unit * size;
        QPainterPath path;
        path.addPolygon(QPolygonF({tip, base + normal * (size * 0.6), base - normal * (size * 0.6), tip}));
        draw(path, colour, 1.0, colour);
    }

    void arrow(QPointF from, QPointF to, const QColor& colour, double width = 2.5)
    {
        const double dx = to.x() - from.x();
        const double dy = to.y() - from.y();
        const double length = std::hypot(dx, dy);
        // The shaft stops inside the head, so that its round cap does not show at the tip.
        line(from, to - QPointF(dx, dy) * (3.0 / length), colour, width);
        head(from, to, colour);
    }

    /// A circular arc around `centre` from `start` degrees over `span` degrees (counter-clockwise
    /// for a positive span, as Qt counts), with an arrow head at its end when `withHead`.
    void arc(QPointF centre, double radius, double start, double span, const QColor& colour, bool withHead = true)
    {
        const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        QPainterPath path;
        path.arcMoveTo(box, start);
        path.arcTo(box, start, span);
        draw(path, colour);
        if(withHead)
        {
            const double end = (start + span) * M_PI / 180.0;
            const QPointF tip(centre.x() + radius * std::cos(end), centre.y() - radius * std::sin(end));
            // Along the tangent in the direction of travel.
            const double sign = span > 0 ? 1.0 : -1.0;
            const QPointF tangent(-std::sin(end) * sign, -std::cos(end) * sign);
            head(tip - tangent * 4.0, tip + tangent * 3.0, colour, 6.0);
        }
    }

    void node(QPointF centre, double radius)
    {
        QPainterPath path;
        path.addEllipse(centre, radius, radius);
        draw(path, mPalette.ink, 2.2, mPalette.fill);
    }

    void plus(QPointF centre, double half, const QColor& colour)
    {
        line(centre - QPointF(half, 0), centre + QPointF(half, 0), colour, 3.0);
        line(centre - QPointF(0, half), centre + QPointF(0, half), colour, 3.0);
    }

    void roundedFrame(const QRectF& rect, const QColor& colour, const QColor& fill = QColor())
    {
        QPainterPath path;
        path.addRoundedRect(rect, 4, 4);
        draw(path, colour, 2.2, fill);
    }

    /// An open tray at the bottom, into which import puts and from which export takes.
    void tray()
    {
        QPainterPath path(QPointF(5, 19));
        path.lineTo(5, 27);
        path.lineTo(27, 27);
        path.lineTo(27, 19);
        draw(path, mPalette.ink);
    }

private:
    QPainter mPainter;
    Palette mPalette;
};

using Drawing = std::function<void(Canvas&)>;

void addNode(Canvas& c)
{
    c.node(QPointF(13, 19), 8.5);
    c.plus(QPointF(24, 8), 5, c.palette().add);
}

void importIcon(Canvas& c)
{
    c.tray();
    c.arrow(QPointF(16, 3), QPointF(16, 23), c.palette().flow, 3.0);
}

void exportIcon(Canvas& c)
{
    c.tray();
    c.arrow(QPointF(16, 23), QPointF(16, 3), c.palette().flow, 3.0);
}

void refresh(Canvas& c)
{
    // Clockwise, most of the way round.
    c.arc(QPointF(16, 16), 10, 100, -290, c.palette().ink);
}

void reload(Canvas& c)
{
    c.arc(QPointF(16, 16), 10, 20, 140, c.palette().ink);
    c.arc(QPointF(16, 16), 10, 200, 140, c.palette().ink);
}

void reset(Canvas& c)
{
    // Anticlockwise back to the start, round a stop square.
    c.arc(QPointF(16, 16), 11, 80, 290, c.palette().ink);
    QPainterPath square;
    square.addRect(QRectF(12, 12, 8, 8));
    c.draw(square, c.palette().remove, 1.5, c.palette().remove);
}

void shuffle(Canvas& c)
{
    const QColor& ink = c.palette().ink;
    QPainterPath down(QPointF(3, 8));
    down.cubicTo(QPointF(14, 8), QPointF(14, 24), QPointF(25, 24));
    c.draw(down, ink);
    c.head(QPointF(22, 24), QPointF(29, 24), ink);
    QPainterPath up(QPointF(3, 24));
    up.cubicTo(QPointF(14, 24), QPointF(14, 8), QPointF(25, 8));
    c.draw(up, ink);
    c.head(QPointF(22, 8), QPointF(29, 8), ink);
}

void layout(Canvas& c)
{
    const QColor& ink = c.palette().ink;
    c.line(QPointF(16, 8), QPointF(8, 24), ink, 2.0);
    c.line(QPointF(16, 8), QPointF(24, 24), ink, 2.0);
    c.node(QPointF(16, 8), 5);
    c.node(QPointF(8, 24), 5);
    c.node(QPointF(24, 24), 5);
}

/// Two vertices and an edge being drawn from one to the other, as by dragging.
void dragAndDrop(Canvas& c)
{
    c.node(QPointF(8, 24), 5.5);
    c.node(QPointF(24, 8), 5.5);
    QPainterPath dashes;
    for(double t = 0.0; t < 0.55; t += 0.2)
    {
        dashes.moveTo(QPointF(12 + 8 * t * 1.4, 20 - 8 * t * 1.4));
        dashes.lineTo(QPointF(12 + 8 * (t + 0.1) * 1.4, 20 - 8 * (t + 0.1) * 1.4));
    }
    c.draw(dashes, c.palette().flow, 2.5);
    c.head(QPointF(16, 16), QPointF(19.5, 12.5), c.palette().flow, 5.0);
}

/// Two vertices joined by an edge.
void connectivity(Canvas& c)
{
    c.arrow(QPointF(11, 21), QPointF(20.5, 11.5), c.palette().flow, 2.5);
    c.node(QPointF(7, 25), 5.5);
    c.node(QPointF(25, 7), 5.5);
}

void label(Canvas& c)
{
    QPainterPath tag(QPointF(4, 10));
    tag.lineTo(19, 10);
    tag.lineTo(28, 16);
    tag.lineTo(19, 22);
    tag.lineTo(4, 22);
    tag.closeSubpath();
    c.draw(tag, c.palette().ink, 2.2, c.palette().fill);
    QPainterPath hole;
    hole.addEllipse(QPointF(20, 16), 1.8, 1.8);
    c.draw(hole, c.palette().ink, 1.5);
}

/// A feature's rounded frame with lines of text in it.
void featureFrame(Canvas& c, double right)
{
    c.roundedFrame(QRectF(3, 7, right - 3, 18), c.palette().remove);
    c.line(QPointF(8, 13), QPointF(right - 5, 13), c.palette().ink, 2.0);
    c.line(QPointF(8, 19), QPointF(right - 9, 19), c.palette().ink, 2.0);
}

void featureLabel(Canvas& c)
{
    featureFrame(c, 29);
}

void addFeature(Canvas& c)
{
    featureFrame(c, 22);
    c.plus(QPointF(24.5, 24), 5, c.palette().add);
}

void removeIcon(Canvas& c)
{
    QPainterPath circle;
    circle.addEllipse(QPointF(16, 16), 11, 11);
    c.draw(circle, c.palette().remove, 2.5);
    c.line(QPointF(10, 16), QPointF(22, 16), c.palette().remove, 3.5);
}

void removeAll(Canvas& c)
{
    const QColor& ink = c.palette().ink;
    QPainterPath bin(QPointF(8, 9));
    bin.lineTo(10, 28);
    bin.lineTo(22, 28);
    bin.lineTo(24, 9);
    c.draw(bin, ink, 2.2, c.palette().fill);
    c.line(QPointF(5, 8), QPointF(27, 8), ink);
    c.line(QPointF(13, 8), QPointF(14, 4), ink, 2.0);
    c.line(QPointF(14, 4), QPointF(18, 4), ink, 2.0);
    c.line(QPointF(18, 4), QPointF(19, 8), ink, 2.0);
    c.line(QPointF(12.5, 13), QPointF(19.5, 23), c.palette().remove, 2.5);
    c.line(QPointF(19.5, 13), QPointF(12.5, 23), c.palette().remove, 2.5);
}

void moveIcon(Canvas& c)
{
    const QColor& ink = c.palette().ink;
    const QPointF centre(16, 16);
    c.arrow(centre, QPointF(16, 3), ink);
    c.arrow(centre, QPointF(16, 29), ink);
    c.arrow(centre, QPointF(3, 16), ink);
    c.arrow(centre, QPointF(29, 16), ink);
}

void swapIcon(Canvas& c)
{
    c.arrow(QPointF(11, 27), QPointF(11, 4), c.palette().ink, 2.5);
    c.arrow(QPointF(21, 4), QPointF(21, 27), c.palette().flow, 2.5);
}

void layers(Canvas& c)
{
    for(int i = 2; i >= 0; --i)
    {
        const double y = 9 + 6.5 * i;
        QPainterPath rhombus(QPointF(16, y - 5));
        rhombus.lineTo(28, y);
        rhombus.lineTo(16, y + 5);
        rhombus.lineTo(4, y);
        rhombus.closeSubpath();
        c.draw(rhombus, c.palette().ink, 2.0, i == 0 ? c.palette().flow : c.palette().fill);
    }
}

void properties(Canvas& c)
{
    const double knobs[] = {20, 10, 16};
    for(int i = 0; i < 3; ++i)
    {
        const double y = 7 + 9 * i;
        c.line(QPointF(4, y), QPointF(28, y), c.palette().ink, 2.0);
        QPainterPath knob;
        knob.addRoundedRect(QRectF(knobs[i] - 3, y - 3.5, 6, 7), 1.5, 1.5);
        c.draw(knob, c.palette().ink, 1.8, c.palette().flow);
    }
}

void edit(Canvas& c)
{
    // A pencil from the top right down to its tip at the bottom left.
    QPainterPath body;
    body.addRect(QRectF(-3.5, -13, 7, 20));
    QTransform transform;
    transform.translate(18, 14);
    transform.rotate(45);
    c.draw(transform.map(body), c.palette().ink, 2.0, c.palette().fill);
    QPainterPath tip(transform.map(QPointF(-3.5, 7)));
    tip.lineTo(transform.map(QPointF(0, 13)));
    tip.lineTo(transform.map(QPointF(3.5, 7)));
    c.draw(tip, c.palette().ink, 2.0, c.palette().ink);
}

struct IconFile
{
    const char* file;
    const Palette* palette;
    Drawing drawing;
};

} // namespace

int main(int argc, char** argv)
{
    if(argc != 2)
    {
        std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
        return 1;
    }
    const QString directory = QString::fromLocal8Bit(argv[1]);

    const IconFile files[] = {
        {"addNode.png", &Dark, addNode},
        {"import.png", &Dark, importIcon},
        {"export.png", &Dark, exportIcon},
        {"refresh.png", &Dark, refresh},
        {"shuffle.png", &Dark, shuffle},
        {"reset.png", &Dark, reset},
        {"layout.png", &Dark, layout},
        {"dragndrop.png", &Dark, dragAndDrop},
        {"label.png", &Dark, label},
        {"featureLabel.png", &Dark, featureLabel},
        {"remove.png", &Dark, removeIcon},
        {"removeAll.png", &Dark, removeAll},
        {"addFeature.png", &Dark, addFeature},
        {"move.png", &Dark, moveIcon},
        {"reload.png", &Dark, reload},
        {"swap.png", &Dark, swapIcon},
        {"layers.png", &Dark, layers},
        {"properties.png", &Dark, properties},
        {"addNode_white.png", &White, addNode},
        {"import_white.png", &White, importIcon},
        {"export_white.png", &White, exportIcon},
        {"refresh_white.png", &White, refresh},
        {"shuffle_white.png", &White, shuffle},
        {"reset_white.png", &White, reset},
        {"layout_white.png", &White, layout},
        {"connectivity_white.png", &White, connectivity},
        {"move_white.png", &White, moveIcon},
        {"edit.png", &White, edit},
        {"label_white.png", &White, label},
        {"featureLabel_white.png", &White, featureLabel},
        {"remove_white.png", &White, removeIcon},
        {"removeAll_white.png", &White, removeAll},
        {"addFeature_white.png", &White, addFeature},
        {"reload_white.png", &White, reload},
        {"swap_white.png", &White, swapIcon},
        {"layers_white.png", &White, layers},
        {"properties_white.png", &White, properties},
    };

    for(const IconFile& file : files)
    {
        QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            Canvas canvas(image, *file.palette);
            file.drawing(canvas);
        }
        const QString path = directory + QLatin1Char('/') + QLatin1String(file.file);
        if(!image.save(path, "PNG"))
        {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
