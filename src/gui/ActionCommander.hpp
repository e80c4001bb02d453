// Creates the Qt actions of menus and tool bars in one call each, already connected to a slot.
#ifndef TESSAL_GUI_ACTION_COMMANDER_HPP
#define TESSAL_GUI_ACTION_COMMANDER_HPP

#include <QIcon>
#include <QKeySequence>
#include <QString>

class QAction;
class QObject;

namespace tessal {
namespace gui {

/// Meant to live on the stack while a window is built: every action it creates belongs to its
/// receiver (a Qt parent) and outlives the commander. `member` is a slot signature as Qt's
/// `SLOT()` macro encodes it (`SLOT(importGraph())`); `label` is the action's text, taken as
/// UTF-8 and not translated. Where no receiver is given, the object given to the constructor
/// receives the signal and owns the action. An icon given to any member is shown in menus too.
///
/// A connection that Qt refuses (a slot the receiver lacks, a wrong signature, no receiver at
/// all) is a programming error of the caller: it is logged at priority 2 and thrown. An action
/// created before the failure stays with its receiver; one without any owner is deleted.
class ActionCommander
{
public:
    /// `parent` (not owned) receives the slots and owns the actions where a member names no
    /// receiver.
    explicit ActionCommander(QObject* parent);

    /// An action owned by `receiver` whose `triggered()` calls `member` of `receiver`.
    /// \throws std::runtime_error "tessal::gui::ActionCommander::addAction: Failed to connect
    ///         action <label> to the widget menu" when the connection is refused
    QAction* addAction(const char* label, const char* member, QObject* receiver) const;
    /// As above, with an icon.
    /// \throws std::runtime_error as above
    QAction* addAction(const char* label, const char* member, const QIcon& icon, QObject* receiver) const;
    /// An action owned by the commander's parent, calling `member` of the parent.
    /// \throws std::runtime_error as above
    QAction* addAction(const char* label, const char* member) const;
    /// As above, with an icon.
    /// \throws std::runtime_error as above
    QAction* addAction(const char* label, const char* member, const QIcon& icon) const;
    /// An action with icon and shortcut (an empty sequence sets none) and, when `statusTip` is not
    /// empty, that status tip; `receiver` when it is not null, otherwise the parent, receives and
    /// owns it.
    /// \throws std::runtime_error as above
    QAction* addAction(const char* label, const char* member, const QIcon& icon, const QKeySequence& shortcut,
                       const QString& statusTip, QObject* receiver = nullptr) const;

    /// An action owned by `receiver` whose `triggered()` calls `member` of `receiver` with
    /// `mapped`: `member` takes a `QObject*`. Each action has a signal mapper of its own, also
    /// owned by `receiver`.
    /// \throws std::runtime_error "tessal::gui::ActionCommander::addMappedAction: Failed to
    ///         connect action <label> to the widget menu" when the mapper cannot be connected to
    ///         `member`
    QAction* addMappedAction(const char* label, const char* member, QObject* mapped, QObject* receiver) const;
    /// As above, with an icon.
    /// \throws std::runtime_error as above
    QAction* addMappedAction(const char* label, const char* member, QObject* mapped, const QIcon& icon,
                             QObject* receiver) const;
    /// As above, received and owned by the commander's parent.
    /// \throws std::runtime_error as above
    QAction* addMappedAction(const char* label, const char* member, QObject* mapped) const;
    /// As above, with an icon.
    /// \throws std::runtime_error as above
    QAction* addMappedAction(const char* label, const char* member, QObject* mapped, const QIcon& icon) const;

private:
    /// `caller`: the signature of the public member, under which a failure is logged.
    QAction* createAction(const char* caller, const char* label, const char* member, const QIcon* icon,
                          QObject* receiver) const;
    QAction* createMappedAction(const char* caller, const char* label, const char* member, QObject* mapped,
                                const QIcon* icon, QObject* receiver) const;

    QObject* mpParent;
};

} // namespace gui
} // namespace tessal

#endif
