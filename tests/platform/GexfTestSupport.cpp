// Helpers of the GEXF layer's tests.
#include "GexfTestSupport.hpp"

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace tessal {
namespace test {
namespace {

// The switch has no default, so a compiler can warn when EdgeType gains a value that is not
// handled. A value outside the enumeration gives "?".
const char* typeName(gexf::EdgeType type)
{
    switch(type)
    {
    case gexf::EdgeType::Directed: return "directed";
    case gexf::EdgeType::Undirected: return "undirected";
    case gexf::EdgeType::Mutual: return "mutual";
    }
    return "?";
}

// An empty default is not printed, so a column with an empty default and one without any look the
// same in the dump.
void columns(std::ostream& out, const char* what, const std::vector<gexf::Column>& list)
{
    for(const gexf::Column& column : list)
    {
        out << what << "-column " << column.id << " \"" << column.title << "\" " << column.type;
        if(!column.defaultValue.empty())
            out << " default \"" << column.defaultValue << "\"";
        out << "\n";
    }
}

// A value holds an index into the column list, so `list` must be the list for the same kind of
// element. An index past its end prints "?" instead of reading out of bounds. An empty label is
// printed as label "", which keeps it distinct from no label.
void element(std::ostream& out, const gexf::Element& element, const std::vector<gexf::Column>& list)
{
    if(element.hasLabel)
        out << " label \"" << element.label << "\"";
    if(element.values().empty())
        return;
    out << " {";
    const char* separator = "";
    for(const gexf::Value& value : element.values())
    {
        out << separator << (value.column < list.size() ? list[value.column].id : "?") << "=" << value.text;
        separator = ", ";
    }
    out << "}";
}

} // namespace

std::string dump(const gexf::Document& document)
{
    // Weights use the stream's default of six significant digits, so 2.5 prints as "2.5" and 1.0
    // as "1", and smaller differences do not show in a comparison of dumps.
    std::ostringstream out;
    columns(out, "node", document.nodeColumns());
    columns(out, "edge", document.edgeColumns());
    for(const gexf::Node& node : document.nodes())
    {
        out << "node " << node.id;
        element(out, node, document.nodeColumns());
        out << "\n";
    }
    for(const gexf::Edge& edge : document.edges())
    {
        out << "edge " << edge.id << " " << edge.source << "->" << edge.target << " " << typeName(edge.type) << " "
            << edge.weight;
        element(out, edge, document.edgeColumns());
        out << "\n";
    }
    return out.str();
}

std::string errorOf(const std::function<void()>& action)
{
    try
    {
        // Catches std::runtime_error and what derives from it. Others, such as
        // std::invalid_argument, go on to the caller.
        action();
    }
    catch(const std::runtime_error& e)
    {
        return e.what();
    }
    return "no exception";
}

std::vector<std::string> entryNames(const std::string& directory)
{
    std::vector<std::string> names;
    for(const auto& entry : boost::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives entries in no set order, so sorting is what lets tests compare
    // the list with a fixed one.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace test
} // namespace tessal
