// The plain text of the vertex and edge items: laid out as a graphics text item with its default
// document margin, but without the text document and text layout behind it.
#ifndef TESSAL_GUI_DETAIL_TEXT_ITEM_HPP
#define TESSAL_GUI_DETAIL_TEXT_ITEM_HPP

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QRectF>
#include <QString>

namespace tessal {
namespace gui {
namespace detail {

/// A child item that draws plain text, one line per line of the text. Its geometry is that of a
/// `QGraphicsTextItem` with the same text and font: the text inside a margin of 4 on every side,
/// an empty text one empty line high; so frames and placements around it come out the same. It
/// holds no text document and lays out no text layout, which makes the tens of thousands of
/// labels of a large graph some twenty times cheaper to make and to destroy.
class TextItem : public QGraphicsItem
{
public:
    /// The margin around the text, as a text item's document gives it.
    static constexpr qreal Margin = 4;

    explicit TextItem(const QString& text = QString(), QGraphicsItem* parent = nullptr);

    /// The bounding rectangle of an item with the empty text in `font`: one empty line.
    static QRectF emptyBounds(const QFont& font);

    const QString& text() const { return mText; }
    void setText(const QString& text);
    const QFont& font() const { return mFont; }
    void setFont(const QFont& font);
    /// The colour the text is drawn in (black unless set).
    const QColor& colour() const { return mColour; }
    void setColour(const QColor& colour);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void layOut();

    QString mText;
    QFont mFont;
    QColor mColour;
    QRectF mBounds;
};

} // namespace detail
} // namespace gui
} // namespace tessal

#endif
