// The file front end: reads and writes graph files, taking the format from the file suffix.
#ifndef TESSAL_GRAPH_IO_HPP
#define TESSAL_GRAPH_IO_HPP

#include <tessal/BaseGraph.hpp>
#include <tessal/io/Reader.hpp>
#include <tessal/io/Writer.hpp>

#include <map>
#include <memory>
#include <string>

namespace tessal {
namespace representation {

/// Graph file formats.
enum Type : int
{
    UNKNOWN = 0,  ///< take the format from the file name
    GEXF = 1,     ///< read and written
    GRAPHML = 2,  ///< read and written
    LEMON = 3,    ///< recognised by its suffix, neither read nor written
    YAML = 4,     ///< the YAML-like text format, read and written
    GRAPHVIZ = 5  ///< written only
};

/// "UNKNOWN", "GEXF", "GRAPHML", "LEMON", "YAML", "GRAPHVIZ". Built on the first call and never
/// destroyed.
const std::map<Type, std::string>& typeTexts();
/// `typeTexts()`, bound before any static initialiser of a file that includes this header runs.
inline const std::map<Type, std::string>& TypeTxt = typeTexts();

} // namespace representation

namespace io {

/// Static front end to the format readers and writers; never instantiated.
class GraphIO
{
public:
    typedef std::map<std::string, representation::Type> SuffixMap;
    typedef std::map<representation::Type, std::shared_ptr<Reader>> ReaderMap;
    typedef std::map<representation::Type, std::shared_ptr<Writer>> WriterMap;

    /// Suffix to format: "dot", "gexf", "graphml", "lemon", "xml" (GEXF), "yaml" and "yml" (YAML).
    static const SuffixMap& suffixes();
    /// The shared reader of each readable format (GEXF, GRAPHML, YAML); readers keep no state.
    static const ReaderMap& readers();
    /// The shared writer of each writable format (GEXF, GRAPHML, YAML, GRAPHVIZ).
    static const WriterMap& writers();

    // The tables above, built on the first call and never destroyed, bound before any static
    // initialiser of a file that includes this header runs.
    static inline const SuffixMap& msSuffixes = suffixes();
    static inline const ReaderMap& msReaders = readers();
    static inline const WriterMap& msWriters = writers();

    GraphIO() = delete;

    /// The format of a suffix (exact, case-sensitive).
    /// \throws std::invalid_argument for a suffix that names no format
    static representation::Type getTypeFromSuffix(std::string suffix);
    /// The first suffix, in ascending order, of the format ("gexf" for GEXF).
    /// \throws std::runtime_error when no suffix maps to it (UNKNOWN)
    static std::string getSuffix(representation::Type type);
    /// The format of the run of lower-case letters after the file name's last dot, or UNKNOWN when
    /// the name does not end in such a run.
    /// \throws std::invalid_argument for such a suffix that names no format
    static representation::Type getTypeFromFilename(const std::string& filename);
    /// `filename`, with the format's suffix appended when it has none.
    /// \throws std::invalid_argument when its suffix names another format, or both are UNKNOWN
    static std::string appendSuffix(const std::string& filename, representation::Type type);

    /// Fills `graph` from the file through the reader of `type` (UNKNOWN: of the suffix's format).
    /// \throws std::invalid_argument when the file does not exist or no format can be told
    /// \throws std::runtime_error when the format has no reader; the reader's failures pass on
    static void read(const std::string& filename, BaseGraph& graph, representation::Type type);
    static void read(const std::string& filename, BaseGraph::Ptr graph, representation::Type type);

    /// Writes `graph` through the writer of `type` (UNKNOWN: of the suffix's format) and returns
    /// the name of the file written.
    /// \throws std::invalid_argument for an empty graph, or when no format can be told or the
    ///         suffix names another format
    /// \throws std::runtime_error when the format has no writer; the writer's failures pass on
    static std::string write(const std::string& filename, const BaseGraph& graph, representation::Type type);
    /// \throws std::invalid_argument for a null graph, otherwise as above
    static std::string write(const std::string& filename, const BaseGraph::Ptr& graph, representation::Type type);
};

} // namespace io
} // namespace tessal

#endif
