// How the graph view's event handlers and slots report a failure instead of letting the exception
// reach Qt's event loop.
#ifndef TESSAL_GUI_DETAIL_FAILURE_REPORT_HPP
#define TESSAL_GUI_DETAIL_FAILURE_REPORT_HPP

namespace tessal {
namespace gui {

class GraphWidget;

namespace detail {

/// How long a failure stays in the status line, in milliseconds.
constexpr int FailureStatusTimeout = 5000;

/// Call inside a `catch` block only: logs "<operation>: <the exception's message>" with priority 2
/// and shows the same text in `widget`'s status line (when there is a widget). Throws nothing.
void reportCurrentException(GraphWidget* widget, const char* operation) noexcept;

} // namespace detail
} // namespace gui
} // namespace tessal

#endif
