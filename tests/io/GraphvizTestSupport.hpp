// Helpers of the graphviz tests: a vertex class with printable attributes, and files that we
// wrote read back by graphviz's own parser.
#ifndef TESSAL_TESTS_IO_GRAPHVIZ_TEST_SUPPORT_HPP
#define TESSAL_TESTS_IO_GRAPHVIZ_TEST_SUPPORT_HPP

#include <tessal/VertexTypeManager.hpp>

#include "support/TestFiles.hpp"

#include <cgraph.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tessal {
namespace test {

/// A vertex with two registered attributes, "colour" and "weight"; printing the weight fails
/// while it is negative.
class GraphvizTestVertex : public Vertex
{
public:
    typedef io::AttributeSerializationCallbacks Callbacks;

    explicit GraphvizTestVertex(const std::string& label = "") : Vertex(label) {}
    std::string getClassName() const override { return "tessal::test::GraphvizTestVertex"; }
    Vertex* getClone() const override { return new GraphvizTestVertex(*this); }
    void registerAttributes(VertexTypeManager* manager) const override
    {
        const Callbacks none;
        manager->registerAttribute(getClassName(), "colour", none.serializeFunction, none.deserializeFunction,
                                   static_cast<Callbacks::PrintFunction>(&GraphvizTestVertex::printColour));
        manager->registerAttribute(getClassName(), "weight", none.serializeFunction, none.deserializeFunction,
                                   static_cast<Callbacks::PrintFunction>(&GraphvizTestVertex::printWeight));
    }

    std::string printColour() const { return "<" + colour + ">"; }
    std::string printWeight() const
    {
        if(weight < 0)
            throw std::runtime_error("negative weight");
        return std::to_string(weight);
    }

    std::string colour = "red";
    int weight = 3;
};

/// A graph in the dot language as graphviz's parser reads it.
class DotGraph
{
public:
    explicit DotGraph(const std::string& text) : mpGraph(agmemread(text.c_str())) {}
    ~DotGraph()
    {
        if(mpGraph)
            agclose(mpGraph);
    }
    DotGraph(const DotGraph&) = delete;
    DotGraph& operator=(const DotGraph&) = delete;

    bool parsed() const { return mpGraph != nullptr; }
    Agraph_t* graph() const { return mpGraph; }
    std::string name() const { return agnameof(mpGraph); }
    bool directed() const { return agisdirected(mpGraph) != 0; }
    int nodeCount() const { return agnnodes(mpGraph); }
    int edgeCount() const { return agnedges(mpGraph); }

    std::vector<std::string> nodeNames() const
    {
        std::vector<std::string> names;
        for(Agnode_t* node = agfstnode(mpGraph); node; node = agnxtnode(mpGraph, node))
            names.push_back(agnameof(node));
        return names;
    }
    /// The values of one attribute over all edges, in graphviz's order.
    std::vector<std::string> edgeValues(const std::string& attribute) const
    {
        return overEdges([&](Agedge_t* edge) { return value(edge, attribute); });
    }
    /// The names of all edges (their "key" in the dot language), in graphviz's order.
    std::vector<std::string> edgeNames() const
    {
        return overEdges([](Agedge_t* edge) { return std::string(agnameof(edge)); });
    }
    Agnode_t* node(const std::string& name) const { return agnode(mpGraph, text(name), 0); }
    std::string graphValue(const std::string& attribute) const { return value(mpGraph, attribute); }
    std::string nodeValue(const std::string& nodeName, const std::string& attribute) const
    {
        Agnode_t* found = node(nodeName);
        return found ? value(found, attribute) : "(no node)";
    }
    /// The declared default of a node or edge attribute (`kind` AGNODE or AGEDGE).
    std::string defaultValue(int kind, const std::string& attribute) const
    {
        Agsym_t* symbol = agattr(mpGraph, kind, text(attribute), nullptr);
        return symbol ? symbol->defval : "(undeclared)";
    }

private:
    template <typename Value>
    std::vector<std::string> overEdges(const Value& valueOf) const
    {
        std::vector<std::string> values;
        for(Agnode_t* node = agfstnode(mpGraph); node; node = agnxtnode(mpGraph, node))
            for(Agedge_t* edge = agfstout(mpGraph, node); edge; edge = agnxtout(mpGraph, edge))
                values.push_back(valueOf(edge));
        return values;
    }
    static char* text(const std::string& s) { return const_cast<char*>(s.c_str()); }
    static std::string value(void* object, const std::string& attribute)
    {
        const char* v = agget(object, text(attribute));
        return v ? v : "(undeclared)";
    }

    Agraph_t* mpGraph;
};

} // namespace test
} // namespace tessal

#endif
