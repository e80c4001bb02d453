// Logging of the library: every message goes to the process-wide logger with its origin and the
// category "tessal".
#ifndef TESSAL_LOG_HPP
#define TESSAL_LOG_HPP

#include <vardek/logging/Logger.hpp>

/// Logs a printf-style message; `priority` is a `vardek::logging::Priority` name without its
/// namespace: Error (2), Warning (3), Info (4) or Debug (5).
#define TESSAL_LOG(priority, ...)                                                                  \
    ::vardek::logging::Logger::getInstance()->log(::vardek::logging::priority, __PRETTY_FUNCTION__, \
                                                  __FILE__, __LINE__, "tessal", __VA_ARGS__)

/// Logs a finished text (a `std::string`) as it stands.
#define TESSAL_LOG_TEXT(priority, text)                                                                  \
    ::vardek::logging::Logger::getInstance()->logBuffer(::vardek::logging::priority, __PRETTY_FUNCTION__, \
                                                        __FILE__, __LINE__, "tessal", (text))

#endif
