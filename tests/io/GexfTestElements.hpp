// Element classes of the GEXF file tests, registered with the type registries under type names of
// their own ("gexfio::..."), and small helpers to look at graphs and files.
#ifndef TESSAL_TESTS_IO_GEXF_TEST_ELEMENTS_HPP
#define TESSAL_TESTS_IO_GEXF_TEST_ELEMENTS_HPP

#include <tessal/BaseGraph.hpp>
#include <tessal/EdgeTypeManager.hpp>
#include <tessal/VertexTypeManager.hpp>

#include "support/TestFiles.hpp"

#include <string>
#include <vector>

namespace tessal {
namespace test {

/// "gexfio::Station": a vertex with the attribute "capacity", which takes digits only.
class Station : public Vertex
{
public:
    explicit Station(const std::string& label = "") : Vertex(label) {}
    std::string getClassName() const override { return "gexfio::Station"; }
    Vertex* getClone() const override { return new Station(*this); }
    void registerAttributes(VertexTypeManager* manager) const override;

    std::string serializeCapacity() const { return capacity; }
    /// \throws std::invalid_argument for a text that is not all digits
    void deserializeCapacity(const std::string& text);
    std::string printCapacity() const { return capacity + " m3"; }

    std::string capacity = "0";
};

/// "gexfio::Substation": a station (its registered parent type) with the attribute "serial".
class Substation : public Station
{
public:
    explicit Substation(const std::string& label = "") : Station(label) {}
    std::string getClassName() const override { return "gexfio::Substation"; }
    Vertex* getClone() const override { return new Substation(*this); }
    void registerAttributes(VertexTypeManager* manager) const override;

    std::string serializeSerial() const { return serial; }
    void deserializeSerial(const std::string& text) { serial = text; }
    std::string printSerial() const { return "#" + serial; }

    std::string serial = "none";
};

/// "gexfio::Pipe": an edge with the attribute "diameter".
class Pipe : public Edge
{
public:
    Pipe() = default;
    Pipe(const Vertex::Ptr& source, const Vertex::Ptr& target, const std::string& label) : Edge(source, target, label) {}
    std::string getClassName() const override { return "gexfio::Pipe"; }
    Edge* getClone() const override { return new Pipe(*this); }
    void registerAttributes(EdgeTypeManager* manager) const override;

    std::string serializeDiameter() const { return diameter; }
    void deserializeDiameter(const std::string& text) { diameter = text; }
    std::string printDiameter() const { return diameter + " mm"; }

    std::string diameter = "100";
};

/// Registers the three types (once per process).
void registerGexfTestTypes();

/// A new empty graph of the LEMON backend.
BaseGraph::Ptr lemonGraph();

/// The lines in ascending order.
std::vector<std::string> sorted(std::vector<std::string> lines);

/// One line per vertex in iteration order: "<class> '<label>'" and " <attribute id>=<text>" for
/// each registered attribute.
std::vector<std::string> describeVertices(const BaseGraph& graph);
/// The same for edges, with " <source label>-><target label>" after the label.
std::vector<std::string> describeEdges(const BaseGraph& graph);

/// A minimal GEXF 1.2 document around `body` (what goes inside <graph>).
std::string gexfDocument(const std::string& body);

} // namespace test
} // namespace tessal

#endif
