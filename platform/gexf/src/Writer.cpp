// GEXF 1.2 writer: the document is formatted into a large buffer that goes to the replacement file
// (a temporary file beside the target) in big writes; it replaces the target once complete.
#include <gexf/Writer.hpp>

#include <filekit/AtomicFile.hpp>
#include <filekit/XmlText.hpp>

#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <strings.h>

namespace gexf {
namespace {

// Turns a graph document into GEXF XML and puts it in place of the target file in one step.
// writeFile opens the replacement, wraps it in an Output and hands both the document and the
// Output to writeDocument, which emits column declarations, then nodes, then edges. Every piece of
// text passes through the one buffer in Output, which spills to the file as it fills and needs a
// last flush before the commit. Bad input is found while writing and thrown as std::runtime_error,
// which leaves writeFile before the commit.
constexpr const char* kOperation = "gexf::writeFile";
constexpr std::size_t kBufferSize = 1 << 20;

// The buffered output to the replacement file, and the formatting of the document's parts.
class Output
{
public:
    Output(filekit::AtomicFile& file, const std::string& path) : mFile(file), mPath(path)
    {
        // The extra 4096 bytes absorb the append that crosses the limit, since the size is checked
        // only afterwards: from 1,048,575 bytes, a 4,096-byte append still fits without
        // reallocating. Longer text just grows the buffer.
        mBuffer.reserve(kBufferSize + 4096);
    }

    void raw(std::string_view text)
    {
        mBuffer.append(text.data(), text.size());
        if(mBuffer.size() >= kBufferSize)
            flush();
    }

    // Appends `text` escaped for an attribute value (in double quotes) or for element text.
    // `what` names the text in the error for a character that XML 1.0 cannot carry.
    template <typename Describe>
    void escaped(std::string_view text, bool attribute, const Describe& what)
    {
        filekit::XmlTextProblem problem;
        // `what` is a callable so that the description string is built only on failure, not for
        // each attribute written.
        if(!filekit::appendXmlEscaped(mBuffer, text, attribute, problem))
            throw std::runtime_error(std::string(kOperation) + ": " + mPath + ": " + what() + " holds " +
                                     problem.describe());
        if(mBuffer.size() >= kBufferSize)
            flush();
    }

    void number(double value)
    {
        // XML Schema's spellings of the special values; otherwise the shortest text that
        // reads back as the same double.
        if(std::isnan(value))
            raw("NaN");
        else if(std::isinf(value))
            raw(value > 0 ? "INF" : "-INF");
        else
        {
            // The shortest form of a double takes at most 24 characters, as in
            // -2.2250738585072014e-308, so the conversion cannot run out of room. to_chars adds no
            // terminating null, hence the length taken from `ptr`.
            char text[64];
            auto written = std::to_chars(text, text + sizeof text, value);
            raw(std::string_view(text, static_cast<std::size_t>(written.ptr - text)));
        }
    }

    void flush()
    {
        // clear() keeps the capacity, so the buffer is reused. No destructor calls this: whoever
        // finishes the output must flush the remainder.
        mFile.write(mBuffer);
        mBuffer.clear();
    }

private:
    filekit::AtomicFile& mFile;
    // Held by reference, like the file: both must outlive this object.
    const std::string& mPath;
    std::string mBuffer;
};

// GEXF 1.2's attribute type words, found without regard to case.
const char* gexfTypeWord(const std::string& type)
{
    // The result is the spelling from this table, so "ANYURI" is written as "anyURI". Comparing
    // lengths first keeps a prefix such as "int" from matching "integer", and an empty type from
    // matching every word.
    static const char* const words[] = {"integer", "long", "float", "double", "boolean", "string", "liststring", "anyURI"};
    for(const char* word : words)
        if(type.size() == std::strlen(word) && strncasecmp(type.c_str(), word, type.size()) == 0)
            return word;
    return nullptr;
}

const char* edgeTypeWord(EdgeType type)
{
    switch(type)
    {
    case EdgeType::Directed: return "directed";
    case EdgeType::Undirected: return "undirected";
    case EdgeType::Mutual: return "mutual";
    }
    return nullptr;
}

std::string describe(const char* element, std::size_t position, const char* part)
{
    // Positions count from 0: the third node's id gives "node #2 id".
    return std::string(element) + " #" + std::to_string(position) + " " + part;
}

void writeColumns(Output& out, const std::vector<Column>& columns, const char* elementClass, const std::string& path)
{
    if(columns.empty())
        return;
    const std::string what = std::string(elementClass) + " column";
    out.raw("    <attributes class=\"");
    out.raw(elementClass);
    out.raw("\" mode=\"static\">\n");
    for(std::size_t i = 0; i < columns.size(); ++i)
    {
        const Column& column = columns[i];
        // Looked up before this column's tag is begun; the result, not the caller's spelling, goes
        // into the file.
        const char* type = gexfTypeWord(column.type);
        if(type == nullptr)
            throw std::runtime_error(std::string(kOperation) + ": " + path + ": " + describe(what.c_str(), i, "type") + " '" +
                                     column.type + "' is not a GEXF 1.2 attribute type");
        out.raw("      <attribute id=\"");
        out.escaped(column.id, true, [&] { return describe(what.c_str(), i, "id"); });
        out.raw("\" title=\"");
        out.escaped(column.title, true, [&] { return describe(what.c_str(), i, "title"); });
        out.raw("\" type=\"");
        out.raw(type);
        // An empty default counts as no default, so the element closes itself.
        if(column.defaultValue.empty())
            out.raw("\"/>\n");
        else
        {
            out.raw("\">\n        <default>");
            out.escaped(column.defaultValue, false, [&] { return describe(what.c_str(), i, "default"); });
            out.raw("</default>\n      </attribute>\n");
        }
    }
    out.raw("    </attributes>\n");
}

void writeValues(Output& out, const Element& element, const std::vector<Column>& columns, const char* what,
                 std::size_t position, const std::string& path)
{
    if(element.values().empty())
        return;
    out.raw("        <attvalues>\n");
    for(const Value& value : element.values())
    {
        // `column` is an index into the columns of the element's own class: with 3 columns, 0 to 2
        // pass. The position in the message is that of the node or edge, not of the value.
        if(value.column >= columns.size())
            throw std::runtime_error(std::string(kOperation) + ": " + path + ": " + describe(what, position, "value") +
                                     " refers to a column the document does not have");
        out.raw("          <attvalue for=\"");
        // The file refers to a column by its id text, so the index is translated here.
        out.escaped(columns[value.column].id, true, [&] { return describe(what, position, "value column"); });
        out.raw("\" value=\"");
        out.escaped(value.text, true, [&] { return describe(what, position, "value"); });
        out.raw("\"/>\n");
    }
    out.raw("        </attvalues>\n");
}

// Writes the rest of an element whose start tag is open inside its last attribute's quotes:
// its label, then its values and end tag (or "/>" without values).
void finishElement(Output& out, const Element& element, const std::vector<Column>& columns, const char* what,
                   std::size_t position, const std::string& path)
{
    // `hasLabel` decides, not the text: a label that is present but empty is written as label="".
    // The leading quote closes the attribute the caller left open.
    if(element.hasLabel)
    {
        out.raw("\" label=\"");
        out.escaped(element.label, true, [&] { return describe(what, position, "label"); });
    }
    if(element.values().empty())
    {
        out.raw("\"/>\n");
        return;
    }
    out.raw("\">\n");
    writeValues(out, element, columns, what, position, path);
    out.raw("      </");
    // `what` serves as tag name as well as error wording, so it must match the start tag the
    // caller wrote.
    out.raw(what);
    out.raw(">\n");
}

void writeDocument(Output& out, const Document& document, const std::string& path)
{
    // The default edge type declared here is what allows directed edges to omit their type below;
    // the two must change together.
    out.raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<gexf xmlns=\"http://www.gexf.net/1.2draft\" version=\"1.2\">\n"
            "  <graph defaultedgetype=\"directed\" mode=\"static\">\n");
    writeColumns(out, document.nodeColumns(), "node", path);
    writeColumns(out, document.edgeColumns(), "edge", path);

    const std::vector<Node>& nodes = document.nodes();
    if(!nodes.empty())
        out.raw("    <nodes>\n");
    for(std::size_t i = 0; i < nodes.size(); ++i)
    {
        const Node& node = nodes[i];
        out.raw("      <node id=\"");
        out.escaped(node.id, true, [&] { return describe("node", i, "id"); });
        finishElement(out, node, document.nodeColumns(), "node", i, path);
    }
    if(!nodes.empty())
        out.raw("    </nodes>\n");

    const std::vector<Edge>& edges = document.edges();
    if(!edges.empty())
        out.raw("    <edges>\n");
    for(std::size_t i = 0; i < edges.size(); ++i)
    {
        const Edge& edge = edges[i];
        out.raw("      <edge id=\"");
        out.escaped(edge.id, true, [&] { return describe("edge", i, "id"); });
        out.raw("\" source=\"");
        out.escaped(edge.source, true, [&] { return describe("edge", i, "source"); });
        out.raw("\" target=\"");
        out.escaped(edge.target, true, [&] { return describe("edge", i, "target"); });
        // Only a type that differs from the graph's default is spelled out.
        if(edge.type != EdgeType::Directed)
        {
            out.raw("\" type=\"");
            out.raw(edgeTypeWord(edge.type));
        }
        out.raw("\" weight=\"");
        // Leaves the weight's quote open, as finishElement expects; numbers need no escaping.
        out.number(edge.weight);
        finishElement(out, edge, document.edgeColumns(), "edge", i, path);
    }
    if(!edges.empty())
        out.raw("    </edges>\n");
    out.raw("  </graph>\n</gexf>\n");
    // Sends what is left below the buffer limit; without it a small document would never reach the
    // file.
    out.flush();
}

} // namespace

void writeFile(const std::string& path, const Document& document)
{
    filekit::AtomicFile file(path, kOperation);
    Output out(file, path);
    writeDocument(out, document, path);
    // Reached only when the whole document has been formatted and flushed, since any exception
    // above skips it.
    file.commit();
}

} // namespace gexf
