// The debug record that each callback of the logging visitors writes.
#ifndef TESSAL_ALGORITHMS_VISITOR_TRACE_HPP
#define TESSAL_ALGORITHMS_VISITOR_TRACE_HPP

#include <vardek/logging/Logger.hpp>

#include <string>

/// Hands `label` followed by the element's `toString()` to the logger at priority 5 (Debug) with
/// the category "tessal" and the calling callback's signature, file and line. The text is built on
/// every call, so an exception of `toString()` reaches the search whether or not the logger takes
/// debug records; the logger decides whether the record is written.
#define TESSAL_VISITOR_TRACE(label, element)                                                           \
    ::vardek::logging::Logger::getInstance()->logBuffer(::vardek::logging::Debug, __PRETTY_FUNCTION__, \
                                                        __FILE__, __LINE__, "tessal",                  \
                                                        std::string(label) + (element)->toString())

#endif
