// A coloured band along one side of a graph widget, standing in the viewport margin of that side.
#ifndef TESSAL_GUI_MARGIN_AREA_HPP
#define TESSAL_GUI_MARGIN_AREA_HPP

#include <QSize>
#include <QWidget>

namespace tessal {
namespace gui {

class GraphWidget;

/// One of the four margin bands of a graph widget, a child widget of it. The side flags are also
/// the bits of `GraphWidget::activateViewportMargins`. Each side paints its own colour and name:
/// TOP yellow, BOTTOM green, LEFT red, RIGHT blue.
class MarginArea : public QWidget
{
    Q_OBJECT

public:
    /// The sides; the values are bits.
    enum Area
    {
        TOP = 1,
        BOTTOM = 2,
        LEFT = 4,
        RIGHT = 8
    };

    /// A band of `graphWidget` (its parent and owner) for the side `areaFlag`.
    MarginArea(GraphWidget* graphWidget, int areaFlag);

    /// The side this band serves.
    int areaFlag() const { return mAreaFlag; }

    /// TOP and BOTTOM: 0 x 50; LEFT and RIGHT: 50 x 0.
    /// \throws std::runtime_error "tessal::gui::MarginArea::sizeHint: given MarginArea type is not
    ///         supported" for any other flag value
    QSize sizeHint() const override;

protected:
    /// Fills the band with its side's colour and writes the side's name; a band of another flag
    /// value paints nothing.
    void paintEvent(QPaintEvent* event) override;

private:
    GraphWidget* mpGraphWidget;
    int mAreaFlag;
};

} // namespace gui
} // namespace tessal

#endif
