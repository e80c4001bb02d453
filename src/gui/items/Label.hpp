// An editable text item that switches between showing its text and editing it in place.
#ifndef TESSAL_GUI_ITEMS_LABEL_HPP
#define TESSAL_GUI_ITEMS_LABEL_HPP

#include <QGraphicsTextItem>

#include <string>

namespace tessal {
namespace gui {
namespace items {

/// The text of a filter row. Selectable and focusable, not movable; it accepts no hover events
/// and no drops. A double-click starts editing with the whole text selected; losing the selection
/// ends it.
class Label : public QGraphicsTextItem
{
public:
    /// A label showing `text` (UTF-8) as a child of `parent` (none when null), not editing.
    Label(const std::string& text, QGraphicsItem* parent);
    ~Label() override;

    Label(const Label&) = delete;
    Label& operator=(const Label&) = delete;

    /// Switching on (only while the label is not interactive): editor interaction, the focus
    /// (mouse reason), selected, and with `selectAll` the whole text selected. Switching off (only
    /// while editing): no interaction, no text selection, no focus.
    void setTextInteraction(bool on, bool selectAll);

protected:
    /// While editing, a double-click is a press inside the text; otherwise it starts editing with
    /// the whole text selected.
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    /// Being deselected while interactive ends editing first.
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
};

} // namespace items
} // namespace gui
} // namespace tessal

#endif
