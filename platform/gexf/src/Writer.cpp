// GEXF 1.2 writer: the document is formatted into a large buffer that goes to a temporary file
// beside the target in big writes; the temporary file replaces the target once it is complete.
#include <gexf/Writer.hpp>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace gexf {
namespace {

constexpr const char* kOperation = "gexf::writeFile";
constexpr std::size_t kBufferSize = 1 << 20;

// What a byte needs in the output: 0 = copy, 1 = escape or check in an attribute only,
// 2 = escape or check everywhere.
constexpr std::array<std::uint8_t, 256> makeByteClasses()
{
    std::array<std::uint8_t, 256> classes{};
    for(int byte = 0; byte < 256; ++byte)
        classes[byte] = (byte < 0x20 || byte >= 0x80) ? 2 : 0;
    classes['&'] = classes['<'] = classes['>'] = 2;
    classes['"'] = 1;
    classes['\n'] = classes['\t'] = 1; // kept as they are in element text
    return classes;
}
constexpr std::array<std::uint8_t, 256> kByteClasses = makeByteClasses();

// The length of the UTF-8 sequence at the start of `text` when it encodes a character that
// XML 1.0 allows, else 0 (with `code` set to the character where one was decoded, else -1).
std::size_t checkedSequence(std::string_view text, long& code)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    code = -1;
    const unsigned char lead = byte(0);
    std::size_t length;
    long value;
    if(lead < 0x80)
    {
        code = lead;
        return (lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r') ? 1 : 0;
    }
    else if(lead >= 0xC2 && lead <= 0xDF)
        length = 2, value = lead & 0x1F;
    else if(lead >= 0xE0 && lead <= 0xEF)
        length = 3, value = lead & 0x0F;
    else if(lead >= 0xF0 && lead <= 0xF4)
        length = 4, value = lead & 0x07;
    else
        return 0;
    if(text.size() < length)
        return 0;
    for(std::size_t i = 1; i < length; ++i)
    {
        if((byte(i) & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (byte(i) & 0x3F);
    }
    static const long smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if(value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0; // overlong, beyond Unicode, or a surrogate
    code = value;
    return (value == 0xFFFE || value == 0xFFFF) ? 0 : length;
}

// The buffered output to one file descriptor, and the formatting of the document's parts.
class Output
{
public:
    Output(int fd, const std::string& path) : mFd(fd), mPath(path) { mBuffer.reserve(kBufferSize + 4096); }

    void raw(std::string_view text)
    {
        mBuffer.append(text.data(), text.size());
        if(mBuffer.size() >= kBufferSize)
            flush();
    }

    // Appends `text` escaped for an attribute value (in double quotes) or for element text.
    // Tab, newline and carriage return are written as character references in attributes, so
    // that attribute-value normalisation keeps them, and a carriage return also in text.
    // `what` names the text in the error for a character that XML 1.0 cannot carry.
    template <typename Describe>
    void escaped(std::string_view text, bool attribute, const Describe& what)
    {
        const std::uint8_t limit = attribute ? 1 : 2;
        std::size_t start = 0;
        for(std::size_t i = 0; i < text.size();)
        {
            const unsigned char byte = static_cast<unsigned char>(text[i]);
            if(kByteClasses[byte] < limit)
            {
                ++i;
                continue;
            }
            mBuffer.append(text.data() + start, i - start);
            const char* replacement = nullptr;
            switch(byte)
            {
            case '&': replacement = "&amp;"; break;
            case '<': replacement = "&lt;"; break;
            case '>': replacement = "&gt;"; break;
            case '"': replacement = "&quot;"; break;
            case '\t': replacement = "&#9;"; break;
            case '\n': replacement = "&#10;"; break;
            case '\r': replacement = "&#13;"; break;
            default: break;
            }
            if(replacement != nullptr)
            {
                mBuffer.append(replacement);
                ++i;
            }
            else
            {
                long code;
                const std::size_t length = checkedSequence(text.substr(i), code);
                if(length == 0)
                    refuse(what(), code);
                mBuffer.append(text.data() + i, length);
                i += length;
            }
            start = i;
        }
        mBuffer.append(text.data() + start, text.size() - start);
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
            char text[64];
            auto written = std::to_chars(text, text + sizeof text, value);
            raw(std::string_view(text, static_cast<std::size_t>(written.ptr - text)));
        }
    }

    void flush()
    {
        const char* data = mBuffer.data();
        std::size_t left = mBuffer.size();
        while(left > 0)
        {
            const ssize_t written = ::write(mFd, data, left);
            if(written < 0)
            {
                if(errno == EINTR)
                    continue;
                throw std::runtime_error(std::string(kOperation) + ": " + mPath + ": cannot write: " + std::strerror(errno));
            }
            data += written;
            left -= static_cast<std::size_t>(written);
        }
        mBuffer.clear();
    }

private:
    [[noreturn]] void refuse(const std::string& what, long code) const
    {
        std::string problem = "invalid UTF-8";
        if(code >= 0)
        {
            char text[24];
            std::snprintf(text, sizeof text, "U+%04lX", static_cast<unsigned long>(code));
            problem = std::string("the character ") + text + ", which XML 1.0 cannot carry";
        }
        throw std::runtime_error(std::string(kOperation) + ": " + mPath + ": " + what + " holds " + problem);
    }

    int mFd;
    const std::string& mPath;
    std::string mBuffer;
};

// GEXF 1.2's attribute type words, found without regard to case.
const char* gexfTypeWord(const std::string& type)
{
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
        if(value.column >= columns.size())
            throw std::runtime_error(std::string(kOperation) + ": " + path + ": " + describe(what, position, "value") +
                                     " refers to a column the document does not have");
        out.raw("          <attvalue for=\"");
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
    out.raw(what);
    out.raw(">\n");
}

void writeDocument(Output& out, const Document& document, const std::string& path)
{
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
        if(edge.type != EdgeType::Directed)
        {
            out.raw("\" type=\"");
            out.raw(edgeTypeWord(edge.type));
        }
        out.raw("\" weight=\"");
        out.number(edge.weight);
        finishElement(out, edge, document.edgeColumns(), "edge", i, path);
    }
    if(!edges.empty())
        out.raw("    </edges>\n");
    out.raw("  </graph>\n</gexf>\n");
    out.flush();
}

// The permissions a newly created file would get: 0666 less the process's umask, which is
// read from /proc rather than set and reset (that would race with other threads).
mode_t newFileMode()
{
    mode_t mask = 022;
    std::ifstream status("/proc/self/status");
    std::string line;
    while(std::getline(status, line))
        if(line.compare(0, 6, "Umask:") == 0)
        {
            mask = static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
            break;
        }
    return 0666 & ~mask;
}

// The temporary file beside the target; removed again unless it was renamed over the target.
class TemporaryFile
{
public:
    explicit TemporaryFile(const std::string& target) : mPath(target + ".XXXXXX")
    {
        mFd = ::mkstemp(&mPath[0]);
        if(mFd < 0)
            throw std::runtime_error(std::string(kOperation) + ": " + target + ": cannot create a temporary file beside it: " +
                                     std::strerror(errno));
    }
    ~TemporaryFile()
    {
        if(mFd >= 0)
            ::close(mFd);
        if(!mPath.empty())
            ::unlink(mPath.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return mFd; }

    // Closes the file and renames it to `target`, giving it the target's permissions (or
    // those of a new file).
    void replace(const std::string& target)
    {
        struct stat existing;
        const mode_t mode = ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : newFileMode();
        if(::fchmod(mFd, mode) != 0)
            throw std::runtime_error(std::string(kOperation) + ": " + target + ": cannot set permissions: " + std::strerror(errno));
        const int fd = mFd;
        mFd = -1;
        if(::close(fd) != 0)
            throw std::runtime_error(std::string(kOperation) + ": " + target + ": cannot write: " + std::strerror(errno));
        if(::rename(mPath.c_str(), target.c_str()) != 0)
            throw std::runtime_error(std::string(kOperation) + ": " + target + ": cannot replace the file: " + std::strerror(errno));
        mPath.clear();
    }

private:
    std::string mPath;
    int mFd;
};

} // namespace

void writeFile(const std::string& path, const Document& document)
{
    TemporaryFile file(path);
    Output out(file.fd(), path);
    writeDocument(out, document, path);
    file.replace(path);
}

} // namespace gexf
