// Reading the YAML-like text format.
#include <tessal/io/YamlReader.hpp>

#include <tessal/Log.hpp>
#include <tessal/VertexTypeManager.hpp>

#include <boost/filesystem.hpp>
#include <fstream>
#include <stdexcept>

namespace tessal {
namespace io {

namespace {

bool contains(const std::string& line, const char* word)
{
    return line.find(word) != std::string::npos;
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

} // namespace

void YamlReader::read(const std::string& filename, BaseGraph::Ptr graph)
{
    // A directory opens as a stream but holds no text to read.
    boost::system::error_code ignored;
    std::ifstream in;
    if(!boost::filesystem::is_directory(filename, ignored))
        in.open(filename);
    if(!in.is_open() || !in.good())
    {
        const std::string text = "failed to open input file '" + filename + "' for graph import - no such file";
        TESSAL_LOG_TEXT(Error, text);
        throw std::runtime_error(text);
    }
    TESSAL_LOG_TEXT(Info, "importing graph from file '" + filename + "'");
    graph->clear();

    // Lines up to the first one with "nodes:" are skipped; the nodes section runs up to the first
    // line with "edges:", the edges section from there to the end.
    std::stringstream nodes;
    std::stringstream edges;
    std::string line;
    std::getline(in, line);
    bool inNodes = false;
    while(!in.eof())
    {
        if(contains(line, "nodes:"))
        {
            inNodes = true;
            break;
        }
        std::getline(in, line);
    }
    if(inNodes)
    {
        std::getline(in, line);
        bool inEdges = false;
        while(true)
        {
            if(contains(line, "edges:"))
            {
                inEdges = true;
                break;
            }
            nodes << line << '\n';
            if(in.eof())
                break;
            std::getline(in, line);
        }
        while(inEdges && !in.eof())
        {
            std::getline(in, line);
            edges << line << '\n';
        }
    }

    IdMap idMap;
    parseNodes(nodes, graph, idMap);
    parseEdges(edges, graph, idMap);
}

void YamlReader::parseNodes(std::stringstream& stream, const BaseGraph::Ptr& graph,
                            IdMap& idMap) const
{
    VertexTypeManager* manager = VertexTypeManager::getInstance();
    while(!stream.eof() && nextRecord(stream))
    {
        const std::string id = nextToken("id:", stream);
        const std::string type = nextToken("type:", stream);
        const std::string label = nextToken("label:", stream);
        Vertex::Ptr vertex = manager->createVertex(type, label, false);
        idMap[id] = vertex;
        graph->addVertex(vertex);
    }
}

void YamlReader::parseEdges(std::stringstream& stream, const BaseGraph::Ptr& graph,
                            IdMap& idMap) const
{
    while(!stream.eof() && nextRecord(stream))
    {
        const std::string source = nextToken("fromNodeId:", stream);
        const std::string target = nextToken("toNodeId:", stream);
        const std::string label = nextToken("label:", stream);
        // An id without a vertex record gives an empty end, which addEdge rejects.
        const Vertex::Ptr sourceVertex = idMap[source];
        const Vertex::Ptr targetVertex = idMap[target];
        graph->addEdge(std::make_shared<Edge>(sourceVertex, targetVertex, label));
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
