// The file front end and its tables of suffixes, readers and writers.
#include <tessal/GraphIO.hpp>
#include <tessal/Log.hpp>
#include <tessal/io/GexfReader.hpp>
#include <tessal/io/GexfWriter.hpp>
#include <tessal/io/GraphMLReader.hpp>
#include <tessal/io/GraphMLWriter.hpp>
#include <tessal/io/GraphvizWriter.hpp>
#include <tessal/io/YamlReader.hpp>
#include <tessal/io/YamlWriter.hpp>

#include <boost/filesystem.hpp>
#include <stdexcept>

namespace tessal {

namespace representation {

// `TypeTxt` is bound to this map during static initialisation, possibly from another source file.
// The function-local static makes that order harmless: whichever caller comes first builds the
// map. As the map is never deleted, the reference also stays valid in destructors that run at
// program exit.
const std::map<Type, std::string>& typeTexts()
{
    static const auto* const texts = new std::map<Type, std::string>{
        {UNKNOWN, "UNKNOWN"}, {GEXF, "GEXF"}, {GRAPHML, "GRAPHML"},
        {LEMON, "LEMON"},     {YAML, "YAML"}, {GRAPHVIZ, "GRAPHVIZ"},
    };
    return *texts;
}

} // namespace representation

namespace io {

namespace {

/// The word of a format in messages.
std::string word(representation::Type type)
{
    // A value outside the enumeration falls back to its number, so a cast 9 appears as "9" and
    // building an error message does not itself fail on the look-up.
    auto it = representation::TypeTxt.find(type);
    return it == representation::TypeTxt.end() ? std::to_string(static_cast<int>(type)) : it->second;
}

} // namespace

const GraphIO::SuffixMap& GraphIO::suffixes()
{
    using namespace representation;
    // The map sorts by suffix, and `getSuffix` takes the first match, so the sort order picks the
    // suffix that gets appended: "gexf" before "xml", "yaml" before "yml". An alias that sorts
    // earlier than these would change the names of written files.
    static const auto* const table = new SuffixMap{
        {"dot", GRAPHVIZ}, {"gexf", GEXF}, {"graphml", GRAPHML}, {"lemon", LEMON}, {"xml", GEXF}, {"yaml", YAML},
        // The YAML-like writer stores a name without a suffix of its own as ".yml".
        {"yml", YAML},
    };
    return *table;
}

const GraphIO::ReaderMap& GraphIO::readers()
{
    // LEMON and GRAPHVIZ have suffixes but no entry here, so `read` recognises such a file and
    // then rejects it as unsupported.
    static const auto* const table = new ReaderMap{
        {representation::GEXF, std::make_shared<GexfReader>()},
        {representation::GRAPHML, std::make_shared<GraphMLReader>()},
        {representation::YAML, std::make_shared<YamlReader>()},
    };
    return *table;
}

const GraphIO::WriterMap& GraphIO::writers()
{
    static const auto* const table = new WriterMap{
        {representation::GEXF, std::make_shared<GexfWriter>()},
        {representation::GRAPHML, std::make_shared<GraphMLWriter>()},
        {representation::YAML, std::make_shared<YamlWriter>()},
        // dot within its limits, sfdp for larger graphs (see GraphvizWriter).
        {representation::GRAPHVIZ, std::make_shared<GraphvizWriter>(std::string(), "dot")},
    };
    return *table;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the interface takes the suffix by value
representation::Type GraphIO::getTypeFromSuffix(std::string suffix)
{
    // No case folding happens here: "GEXF" passed directly throws, whereas `getTypeFromFilename`
    // answers UNKNOWN for "net.GEXF" without calling this.
    auto it = msSuffixes.find(suffix);
    if(it == msSuffixes.end())
        throw std::invalid_argument("tessal::GraphIO::getTypeFromSuffix:  unknown suffix '" + suffix + "'");
    return it->second;
}

std::string GraphIO::getSuffix(representation::Type type)
{
    for(const auto& entry : msSuffixes)
        if(entry.second == type)
            return entry.first;
    throw std::runtime_error("tessal::GraphIO::getSuffix:  could not retrieve suffix for format '" + word(type) + "'");
}

representation::Type GraphIO::getTypeFromFilename(const std::string& filename)
{
    // The suffix is the run of lower-case ASCII letters after the last dot, up to the end.
    size_t dot = filename.rfind('.');
    // A name without a dot, or with the dot at its very end ("net."), has no suffix; the loop
    // below then starts at the end and does nothing.
    bool found = dot != std::string::npos && dot + 1 < filename.size();
    // One character outside a-z rejects the whole run: "net.v2" fails on the '2', and "run.d/net"
    // on the '/', so a dot in a directory name is not taken for a suffix.
    for(size_t i = found ? dot + 1 : filename.size(); i < filename.size(); ++i)
        if(filename[i] < 'a' || filename[i] > 'z')
            found = false;
    if(!found)
    {
        TESSAL_LOG_TEXT(Debug, "No suffix found in filename '" + filename + "'");
        return representation::UNKNOWN;
    }
    std::string suffix = filename.substr(dot + 1);
    TESSAL_LOG_TEXT(Debug, "Found suffix of filename '" + filename + "' : " + suffix);
    // A well-formed but unlisted suffix such as "txt" throws here rather than giving UNKNOWN, and
    // the exception passes through `appendSuffix`, `read` and `write`.
    return getTypeFromSuffix(suffix);
}

std::string GraphIO::appendSuffix(const std::string& filename, representation::Type type)
{
    // For YAML, "net" becomes "net.yaml" while "net.yml" stays as it is, since formats are
    // compared and not suffix texts. With GEXF, "net.v2" counts as having no suffix and becomes
    // "net.v2.gexf".
    representation::Type found = getTypeFromFilename(filename);
    if(found != representation::UNKNOWN)
    {
        if(found == type || type == representation::UNKNOWN)
            return filename;
    }
    else if(type != representation::UNKNOWN)
        return filename + "." + getSuffix(type);
    // Reached in two cases: the suffix names a different format than `type`, or neither the name
    // nor `type` gives one.
    throw std::invalid_argument("tessal::GraphIO::appendSuffix:  could not append suffix for format '" + word(type) +
                                "' to '" + filename + "'");
}

void GraphIO::read(const std::string& filename, BaseGraph& graph, representation::Type type)
{
    if(!boost::filesystem::exists(filename))
        throw std::invalid_argument("tessal::GraphIO::read: file '" + filename + "' does not exist");
    // A given `type` wins and the name is not examined, so "net.txt" can be read as GEXF; `write`
    // is stricter.
    if(type == representation::UNKNOWN)
        type = getTypeFromFilename(filename);
    if(type == representation::UNKNOWN)
        throw std::invalid_argument("tessal::GraphIO::read:  reading from file '" + filename +
                                    "' failed since filename has no meaningful suffix and no format is given");
    auto it = msReaders.find(type);
    if(it == msReaders.end())
        throw std::runtime_error("GraphIO: reading format ' " + word(type) + "' is not supported");
    it->second->read(filename, graph);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the interface takes the graph's pointer by value
void GraphIO::read(const std::string& filename, BaseGraph::Ptr graph, representation::Type type)
{
    if(!graph)
        throw std::invalid_argument("tessal::GraphIO::read:  null pointer given as graph to read '" + filename + "' into");
    read(filename, *graph, type);
}

std::string GraphIO::write(const std::string& filename, const BaseGraph& graph, representation::Type type)
{
    // Checked before the writer is looked up, so an empty graph leaves an existing file of that
    // name untouched.
    if(graph.empty())
        throw std::invalid_argument("tessal::GraphIO::write:  trying to write empty graph to '" + filename + "'");
    if(type == representation::UNKNOWN)
        type = getTypeFromFilename(filename);
    if(type == representation::UNKNOWN)
        throw std::invalid_argument("tessal::GraphIO::write:  write to file '" + filename +
                                    "' failed since filename has no meaningful suffix and no format is given");
    auto it = msWriters.find(type);
    if(it == msWriters.end())
        throw std::runtime_error("GraphIO: writing format ' " + word(type) + "' is not supported");
    // With an explicit `type` this is where the name is first checked: "net.gexf" with YAML throws
    // before the writer runs. A type taken from the suffix always matches, leaving the name
    // unchanged.
    std::string name = appendSuffix(filename, type);
    it->second->write(name, graph);
    // A format may store the file under a name derived from the one it was given.
    return it->second->getStoredFilename(name);
}

std::string GraphIO::write(const std::string& filename, const BaseGraph::Ptr& graph, representation::Type type)
{
    if(!graph)
        throw std::invalid_argument("tessal::GraphIO::write:  null pointer given as graph to write to '" + filename + "'");
    return write(filename, *graph, type);
}

} // namespace io
} // namespace tessal
