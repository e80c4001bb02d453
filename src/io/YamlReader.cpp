// Reading the YAML-like text format: the whole file is read and every record checked and made
// before the graph is cleared and filled.
#include <tessal/io/YamlReader.hpp>

#include <tessal/Log.hpp>
#include <tessal/VertexTypeManager.hpp>

#include <filekit/InputFile.hpp>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tessal {
namespace io {

namespace {

/// The value that stands for the empty text (YAML's null).
const char* const kEmpty = "~";

bool contains(std::string_view line, const char* word)
{
    return line.find(word) != std::string_view::npos;
}

/// Passes over everything up to the next "-", the start of a record; false when there is none.
bool nextRecord(std::stringstream& stream)
{
    char c;
    while(stream >> c)
        if(c == '-')
            return true;
    return false;
}

/// A value as written: "~" stands for the empty text.
std::string valueText(std::string value)
{
    if(value == kEmpty)
        value.clear();
    return value;
}

} // namespace

std::string YamlReader::readText(const std::string& filename) const
{
    std::string text;
    try
    {
        filekit::InputFile file(filename);
        text.reserve(file.size());
        char buffer[1 << 16];
        while(const std::size_t got = file.read(buffer, sizeof buffer))
        {
            // A text file holds no NUL; refusing it at once keeps /dev/zero-like input (a sparse
            // file) from filling memory.
            if(std::memchr(buffer, '\0', got) != nullptr)
                die("Parsing error: the file holds a NUL byte, so it is no text");
            text.append(buffer, got);
        }
    }
    catch(const filekit::InputFileError& e)
    {
        const std::string text = "failed to open input file '" + filename + "' for graph import - " +
                                 (e.error() == ENOENT ? std::string("no such file") : std::string(e.what()));
        TESSAL_LOG_TEXT(Error, text);
        throw std::runtime_error(text);
    }
    return text;
}

void YamlReader::read(const std::string& filename, BaseGraph::Ptr graph)
{
    if(!graph)
        throw std::invalid_argument("tessal::io::YamlReader::read: null pointer given as graph to read '" + filename +
                                    "' into");
    const std::string text = readText(filename);
    TESSAL_LOG_TEXT(Info, "importing graph from file '" + filename + "'");

    // Lines up to the first one with "nodes:" are skipped; the nodes section runs up to the first
    // line with "edges:", the edges section from there to the end.
    std::stringstream nodes;
    std::stringstream edges;
    std::stringstream* section = nullptr;
    bool nodesFound = false;
    for(std::size_t start = 0; start < text.size();)
    {
        std::size_t end = text.find('\n', start);
        if(end == std::string::npos)
            end = text.size();
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;
        if(!nodesFound)
        {
            if(contains(line, "nodes:"))
            {
                nodesFound = true;
                section = &nodes;
            }
            continue;
        }
        if(section == &nodes && contains(line, "edges:"))
        {
            section = &edges;
            continue;
        }
        section->write(line.data(), static_cast<std::streamsize>(line.size()));
        *section << '\n';
    }
    if(!nodesFound)
        die("Parsing error: no line holds 'nodes:', so this is no graph of this format");

    // Everything is made and checked before the graph is touched.
    IdMap idMap;
    Vertex::PtrList vertices;
    Edge::PtrList newEdges;
    parseNodes(nodes, vertices, idMap);
    parseEdges(edges, newEdges, idMap);

    graph->clear();
    for(const Vertex::Ptr& vertex : vertices)
        graph->addVertex(vertex);
    for(const Edge::Ptr& edge : newEdges)
        graph->addEdge(edge);
}

void YamlReader::parseNodes(std::stringstream& stream, Vertex::PtrList& vertices, IdMap& idMap) const
{
    VertexTypeManager* manager = VertexTypeManager::getInstance();
    while(!stream.eof() && nextRecord(stream))
    {
        const std::string id = nextToken("id:", stream);
        const std::string type = nextToken("type:", stream);
        const std::string label = valueText(nextToken("label:", stream));
        Vertex::Ptr vertex = manager->createVertex(type, label, false);
        idMap[id] = vertex;
        vertices.push_back(std::move(vertex));
    }
}

void YamlReader::parseEdges(std::stringstream& stream, Edge::PtrList& edges, IdMap& idMap) const
{
    while(!stream.eof() && nextRecord(stream))
    {
        const std::string source = nextToken("fromNodeId:", stream);
        const std::string target = nextToken("toNodeId:", stream);
        const std::string label = valueText(nextToken("label:", stream));
        const auto end = [&](const std::string& id) {
            auto found = idMap.find(id);
            if(found == idMap.end())
                // NOLINTNEXTLINE(performance-inefficient-string-concatenation): the one failure's message
                die("Parsing error: the edge record '" + label + "' names the node id '" + id +
                    "', which no node record has");
            return found->second;
        };
        const Vertex::Ptr sourceVertex = end(source);
        edges.push_back(std::make_shared<Edge>(sourceVertex, end(target), label));
    }
}

std::string YamlReader::nextToken(const std::string& keyword, std::stringstream& stream) const
{
    if(stream.eof())
        die("Parsing error: keyword '" + keyword + "' failed to be found; End-Of-File was reached prematurely");
    std::string word;
    stream >> word;
    if(word != keyword)
        die(keyword, word);
    if(stream.eof())
        die("Parsing error: Attribute corresponding to keyword '" + keyword +
            "' failed to be found; End-Of-File was reached prematurely");
    std::string value;
    stream >> value;
    return value;
}

void YamlReader::die(const std::string& message) const
{
    const std::string text = "tessal::io::YamlReader: " + message;
    TESSAL_LOG_TEXT(Error, text);
    throw std::runtime_error(text);
}

void YamlReader::die(const std::string& keyword, const std::string& found) const
{
    die("Parsing error: keyword '" + keyword + "' expected, but '" + found + "' was found instead");
}

} // namespace io
} // namespace tessal
