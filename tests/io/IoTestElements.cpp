// Element classes and helpers of the file format tests.
#include "IoTestElements.hpp"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace tessal {
namespace test {

namespace {

typedef io::AttributeSerializationCallbacks Callbacks;

// Converts the whole text or throws std::invalid_argument naming `what`. "12" uses 2 of 2
// characters and gives 12; "12x" uses 2 of 3 and is refused.
unsigned long number(const std::string& text, const char* what)
{
    size_t used = 0;
    unsigned long value = 0;
    try
    {
        value = std::stoul(text, &used);
    }
    catch(const std::exception&)
    {
        // Text without digits and values too large for the type both make std::stoul throw; both
        // end in the same error below.
        used = 0;
    }
    // The test for 0 is needed for empty text, whose size is 0 as well and would otherwise count
    // as fully used.
    if(used == 0 || used != text.size())
        throw std::invalid_argument(std::string(what) + ": not a number: '" + text + "'");
    return value;
}

// `Manager` is deduced from the pointer alone, so one function serves vertices and edges. Each
// value brings its own leading space, so an element without attributes adds nothing to its line.
template <typename Manager>
std::string attributeText(Manager* manager, const typename Manager::ElementPtr& element)
{
    std::string text;
    for(const auto& value : manager->getAttributeValues(element))
        text += " " + value.first + "=" + value.second;
    return text;
}

} // namespace

// Registers under the virtual `getClassName()` rather than `kType`, because TownAndCountryVertex
// inherits this function and needs both attributes under its own name. Printing shares the
// serialize functions, so printed and stored text agree.
void CityVertex::registerAttributes(VertexTypeManager* manager) const
{
    manager->registerAttribute(getClassName(), "population",
                               static_cast<Callbacks::SerializeFunction>(&CityVertex::serializePopulation),
                               static_cast<Callbacks::DeserializeFunction>(&CityVertex::deserializePopulation),
                               static_cast<Callbacks::PrintFunction>(&CityVertex::serializePopulation));
    manager->registerAttribute(getClassName(), "motto", static_cast<Callbacks::SerializeFunction>(&CityVertex::serializeMotto),
                               static_cast<Callbacks::DeserializeFunction>(&CityVertex::deserializeMotto),
                               static_cast<Callbacks::PrintFunction>(&CityVertex::serializeMotto));
}

void CityVertex::deserializePopulation(const std::string& text)
{
    // The member is assigned only after `number` returns, so refused text leaves the old
    // population in place.
    population = number(text, "population");
}

void RoadEdge::registerAttributes(EdgeTypeManager* manager) const
{
    manager->registerAttribute(kType, "lanes", static_cast<Callbacks::SerializeFunction>(&RoadEdge::serializeLanes),
                               static_cast<Callbacks::DeserializeFunction>(&RoadEdge::deserializeLanes),
                               static_cast<Callbacks::PrintFunction>(&RoadEdge::serializeLanes));
}

void RoadEdge::deserializeLanes(const std::string& text)
{
    lanes = number(text, "lanes");
}

void SecretVertex::registerAttributes(VertexTypeManager* manager) const
{
    manager->registerAttribute(kType, "secret", static_cast<Callbacks::SerializeFunction>(&SecretVertex::serializeSecret),
                               static_cast<Callbacks::DeserializeFunction>(&SecretVertex::deserializeSecret),
                               static_cast<Callbacks::PrintFunction>(&SecretVertex::serializeSecret));
}

std::string SecretVertex::serializeSecret() const
{
    throw std::runtime_error("the secret stays in memory");
}

void SecretVertex::deserializeSecret(const std::string&)
{
    // An int is not caught by a handler for std::exception, so this reaches code that must cope
    // with exceptions of any type.
    throw 42;
}

namespace {

// Initialising this constant runs the lambda during static initialisation, so the types are
// registered without a call from the tests. The returned value only gives the constant something
// to hold.
const bool registered = [] {
    VertexTypeManager::getInstance()->registerType<CityVertex, Vertex>(true);
    VertexTypeManager::getInstance()->registerType<SecretVertex, Vertex>(true);
    VertexTypeManager::getInstance()->registerType<TownAndCountryVertex, Vertex>(true);
    EdgeTypeManager::getInstance()->registerType<RoadEdge, Edge>(true);
    return true;
}();

} // namespace

BaseGraph::Ptr lemonGraph()
{
    return BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
}

std::shared_ptr<CityVertex> city(const std::string& label, unsigned long population, const std::string& motto)
{
    auto vertex = std::make_shared<CityVertex>(label);
    vertex->population = population;
    vertex->motto = motto;
    return vertex;
}

// The edge starts with a label only and gets its two ends afterwards. It is not added to a graph
// here; that is left to the caller.
std::shared_ptr<RoadEdge> road(const Vertex::Ptr& from, const Vertex::Ptr& to, const std::string& label,
                               unsigned long lanes)
{
    auto edge = std::make_shared<RoadEdge>(label);
    edge->setSourceVertex(from);
    edge->setTargetVertex(to);
    edge->lanes = lanes;
    return edge;
}

// No vertex is added explicitly: "a" comes in with the first edge and "b" with the first "twin".
// Edges that share a label are separate objects, so code that identifies edges by label would lose
// some of the five.
void addLoopsAndParallelEdges(BaseGraph& graph)
{
    auto a = std::make_shared<Vertex>("a");
    auto b = std::make_shared<Vertex>("b");
    graph.addEdge(std::make_shared<Edge>(a, a, "loop"));
    graph.addEdge(std::make_shared<Edge>(a, a, "loop"));
    graph.addEdge(std::make_shared<Edge>(a, b, "twin"));
    graph.addEdge(std::make_shared<Edge>(a, b, "twin"));
    graph.addEdge(std::make_shared<Edge>(b, a, "back"));
}

// Sorting makes the result independent of iteration order, so a graph and its reread copy can be
// compared directly. Duplicates are kept: the two "twin" edges give two identical lines, and
// losing one shows up as a difference.
std::vector<std::string> describe(const BaseGraph& graph)
{
    std::vector<std::string> vertices;
    for(const Vertex::Ptr& vertex : graph.getAllVertices())
        vertices.push_back("vertex " + vertex->getClassName() + " '" + vertex->getLabel() + "'" +
                           attributeText(VertexTypeManager::getInstance(), vertex));
    std::vector<std::string> edges;
    for(const Edge::Ptr& edge : graph.getAllEdges())
        edges.push_back("edge '" + edge->getSourceVertex()->getLabel() + "' -> '" +
                        edge->getTargetVertex()->getLabel() + "' " + edge->getClassName() + " '" + edge->getLabel() +
                        "'" + attributeText(EdgeTypeManager::getInstance(), edge));
    // The groups are sorted before they are joined, which keeps all the vertex lines ahead of the
    // edge lines.
    std::sort(vertices.begin(), vertices.end());
    std::sort(edges.begin(), edges.end());
    vertices.insert(vertices.end(), edges.begin(), edges.end());
    return vertices;
}

} // namespace test
} // namespace tessal
