// The throwing defaults of the search callbacks.
#include <tessal/algorithms/Visitor.hpp>

#include <stdexcept>
#include <string>

namespace tessal {
namespace algorithms {

namespace {

// Builds the message from the callback's bare name, so `treeEdge` gives
// "tessal::algorithms::Visitor: treeEdge not implemented".
[[noreturn]] void notImplemented(const char* callback)
{
    throw std::runtime_error(std::string("tessal::algorithms::Visitor: ") + callback + " not implemented");
}

} // namespace

Visitor::Visitor() = default;

Visitor::~Visitor() = default;

void Visitor::initializeVertex(Vertex::Ptr&)
{
    notImplemented("initializeVertex");
}

void Visitor::startVertex(Vertex::Ptr&)
{
    notImplemented("startVertex");
}

// A throw here leaves the vertex waiting in the container but still `UNDISCOVERED`, as
// `takeVertex` marks it only after this call returns.
void Visitor::discoverVertex(Vertex::Ptr&)
{
    notImplemented("discoverVertex");
}

void Visitor::finishVertex(Vertex::Ptr&)
{
    notImplemented("finishVertex");
}

// Reached only for a vertex without out-edges, so a visitor lacking this override fails only on
// graphs where a search takes such a vertex.
void Visitor::leafVertex(Vertex::Ptr&)
{
    notImplemented("leafVertex");
}

void Visitor::examineEdge(Edge::Ptr&)
{
    notImplemented("examineEdge");
}

void Visitor::treeEdge(Edge::Ptr&)
{
    notImplemented("treeEdge");
}

void Visitor::cycleEdge(Edge::Ptr&)
{
    notImplemented("cycleEdge");
}

void Visitor::forwardOrCrossEdge(Edge::Ptr&)
{
    notImplemented("forwardOrCrossEdge");
}

// A self-loop also ends up here: its target is the vertex being taken, which stays `DISCOVERED`
// until its out-edges are done.
void Visitor::backEdge(Edge::Ptr&)
{
    notImplemented("backEdge");
}

void Visitor::edgeRelaxed(Edge::Ptr&)
{
    notImplemented("edgeRelaxed");
}

void Visitor::edgeNotRelaxed(Edge::Ptr&)
{
    notImplemented("edgeNotRelaxed");
}

void Visitor::edgeMinimized(Edge::Ptr&)
{
    notImplemented("edgeMinimized");
}

void Visitor::edgeNotMinimized(Edge::Ptr&)
{
    notImplemented("edgeNotMinimized");
}

} // namespace algorithms
} // namespace tessal
