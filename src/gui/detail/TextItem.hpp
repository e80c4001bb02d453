// The plain text of the vertex and edge items: laid out as a graphics text item with its default
// document margin, but without the text document behind it.
#ifndef TESSAL_GUI_DETAIL_TEXT_ITEM_HPP
#define TESSAL_GUI_DETAIL_TEXT_ITEM_HPP

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGraphicsSimpleTextItem>
#include <QRectF>
#include <QString>

namespace tessal {
namespace gui {
namespace detail {

/// A plain text child item. Its geometry is that of a `QGraphicsTextItem` with the same text and
/// font (the text inside a margin of 4 on every side, an empty text one empty line high), so
/// frames and placements around it come out the same; but it holds no text document, which makes
/// the tens of thousands of labels of a large graph about ten times cheaper to make and destroy.
class TextItem : public QGraphicsSimpleTextItem
{
public:
    /// The margin around the text, as a text item's document gives it.
    static constexpr qreal Margin = 4;

    explicit TextItem(const QString& text = QString(), QGraphicsItem* parent = nullptr);

    void setPlainText(const QString& text);
    QString toPlainText() const { return text(); }
    void setFont(const QFont& font);
    /// The colour the text is drawn in (black unless set).
    void setDefaultTextColor(const QColor& colour);
    QColor defaultTextColor() const { return brush().color(); }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    bool contains(const QPointF& point) const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void updateBounds();

    QRectF mBounds;
};

} // namespace detail
} // namespace gui
} // namespace tessal

#endif
