#include <tessal/gui/detail/FailureReport.hpp>

#include <tessal/Log.hpp>
#include <tessal/gui/GraphWidget.hpp>

#include <exception>
#include <string>

namespace tessal {
namespace gui {
namespace detail {

void reportCurrentException(GraphWidget* widget, const char* operation) noexcept
{
    try
    {
        std::string text = operation;
        try
        {
            throw;
        }
        catch(const std::exception& e)
        {
            text += std::string(": ") + e.what();
        }
        catch(...)
        {
            text += ": unknown exception";
        }
        TESSAL_LOG_TEXT(Error, text);
        if(widget)
            widget->updateStatus(text, FailureStatusTimeout);
    }
    catch(...)
    {
        // Nothing is left to tell the user with: the report itself failed (out of memory).
    }
}

} // namespace detail
} // namespace gui
} // namespace tessal
