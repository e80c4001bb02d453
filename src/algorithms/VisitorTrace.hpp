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

/// The logging callbacks of `BFSVisitor` and `DFSVisitor`, written once for both: in the public
/// part of a class derived from `Visitor`, overrides `initializeVertex`, `startVertex`,
/// `discoverVertex`, `finishVertex`, `leafVertex`, `examineEdge`, `treeEdge`, `forwardOrCrossEdge`
/// and `backEdge`, each tracing its name and the element with `TESSAL_VISITOR_TRACE`. The records
/// name the class's own callback and the file and line where the class uses this macro.
// One callback a line (clang-format would spread each over four).
// clang-format off
#define TESSAL_VISITOR_TRACING_CALLBACKS                                                                      \
    void initializeVertex(Vertex::Ptr& vertex) override { TESSAL_VISITOR_TRACE("initializeVertex", vertex); } \
    void startVertex(Vertex::Ptr& vertex) override { TESSAL_VISITOR_TRACE("startVertex", vertex); }           \
    void discoverVertex(Vertex::Ptr& vertex) override { TESSAL_VISITOR_TRACE("discoverVertex: ", vertex); }   \
    void finishVertex(Vertex::Ptr& vertex) override { TESSAL_VISITOR_TRACE("finishVertex: ", vertex); }       \
    void leafVertex(Vertex::Ptr& vertex) override { TESSAL_VISITOR_TRACE("leafVertex", vertex); }             \
    void examineEdge(Edge::Ptr& edge) override { TESSAL_VISITOR_TRACE("examineEdge: ", edge); }               \
    void treeEdge(Edge::Ptr& edge) override { TESSAL_VISITOR_TRACE("treeEdge: ", edge); }                     \
    void forwardOrCrossEdge(Edge::Ptr& edge) override { TESSAL_VISITOR_TRACE("forwardOrCrossEdge: ", edge); } \
    void backEdge(Edge::Ptr& edge) override { TESSAL_VISITOR_TRACE("backEdge: ", edge); }
// clang-format on

#endif
