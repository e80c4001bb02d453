// The visitor's status tables, its throwing defaults and the debug records of the logging
// visitors.
#include "support/TestSupport.hpp"

#include <tessal/algorithms/BFSVisitor.hpp>
#include <tessal/algorithms/DFSVisitor.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace tessal;
using tessal::algorithms::BFSVisitor;
using tessal::algorithms::DFSVisitor;
using tessal::algorithms::Visitor;
using tessal::test::thrownText;

namespace {

/// A plain visitor that shows how many entries its tables have.
class CountingVisitor : public Visitor
{
public:
    using Visitor::getEdgeStatusCount;
    using Visitor::getVertexStatusCount;
};

/// A vertex whose text cannot be made.
class UnprintableVertex : public Vertex
{
public:
    using Vertex::Vertex;
    // Both overloads throw, so the failure shows up whichever one a visitor calls. The type is
    // std::logic_error, which cannot be mistaken for the std::runtime_error thrown by the default
    // callbacks.
    std::string toString(unsigned int) const override { throw std::logic_error("no text"); }
    std::string toString() const override { throw std::logic_error("no text"); }
};

/// One callback of a visitor, called with vertex a or edge ab.
struct Callback
{
    std::string name;
    // Every entry has the same signature, so a loop can pass both elements without knowing which
    // one the callback uses; each lambda leaves the other unnamed. The pointers are non-const
    // references, so callers must pass named Ptr variables, not temporaries.
    std::function<void(Visitor&, Vertex::Ptr&, Edge::Ptr&)> call;
};

const std::vector<Callback>& allCallbacks()
{
    // Built on the first call and kept until the program ends, so the references that callback()
    // hands out into this vector stay valid.
    static const std::vector<Callback> callbacks = {
        {"initializeVertex", [](Visitor& v, Vertex::Ptr& a, Edge::Ptr&) { v.initializeVertex(a); }},
        {"startVertex", [](Visitor& v, Vertex::Ptr& a, Edge::Ptr&) { v.startVertex(a); }},
        {"discoverVertex", [](Visitor& v, Vertex::Ptr& a, Edge::Ptr&) { v.discoverVertex(a); }},
        {"finishVertex", [](Visitor& v, Vertex::Ptr& a, Edge::Ptr&) { v.finishVertex(a); }},
        {"leafVertex", [](Visitor& v, Vertex::Ptr& a, Edge::Ptr&) { v.leafVertex(a); }},
        {"examineEdge", [](Visitor& v, Vertex::Ptr&, Edge::Ptr& ab) { v.examineEdge(ab); }},
        {"treeEdge", [](Visitor& v, Vertex::Ptr&, Edge::Ptr& ab) { v.treeEdge(ab); }},
        {"cycleEdge", [](Visitor& v, Vertex::Ptr&, Edge::Ptr& ab) { v.cycleEdge(ab); }},
        {"forwardOrCrossEdge", [](Visitor& v, Vertex::Ptr&, Edge::Ptr& ab) { v.forwardOrCrossEdge(ab); }},
        {"backEdge", [](Visitor& v, Vertex::Ptr&, Edge::Ptr& ab) { v.backEdge(ab); }},
        {"edgeRelaxed", [](Visitor& v, Vertex::Ptr&, Edge::Ptr& ab) { v.edgeRelaxed(ab); }},
        {"edgeNotRelaxed", [](Visitor& v, Vertex::Ptr&, Edge::Ptr& ab) { v.edgeNotRelaxed(ab); }},
        {"edgeMinimized", [](Visitor& v, Vertex::Ptr&, Edge::Ptr& ab) { v.edgeMinimized(ab); }},
        {"edgeNotMinimized", [](Visitor& v, Vertex::Ptr&, Edge::Ptr& ab) { v.edgeNotMinimized(ab); }},
    };
    return callbacks;
}

/// The callback of that name.
const Callback& callback(const std::string& name)
{
    for(const Callback& entry : allCallbacks())
        if(entry.name == name)
            return entry;
    // A misspelled name in the lists below ends here instead of being skipped. std::out_of_range
    // derives from std::logic_error, so it does not match the std::runtime_error that the tests of
    // the defaults expect.
    throw std::out_of_range(name);
}

class VisitorTest : public ::testing::Test
{
protected:
    Vertex::Ptr a = std::make_shared<Vertex>("a");
    Vertex::Ptr b = std::make_shared<Vertex>("b");
    // Members are initialized in declaration order, so a and b must stay declared above the edge
    // that joins them.
    Edge::Ptr ab = std::make_shared<Edge>(a, b, "ab");
};

} // namespace

TEST_F(VisitorTest, EveryDefaultCallbackThrowsItsName)
{
    Visitor visitor;
    for(const Callback& entry : allCallbacks())
    {
        SCOPED_TRACE(entry.name);
        // The whole text is compared: for treeEdge it is "tessal::algorithms::Visitor: treeEdge
        // not implemented".
        EXPECT_EQ("tessal::algorithms::Visitor: " + entry.name + " not implemented",
                  thrownText<std::runtime_error>([&] { entry.call(visitor, a, ab); }));
    }
}

TEST_F(VisitorTest, UnknownElementsAreUndiscoveredWithoutAnEntry)
{
    CountingVisitor visitor;
    EXPECT_EQ(Visitor::UNDISCOVERED, visitor.getStatus(a));
    EXPECT_EQ(Visitor::UNDISCOVERED, visitor.getStatus(ab));
    EXPECT_EQ(Visitor::UNDISCOVERED, visitor.getStatus(Vertex::Ptr()));
    EXPECT_EQ(Visitor::UNDISCOVERED, visitor.getStatus(Edge::Ptr()));
    // The counts are read after the four lookups on purpose: they show that getStatus() adds no
    // entry, neither for an unknown element nor for a null pointer.
    EXPECT_EQ(0u, visitor.getVertexStatusCount());
    EXPECT_EQ(0u, visitor.getEdgeStatusCount());
}

TEST_F(VisitorTest, StatusesAreThirtyTwoBitNumbersZeroToTwo)
{
    // The casts pin the numbers themselves, so reordering the enumerators fails here. Zero for
    // UNDISCOVERED agrees with StatusTable, whose get() answers 0 for an element it has not
    // recorded.
    EXPECT_EQ(0u, static_cast<uint32_t>(Visitor::UNDISCOVERED));
    EXPECT_EQ(1u, static_cast<uint32_t>(Visitor::DISCOVERED));
    EXPECT_EQ(2u, static_cast<uint32_t>(Visitor::FINISHED));
    EXPECT_EQ(4u, sizeof(Visitor::Status));
}

namespace {

/// The callbacks that a logging visitor traces, with the text of their record for a and ab.
struct TracedCallback
{
    std::string name;
    std::string text;
};

// Texts are matched exactly, separators included: initializeVertex, startVertex and leafVertex run
// straight into the label, while the other six put a colon and a space before it.
const std::vector<TracedCallback> kTraced = {
    {"initializeVertex", "initializeVertexa"},
    {"startVertex", "startVertexa"},
    {"discoverVertex", "discoverVertex: a"},
    {"finishVertex", "finishVertex: a"},
    {"leafVertex", "leafVertexa"},
    {"examineEdge", "examineEdge: ab"},
    {"treeEdge", "treeEdge: ab"},
    {"forwardOrCrossEdge", "forwardOrCrossEdge: ab"},
    {"backEdge", "backEdge: ab"},
};

// Together with kTraced this covers allCallbacks() with no overlap, 9 traced and 5 not. A new
// callback belongs in exactly one of the two lists.
const std::vector<std::string> kNotTraced = {"cycleEdge", "edgeRelaxed", "edgeNotRelaxed", "edgeMinimized",
                                             "edgeNotMinimized"};

/// A logging visitor class under test.
struct LoggingVisitor
{
    std::string className;
    // A factory instead of a finished visitor, so each test starts with its own object and no
    // status carries over.
    std::function<std::shared_ptr<Visitor>()> make;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// LoggingVisitor. It makes failure messages show the class name as the parameter.
void PrintTo(const LoggingVisitor& visitor, std::ostream* out)
{
    *out << visitor.className;
}

class LoggingVisitorTest : public ::testing::TestWithParam<LoggingVisitor>
{
protected:
    Vertex::Ptr a = std::make_shared<Vertex>("a");
    Vertex::Ptr b = std::make_shared<Vertex>("b");
    Edge::Ptr ab = std::make_shared<Edge>(a, b, "ab");
};

} // namespace

TEST_P(LoggingVisitorTest, EachCallbackWritesOneDebugRecord)
{
    std::shared_ptr<Visitor> visitor = GetParam().make();
    for(const TracedCallback& traced : kTraced)
    {
        SCOPED_TRACE(traced.name);
        // A new capture for each callback keeps the count at one; a single capture around the loop
        // would already hold two records on the second pass.
        vardek::logging::ScopedCapture capture;
        callback(traced.name).call(*visitor, a, ab);
        // This must be an ASSERT, since front() below needs at least one record.
        ASSERT_EQ(1u, capture.records().size());
        const vardek::logging::Record& record = capture.records().front();
        EXPECT_EQ(5, record.priority);
        EXPECT_EQ("tessal", record.category);
        EXPECT_EQ(traced.text, record.text);
        // Only a part is searched for, because the rest of a function signature varies between
        // compilers. The opening parenthesis ends the name, so "BFSVisitor::treeEdge(" cannot
        // match a longer method name.
        EXPECT_NE(std::string::npos, record.function.find(GetParam().className + "::" + traced.name + "("))
            << record.function;
        EXPECT_NE(std::string::npos, record.file.find(GetParam().className + ".hpp")) << record.file;
        EXPECT_GT(record.line, 0);
    }
    // Tracing changes no status.
    EXPECT_EQ(Visitor::UNDISCOVERED, visitor->getStatus(a));
    EXPECT_EQ(Visitor::UNDISCOVERED, visitor->getStatus(ab));
}

TEST_P(LoggingVisitorTest, CallbacksTheSearchesNeverCallKeepTheirDefaults)
{
    std::shared_ptr<Visitor> visitor = GetParam().make();
    // One capture spans all five calls and is checked after the loop, so a callback that wrote a
    // record before throwing would be noticed.
    vardek::logging::ScopedCapture capture;
    for(const std::string& name : kNotTraced)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ("tessal::algorithms::Visitor: " + name + " not implemented",
                  thrownText<std::runtime_error>([&] { callback(name).call(*visitor, a, ab); }));
    }
    EXPECT_TRUE(capture.records().empty());
}

TEST_P(LoggingVisitorTest, UnlabelledElementsAreNamedByTheirClass)
{
    std::shared_ptr<Visitor> visitor = GetParam().make();
    Vertex::Ptr unnamed = std::make_shared<Vertex>();
    Edge::Ptr unnamedEdge = std::make_shared<Edge>(unnamed, unnamed);
    vardek::logging::ScopedCapture capture;
    visitor->leafVertex(unnamed);
    visitor->backEdge(unnamedEdge);
    // Without a label the class name takes its place, and leafVertex adds no separator, hence
    // "leafVertextessal::Vertex".
    EXPECT_EQ((std::vector<std::string>{"leafVertextessal::Vertex", "backEdge: tessal::Edge"}), capture.texts(5));
}

TEST_P(LoggingVisitorTest, TheTextIsMadeEvenWhenNoDebugRecordIsWritten)
{
    // The default sink takes no debug records; the element's text is asked for all the same, and
    // its failure reaches the caller.
    std::shared_ptr<Visitor> visitor = GetParam().make();
    // The test proves its point only while debug records are off, so it stops here otherwise. For
    // the same reason it makes no ScopedCapture.
    ASSERT_FALSE(vardek::logging::Logger::getInstance()->isEnabled(vardek::logging::Debug));
    Vertex::Ptr unprintable = std::make_shared<UnprintableVertex>("u");
    EXPECT_EQ("no text", thrownText<std::logic_error>([&] { visitor->discoverVertex(unprintable); }));
}

// To cover another visitor, add an entry here. Its className must equal the class name and the
// header's base name, as both are searched for in the records, and must be unique and
// alphanumeric, as it also becomes the test name's suffix.
INSTANTIATE_TEST_SUITE_P(Visitors, LoggingVisitorTest,
                         ::testing::Values(LoggingVisitor{"BFSVisitor", [] { return std::make_shared<BFSVisitor>(); }},
                                           LoggingVisitor{"DFSVisitor", [] { return std::make_shared<DFSVisitor>(); }}),
                         [](const ::testing::TestParamInfo<LoggingVisitor>& info) { return info.param.className; });
