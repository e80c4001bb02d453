// Element classes of the file format tests, registered with the type registries when the test
// program starts, and helpers that build graphs and describe them as text for comparisons.
#ifndef TESSAL_TESTS_IO_TEST_ELEMENTS_HPP
#define TESSAL_TESTS_IO_TEST_ELEMENTS_HPP

#include <tessal/BaseGraph.hpp>
#include <tessal/EdgeTypeManager.hpp>
#include <tessal/VertexTypeManager.hpp>

#include "support/TestFiles.hpp"

#include <vardek/logging/Logger.hpp>

#include <string>
#include <vector>

namespace tessal {
namespace test {

/// A vertex with two attributes: "population" (a number; other text fails to deserialize) and
/// "motto" (any text), registered under the class name of the object.
class CityVertex : public Vertex
{
public:
    static constexpr const char* kType = "iotest::CityVertex";

    explicit CityVertex(const std::string& label = "") : Vertex(label) {}
    std::string getClassName() const override { return kType; }
    Vertex* getClone() const override { return new CityVertex(*this); }
    void registerAttributes(VertexTypeManager* manager) const override;

    std::string serializePopulation() const { return std::to_string(population); }
    void deserializePopulation(const std::string& text);
    std::string serializeMotto() const { return motto; }
    void deserializeMotto(const std::string& text) { motto = text; }

    unsigned long population = 0;
    std::string motto;

protected:
    CityVertex(const CityVertex&) = default;
};

/// A city whose type name holds an "&" (GraphML carries it as a reference, in attribute values
/// too).
class TownAndCountryVertex : public CityVertex
{
public:
    static constexpr const char* kType = "iotest::Town&Country";

    explicit TownAndCountryVertex(const std::string& label = "") : CityVertex(label) {}
    std::string getClassName() const override { return kType; }
    Vertex* getClone() const override { return new TownAndCountryVertex(*this); }

protected:
    TownAndCountryVertex(const TownAndCountryVertex&) = default;
};

/// An edge with one attribute, "lanes" (a number).
class RoadEdge : public Edge
{
public:
    static constexpr const char* kType = "iotest::RoadEdge";

    explicit RoadEdge(const std::string& label = "") : Edge(label) {}
    std::string getClassName() const override { return kType; }
    Edge* getClone() const override { return new RoadEdge(*this); }
    void registerAttributes(EdgeTypeManager* manager) const override;

    std::string serializeLanes() const { return std::to_string(lanes); }
    void deserializeLanes(const std::string& text);

    unsigned long lanes = 1;

protected:
    RoadEdge(const RoadEdge&) = default;
};

/// A vertex whose attribute "secret" can be neither written (its serialize function throws a
/// std::runtime_error) nor read (its deserialize function throws an int).
class SecretVertex : public Vertex
{
public:
    static constexpr const char* kType = "iotest::SecretVertex";

    explicit SecretVertex(const std::string& label = "") : Vertex(label) {}
    std::string getClassName() const override { return kType; }
    Vertex* getClone() const override { return new SecretVertex(*this); }
    void registerAttributes(VertexTypeManager* manager) const override;

    std::string serializeSecret() const;
    void deserializeSecret(const std::string& text);

protected:
    SecretVertex(const SecretVertex&) = default;
};

/// A new, empty LEMON-backed graph.
BaseGraph::Ptr lemonGraph();
/// A city with its attributes.
std::shared_ptr<CityVertex> city(const std::string& label, unsigned long population, const std::string& motto);
/// A road between the two vertices.
std::shared_ptr<RoadEdge> road(const Vertex::Ptr& from, const Vertex::Ptr& to, const std::string& label,
                               unsigned long lanes);
/// Adds the vertices "a" and "b", two loops "loop" at "a", two edges "twin" from "a" to "b" and
/// one "back" from "b" to "a".
void addLoopsAndParallelEdges(BaseGraph& graph);

/// One line per vertex, "vertex <type> '<label>'" followed by " <attribute id>=<text>" for each
/// registered attribute, and one per edge, "edge '<source label>' -> '<target label>' <type>
/// '<label>'" with the same attribute suffix; vertices first, each group sorted.
std::vector<std::string> describe(const BaseGraph& graph);

} // namespace test
} // namespace tessal

#endif
