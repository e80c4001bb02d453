// Logging of the library: every message goes to the process-wide logger with its origin and the
// category "tessal".
#ifndef TESSAL_LOG_HPP
#define TESSAL_LOG_HPP

#include <vardek/logging/Logger.hpp>

/// Logs a printf-style message; `priority` is a `vardek::logging::Priority` name without its
/// namespace: Error (2), Warning (3), Info (4) or Debug (5). The arguments are evaluated only when
/// the message reaches anyone (they must not have side effects).
#define TESSAL_LOG(priority, ...)                                                                      \
    do                                                                                                 \
    {                                                                                                  \
        ::vardek::logging::Logger* tessalLogger_ = ::vardek::logging::Logger::getInstance();          \
        if(tessalLogger_->isEnabled(::vardek::logging::priority))                                      \
            tessalLogger_->log(::vardek::logging::priority, __PRETTY_FUNCTION__, __FILE__, __LINE__, \
                               "tessal", __VA_ARGS__);                                                 \
    } while(false)

/// Logs a finished text (a `std::string`) as it stands; the text is built only when the message
/// reaches anyone.
#define TESSAL_LOG_TEXT(priority, text)                                                                \
    do                                                                                                 \
    {                                                                                                  \
        ::vardek::logging::Logger* tessalLogger_ = ::vardek::logging::Logger::getInstance();          \
        if(tessalLogger_->isEnabled(::vardek::logging::priority))                                      \
            tessalLogger_->logBuffer(::vardek::logging::priority, __PRETTY_FUNCTION__, __FILE__,      \
                                     __LINE__, "tessal", (text));                                      \
    } while(false)

#endif
