/*
 * Keeps raw pointers to shared GUI objects, which start out null, are stored by setters and read
 * back by getters. A non-null pointer must have been stored before the matching getter runs:
 * otherwise the getter logs an error and throws the same text, so its callers need no null check.
 * The instance itself comes from the singleton template, instantiated here for the whole program.
 */
#include <tessal/gui/WidgetManager.hpp>

#include <tessal/Log.hpp>

#include <stdexcept>
#include <string>

// The header declares this instantiation extern, so other units that include it rely on the
// definition emitted here and could fail to link without it.
template class vardek::types::Singleton<tessal::gui::WidgetManager>;

namespace tessal {
namespace gui {

namespace {

/// The failure of a getter whose entry `field` has not been set.
std::string notInitialized(const char* getter, const char* field)
{
    return std::string("tessal::gui::WidgetManager::") + getter + ": " + field + " has not been initialized!";
}

} // namespace

WidgetManager::WidgetManager()
    : mpGraphWidgetManager(nullptr)
    , mpMainWindow(nullptr)
    , mpPropertyDialog(nullptr)
{}

WidgetManager* WidgetManager::getInstance()
{
    // The qualification matters: this function hides the inherited one, so an unqualified call
    // would recurse without end.
    return vardek::types::Singleton<WidgetManager>::getInstance();
}

WidgetManager::~WidgetManager() = default;

void WidgetManager::setGraphWidgetManager(GraphWidgetManager* graphWidgetManager)
{
    mpGraphWidgetManager = graphWidgetManager;
}

void WidgetManager::setMainWindow(QMainWindow* mainWindow)
{
    mpMainWindow = mainWindow;
}

void WidgetManager::setPropertyDialog(dialogs::PropertyDialog* propertyDialog)
{
    mpPropertyDialog = propertyDialog;
}

GraphWidgetManager* WidgetManager::getGraphWidgetManager() const
{
    if(!mpGraphWidgetManager)
    {
        const std::string message = notInitialized("getGraphWidgetManager", "mpGraphWidgetManager");
        TESSAL_LOG_TEXT(Error, message);
        throw std::runtime_error(message);
    }
    return mpGraphWidgetManager;
}

QMainWindow* WidgetManager::getMainWindow() const
{
    if(!mpMainWindow)
    {
        const std::string message = notInitialized("getMainWindow", "mpMainWindow");
        TESSAL_LOG_TEXT(Error, message);
        throw std::runtime_error(message);
    }
    return mpMainWindow;
}

dialogs::PropertyDialog* WidgetManager::getPropertyDialog() const
{
    if(!mpPropertyDialog)
    {
        const std::string message = notInitialized("getPropertyDialog", "mpPropertyDialog");
        TESSAL_LOG_TEXT(Error, message);
        throw std::runtime_error(message);
    }
    return mpPropertyDialog;
}

void WidgetManager::setWidget(GraphWidget*)
{
    throw std::invalid_argument("tessal::gui::WidgetManager::setWidget: unsupported widget type");
}

} // namespace gui
} // namespace tessal
