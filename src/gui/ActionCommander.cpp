/*
 * Creates Qt actions and connects their trigger to a member of a receiver, named by a `SLOT` or
 * `SIGNAL` string. The public overloads gather label, icon and receiver and lead to one of two
 * builders: one connects the action directly, the other goes through a signal mapper that hands a
 * chosen object to the member. Overloads without a receiver use the object given at construction.
 * The receiver also becomes the action's parent, so Qt deletes the action with it. A refused
 * connection is logged and then thrown as `std::runtime_error`.
 */
#include <tessal/gui/ActionCommander.hpp>

#include <vardek/logging/Logger.hpp>

#include <QAction>
#include <QObject>
#include <QSignalMapper>

#include <stdexcept>
#include <string>

namespace tessal {
namespace gui {

namespace {

// Building a `std::string` from a null pointer is undefined, so a null label becomes empty text.
std::string labelText(const char* label)
{
    return label ? std::string(label) : std::string();
}

/// Logs (under the signature of `caller`, the public member called) and throws the failure of a
/// refused connection. An action or mapper that no parent owns would be lost, so it goes first.
[[noreturn]] void refused(const char* caller, const std::string& operation, const char* label, QObject* action,
                          QObject* mapper)
{
    // With a receiver as parent, the objects stay with it after the failure and are deleted when
    // it is.
    if(mapper && !mapper->parent())
        delete mapper;
    if(action && !action->parent())
        delete action;
    const std::string message = "tessal::gui::ActionCommander::" + operation + ": Failed to connect action " +
                                labelText(label) + " to the widget menu";
    vardek::logging::Logger* logger = vardek::logging::Logger::getInstance();
    if(logger->isEnabled(vardek::logging::Error))
        logger->logBuffer(vardek::logging::Error, caller, __FILE__, __LINE__, "tessal", message);
    throw std::runtime_error(message);
}

} // namespace

ActionCommander::ActionCommander(QObject* parent)
    : mpParent(parent)
{}

QAction* ActionCommander::createAction(const char* caller, const char* label, const char* member, const QIcon* icon,
                                       QObject* receiver) const
{
    auto* action = new QAction(QString::fromUtf8(label), receiver);
    if(icon)
    {
        action->setIcon(*icon);
        // Set on the action itself, this overrides the application-wide setting that may hide
        // icons in menus.
        action->setIconVisibleInMenu(true);
    }
    // The null checks come first, so `connect` is reached only with a receiver and a member.
    if(!receiver || !member || !QObject::connect(action, SIGNAL(triggered()), receiver, member))
        refused(caller, "addAction", label, action, nullptr);
    return action;
}

QAction* ActionCommander::createMappedAction(const char* caller, const char* label, const char* member, QObject* mapped,
                                             const QIcon* icon, QObject* receiver) const
{
    // Each mapped action gets a mapper of its own, owned by the receiver and so not deleted along
    // with the action.
    auto* mapper = new QSignalMapper(receiver);
    auto* action = new QAction(QString::fromUtf8(label), receiver);
    if(icon)
    {
        action->setIcon(*icon);
        action->setIconVisibleInMenu(true);
    }
    // The trigger carries no object, so it runs through the mapper: `map()` finds the sending
    // action, looks up its mapping and emits `mappedObject` with `mapped`.
    QObject::connect(action, SIGNAL(triggered()), mapper, SLOT(map()));
    mapper->setMapping(action, mapped);
    // mappedObject(QObject*) is the mapper's object signal (the older overloaded mapped(QObject*)
    // is deprecated in Qt 5.15 and emitted alongside it).
    if(!receiver || !member || !QObject::connect(mapper, SIGNAL(mappedObject(QObject*)), receiver, member))
        refused(caller, "addMappedAction", label, action, mapper);
    return action;
}

QAction* ActionCommander::addAction(const char* label, const char* member, QObject* receiver) const
{
    // `__PRETTY_FUNCTION__` is expanded here so that the log shows the signature of the overload
    // called, not that of the shared builder.
    return createAction(__PRETTY_FUNCTION__, label, member, nullptr, receiver);
}

QAction* ActionCommander::addAction(const char* label, const char* member, const QIcon& icon, QObject* receiver) const
{
    return createAction(__PRETTY_FUNCTION__, label, member, &icon, receiver);
}

QAction* ActionCommander::addAction(const char* label, const char* member) const
{
    return createAction(__PRETTY_FUNCTION__, label, member, nullptr, mpParent);
}

QAction* ActionCommander::addAction(const char* label, const char* member, const QIcon& icon) const
{
    return createAction(__PRETTY_FUNCTION__, label, member, &icon, mpParent);
}

QAction* ActionCommander::addAction(const char* label, const char* member, const QIcon& icon,
                                    const QKeySequence& shortcut, const QString& statusTip, QObject* receiver) const
{
    // A null receiver here means the object given at construction; passed on to the overload that
    // takes a receiver, it would be refused with an exception.
    QAction* action = receiver ? addAction(label, member, icon, receiver) : addAction(label, member, icon);
    action->setShortcut(shortcut);
    if(!statusTip.isEmpty())
        action->setStatusTip(statusTip);
    return action;
}

QAction* ActionCommander::addMappedAction(const char* label, const char* member, QObject* mapped,
                                          QObject* receiver) const
{
    return createMappedAction(__PRETTY_FUNCTION__, label, member, mapped, nullptr, receiver);
}

QAction* ActionCommander::addMappedAction(const char* label, const char* member, QObject* mapped, const QIcon& icon,
                                          QObject* receiver) const
{
    return createMappedAction(__PRETTY_FUNCTION__, label, member, mapped, &icon, receiver);
}

QAction* ActionCommander::addMappedAction(const char* label, const char* member, QObject* mapped) const
{
    return createMappedAction(__PRETTY_FUNCTION__, label, member, mapped, nullptr, mpParent);
}

QAction* ActionCommander::addMappedAction(const char* label, const char* member, QObject* mapped,
                                          const QIcon& icon) const
{
    return createMappedAction(__PRETTY_FUNCTION__, label, member, mapped, &icon, mpParent);
}

} // namespace gui
} // namespace tessal
