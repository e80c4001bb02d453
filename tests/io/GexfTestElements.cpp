// Element classes and helpers of the GEXF file tests.
#include "GexfTestElements.hpp"

#include <vardek/logging/Logger.hpp>

#include <algorithm>
#include <stdexcept>

namespace tessal {
namespace test {

namespace {

// Hands the type registries the attribute callbacks of three small graph element types, and turns
// graphs into lines of text that tests can compare. A type's registerAttributes passes the manager
// its serialize, deserialize and print functions under its own class name, and
// registerGexfTestTypes runs the registration once for the process. The describe functions later
// ask the same managers for the attribute values of each element, so the types have to be
// registered before those values can be listed.
typedef io::AttributeSerializationCallbacks Callbacks;

std::string values(const std::vector<std::pair<std::string, std::string>>& attributeValues)
{
    std::string text;
    // Each pair brings its own leading blank, so the result can be appended directly to a label,
    // and an element without attributes adds nothing: {capacity, 0} gives " capacity=0".
    for(const auto& value : attributeValues)
        text += " " + value.first + "=" + value.second;
    return text;
}

} // namespace

void Station::deserializeCapacity(const std::string& text)
{
    // The check runs before the assignment, so a refused text such as "12a" leaves the old
    // capacity in place. An empty text passes, as it holds no character outside the digits.
    if(text.find_first_not_of("0123456789") != std::string::npos)
        throw std::invalid_argument("Station: capacity '" + text + "' is not a number");
    capacity = text;
}

void Station::registerAttributes(VertexTypeManager* manager) const
{
    manager->registerAttribute(getClassName(), "capacity",
                               static_cast<Callbacks::SerializeFunction>(&Station::serializeCapacity),
                               static_cast<Callbacks::DeserializeFunction>(&Station::deserializeCapacity),
                               static_cast<Callbacks::PrintFunction>(&Station::printCapacity));
}

void Substation::registerAttributes(VertexTypeManager* manager) const
{
    // Names only the attribute that this class adds; "capacity" is registered under the class name
    // of the parent.
    manager->registerAttribute(getClassName(), "serial",
                               static_cast<Callbacks::SerializeFunction>(&Substation::serializeSerial),
                               static_cast<Callbacks::DeserializeFunction>(&Substation::deserializeSerial),
                               static_cast<Callbacks::PrintFunction>(&Substation::printSerial));
}

void Pipe::registerAttributes(EdgeTypeManager* manager) const
{
    manager->registerAttribute(getClassName(), "diameter",
                               static_cast<Callbacks::SerializeFunction>(&Pipe::serializeDiameter),
                               static_cast<Callbacks::DeserializeFunction>(&Pipe::deserializeDiameter),
                               static_cast<Callbacks::PrintFunction>(&Pipe::printDiameter));
}

void registerGexfTestTypes()
{
    // The initializer of a local static runs once, also when several threads arrive together, so
    // repeated calls do not register the types again.
    static const bool registered = [] {
        // Lives until the lambda returns and therefore covers all three registrations.
        vardek::logging::ScopedCapture quiet; // the registries' notes on new types and parents
        VertexTypeManager* vertices = VertexTypeManager::getInstance();
        vertices->registerType<Station, Vertex>(true);
        // The subtype names its parent, so that it inherits the parent's attribute.
        auto substation = std::make_shared<Substation>();
        vertices->registerType(substation, {std::make_shared<Station>()}, true);
        substation->registerAttributes(vertices);
        EdgeTypeManager::getInstance()->registerType<Pipe, Edge>(true);
        return true;
    }();
    (void)registered;
}

BaseGraph::Ptr lemonGraph()
{
    return BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
}

std::vector<std::string> sorted(std::vector<std::string> lines)
{
    // The vector was taken by value, so the caller's order is untouched; equal lines are all kept.
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::vector<std::string> describeVertices(const BaseGraph& graph)
{
    std::vector<std::string> lines;
    VertexIterator::Ptr it = graph.getVertexIterator();
    // next() has to succeed before current() is used, so an empty graph gives no lines.
    while(it->next())
        lines.push_back(it->current()->getClassName() + " '" + it->current()->getLabel() + "'" +
                        values(VertexTypeManager::getInstance()->getAttributeValues(it->current())));
    return lines;
}

std::vector<std::string> describeEdges(const BaseGraph& graph)
{
    std::vector<std::string> lines;
    EdgeIterator::Ptr it = graph.getEdgeIterator();
    while(it->next())
    {
        const Edge::Ptr& edge = it->current();
        lines.push_back(edge->getClassName() + " '" + edge->getLabel() + "' " + edge->getSourceVertex()->getLabel() +
                        "->" + edge->getTargetVertex()->getLabel() +
                        values(EdgeTypeManager::getInstance()->getAttributeValues(edge)));
    }
    return lines;
}

std::string gexfDocument(const std::string& body)
{
    // The body goes in as it is, so its markup characters have to be escaped by the caller.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gexf xmlns=\"http://www.gexf.net/1.2draft\" version=\"1.2\">\n"
           "<graph defaultedgetype=\"directed\">\n" +
           body + "\n</graph>\n</gexf>\n";
}

} // namespace test
} // namespace tessal
