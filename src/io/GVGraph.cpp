// The bridge to graphviz: graphviz graph, nodes, edges and attributes, layouts and rendering.
#include <tessal/io/GVGraph.hpp>

#include <tessal/Log.hpp>
#include <tessal/VertexTypeManager.hpp>

#include <gvc.h>

#include <filekit/AtomicFile.hpp>

#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <typeinfo>

namespace tessal {
namespace io {

namespace {

/// graphviz takes names and values as `char*` but only reads them (it copies what it keeps).
char* gvText(const std::string& text)
{
    return const_cast<char*>(text.c_str());
}

/// The text of a graphviz message not yet ended by a newline, and the priority of the message
/// it belongs to.
struct PendingGraphvizMessage
{
    std::string text;
    int priority = vardek::logging::Warning;
};

PendingGraphvizMessage& pendingGraphvizMessage()
{
    static auto* const pending = new PendingGraphvizMessage;
    return *pending;
}

/// Logs one line of graphviz's: "Error: ..." with priority 2, every other line with priority 3
/// (lines that continue a message keep the priority of its first line).
void logGraphvizLine(const std::string& line)
{
    PendingGraphvizMessage& pending = pendingGraphvizMessage();
    if(line.compare(0, 6, "Error:") == 0)
        pending.priority = vardek::logging::Error;
    else if(line.compare(0, 8, "Warning:") == 0)
        pending.priority = vardek::logging::Warning;
    if(line.empty())
        return;
    if(pending.priority == vardek::logging::Error)
        TESSAL_LOG_TEXT(Error, "graphviz: " + line);
    else
        TESSAL_LOG_TEXT(Warning, "graphviz: " + line);
}

/// graphviz's error function: it hands a message over in pieces ("Error", ": ", the text), so
/// the pieces are collected and logged line by line.
int collectGraphvizMessage(char* piece)
{
    PendingGraphvizMessage& pending = pendingGraphvizMessage();
    pending.text += piece;
    size_t end;
    while((end = pending.text.find('\n')) != std::string::npos)
    {
        std::string line = pending.text.substr(0, end);
        pending.text.erase(0, end + 1);
        logGraphvizLine(line);
    }
    return 0;
}

/// Logs what graphviz left without a final newline.
void flushGraphvizMessages()
{
    PendingGraphvizMessage& pending = pendingGraphvizMessage();
    if(pending.text.empty())
        return;
    std::string line;
    line.swap(pending.text);
    logGraphvizLine(line);
}

/// The process's graphviz context. graphviz keeps global state beside it (loaded plugins, its
/// error function), so it is made once, on first use, and deliberately never freed.
GVC_t* sharedContext()
{
    static GVC_t* const context = [] {
        agseterrf(&collectGraphvizMessage);
        GVC_t* made = gvContext();
        flushGraphvizMessages();
        return made;
    }();
    return context;
}

/// Sets an attribute of one node or edge; true when graphviz reports a failure. An attribute new
/// to the graph is declared with an empty default, so that the other nodes or edges do not take
/// this element's value.
bool setElementAttribute(void* object, const std::string& name, const std::string& value)
{
    return agsafeset(object, gvText(name), gvText(value), gvText("")) != 0;
}

/// A graphviz object's name; the empty text when it has none.
std::string nameOf(void* object)
{
    const char* name = agnameof(object);
    return name ? name : "";
}

/// The id of the first entry, in ascending id order, whose graphviz object bears the name; null
/// when there is none.
template <typename Object>
const unsigned int* findIdByName(const std::map<unsigned int, Object*>& objects, const std::string& name)
{
    for(const auto& entry : objects)
        if(nameOf(entry.second) == name)
            return &entry.first;
    return nullptr;
}

} // namespace

const std::set<std::string>& GVGraph::supportedLayouts()
{
    static const auto* const names = new std::set<std::string>{
        "circo", "dot", "fdp", "neato", "nop", "nop1", "nop2", "osage", "patchwork", "sfdp", "twopi",
    };
    return *names;
}

std::recursive_mutex& GVGraph::graphvizMutex()
{
    static auto* const mutex = new std::recursive_mutex;
    return *mutex;
}

GVGraph::GVGraph(const BaseGraph::Ptr& graph, const std::string& name, double nodeWidth)
    : mpContext(nullptr), mpGraph(nullptr), mpBaseGraph(graph), mDpi(96.0), mScale(96.0 / DotDefaultDPI),
      mLaidOut(false)
{
    if(!graph)
        throw std::invalid_argument("tessal::io::GVGraph::GVGraph: null pointer given as graph to mirror");
    const std::lock_guard<std::recursive_mutex> lock(graphvizMutex());
    mpContext = sharedContext();
    mpGraph = agopen(gvText(name), Agdirected, &AgDefaultDisc);
    setGraphAttribute("overlap", "false");
    setGraphAttribute("splines", "true");
    // Padding of 0.2 inch on every side ("0,2" would read as 0 horizontally and 2 vertically).
    setGraphAttribute("pad", "0.2");
    setGraphAttribute("dpi", "96,0");
    setGraphAttribute("concentrate", "false");

    setNodeAttribute("fixedsize", "false");
    setNodeAttribute("shape", "box");
    setNodeAttribute("pin", "false");
    setNodeAttribute("pos", "0,0");

    std::string dpiText = getGraphAttribute("dpi", "96,0");
    std::replace(dpiText.begin(), dpiText.end(), ',', '.');
    try
    {
        mDpi = boost::lexical_cast<double>(dpiText);
    }
    catch(const std::bad_cast& e)
    {
        TESSAL_LOG_TEXT(Warning, std::string(e.what()) + " dpi: " + dpiText);
        mDpi = 96.0;
    }
    mScale = mDpi / DotDefaultDPI;

    std::ostringstream width;
    width << nodeWidth / mDpi;
    std::string widthText = width.str();
    std::replace(widthText.begin(), widthText.end(), '.', ',');
    setNodeAttribute("width", widthText);

    setEdgeAttribute("label", "o");
}

GVGraph::~GVGraph()
{
    const std::lock_guard<std::recursive_mutex> lock(graphvizMutex());
    freeLayout();
    agclose(mpGraph);
    flushGraphvizMessages();
}

unsigned int GVGraph::idOf(const GraphElement& element) const
{
    return element.getId(mpBaseGraph->getId());
}

void GVGraph::freeLayout()
{
    if(mLaidOut)
    {
        gvFreeLayout(mpContext, mpGraph);
        mLaidOut = false;
    }
}

unsigned int GVGraph::idOfElementToAdd(const GraphElement& element, const std::string& what) const
{
    try
    {
        return idOf(element);
    }
    catch(const std::runtime_error&)
    {
        throw std::invalid_argument("tessal::io::GVGraph::" + what + " '" + element.toString() +
                                    "' is not part of the underlying graph");
    }
}

unsigned int GVGraph::addNode(const Vertex::Ptr& vertex)
{
    const std::lock_guard<std::recursive_mutex> lock(graphvizMutex());
    unsigned int id = idOfElementToAdd(*vertex, "addNode: vertex");
    freeLayout();
    if(mNodes.count(id))
        removeNode(id);
    Agnode_t* node = agnode(mpGraph, gvText(getUniqueName(vertex)), TRUE);
    mNodes[id] = node;
    if(mNodes.size() == 1)
        setRootNode(vertex);
    return id;
}

void GVGraph::addNodes(const std::vector<Vertex::Ptr>& vertices)
{
    const std::lock_guard<std::recursive_mutex> lock(graphvizMutex());
    for(const Vertex::Ptr& vertex : vertices)
        addNode(vertex);
}

unsigned int GVGraph::addEdge(const Edge::Ptr& edge)
{
    const std::lock_guard<std::recursive_mutex> lock(graphvizMutex());
    unsigned int sourceId = idOf(*edge->getSourceVertex());
    unsigned int targetId = idOf(*edge->getTargetVertex());
    auto source = mNodes.find(sourceId);
    auto target = mNodes.find(targetId);
    if(source == mNodes.end() || target == mNodes.end())
        throw std::runtime_error("tessal::io::GVGraph::addEdge: failed to add edge, nodes or targets missing");
    // The edge's own id is needed for its name, so it is checked before graphviz gets an edge:
    // a failure leaves no graphviz edge behind that no map entry could find again.
    unsigned int id = idOfElementToAdd(*edge, "addEdge: edge");
    std::string name = getUniqueName(edge);
    freeLayout();
    Agedge_t* gvEdge = agedge(mpGraph, source->second, target->second, gvText(name), TRUE);
    agset(gvEdge, gvText("label"), gvText(name));
    mEdges[id] = gvEdge;
    return id;
}

void GVGraph::addEdges(const std::vector<Edge::Ptr>& edges)
{
    const std::lock_guard<std::recursive_mutex> lock(graphvizMutex());
    for(const Edge::Ptr& edge : edges)
        addEdge(edge);
}

void GVGraph::removeNode(unsigned int id)
{
    const std::lock_guard<std::recursive_mutex> lock(graphvizMutex());
    auto it = mNodes.find(id);
    if(it == mNodes.end())
        return;
    freeLayout();
    std::vector<unsigned int> edgeIds;
    for(Agedge_t* edge = agfstedge(mpGraph, it->second); edge; edge = agnxtedge(mpGraph, edge, it->second))
        edgeIds.push_back(getId(edge));
    for(unsigned int edgeId : edgeIds)
        removeEdge(edgeId);
    agdelnode(mpGraph, it->second);
    mNodes.erase(it);
}

void GVGraph::removeNode(const Vertex::Ptr& vertex)
{
    removeNode(idOf(*vertex));
}

void GVGraph::removeEdge(unsigned int id)
{
    const std::lock_guard<std::recursive_mutex> lock(graphvizMutex());
    auto it = mEdges.find(id);
    if(it == mEdges.end())
        throw std::invalid_argument("tessal::io::GVGraph::removeEdge could not remove edge -- id not found");
    freeLayout();
    agdeledge(mpGraph, it->second);
    mEdges.erase(it);
}

void GVGraph::removeEdge(const Edge::Ptr& edge)
{
    removeEdge(idOf(*edge));
}

void GVGraph::clearEdges()
{
    const std::lock_guard<std::recursive_mutex> lock(graphvizMutex());
    while(!mEdges.empty())
        removeEdge(mEdges.begin()->first);
}

void GVGraph::clearNodes()
{
    const std::lock_guard<std::recursive_mutex> lock(graphvizMutex());
    while(!mNodes.empty())
        removeNode(mNodes.begin()->first);
}

void GVGraph::clear()
{
    const std::lock_guard<std::recursive_mutex> lock(graphvizMutex());
    freeLayout();
    clearEdges();
    clearNodes();
}

void GVGraph::initializeFromBaseGraph()
{
    const std::lock_guard<std::recursive_mutex> lock(graphvizMutex());
    Vertex::PtrList vertices = mpBaseGraph->getAllVertices();
    addNodes(vertices);
    addEdges(mpBaseGraph->getAllEdges());
    if(!vertices.empty())
        setRootNode(vertices.front());
}

void GVGraph::setRootNode(const Vertex::Ptr& vertex)
{
    const std::lock_guard<std::recursive_mutex> lock(graphvizMutex());
    if(mNodes.count(idOf(*vertex)))
        setGraphAttribute("root", getUniqueName(vertex));
}

void GVGraph::setGraphAttribute(const std::string& name, const std::string& value)
{
    const std::lock_guard<std::recursive_mutex> lock(graphvizMutex());
    agsafeset(mpGraph, gvText(name), gvText(value), gvText(value));
}

void GVGraph::setNodeAttribute(const std::string& name, const std::string& value)
{
    const std::lock_guard<std::recursive_mutex> lock(graphvizMutex());
    agattr(mpGraph, AGNODE, gvText(name), gvText(value));
}

void GVGraph::setEdgeAttribute(const std::string& name, const std::string& value)
{
    const std::lock_guard<std::recursive_mutex> lock(graphvizMutex());
    agattr(mpGraph, AGEDGE, gvText(name), gvText(value));
}

std::string GVGraph::getGraphAttribute(const std::string& name, const std::string& defaultValue) const
{
    const std::lock_guard<std::recursive_mutex> lock(graphvizMutex());
    const char* value = agget(mpGraph, gvText(name));
    if(value == nullptr || *value == '\0')
        return defaultValue;
    return value;
}

bool GVGraph::setAttribute(const Vertex::Ptr& vertex, const std::string& name, const std::string& value)
{
    const std::lock_guard<std::recursive_mutex> lock(graphvizMutex());
    auto it = mNodes.find(idOf(*vertex));
    if(it == mNodes.end())
        throw std::invalid_argument("tessal::io::GVGraph::setNodeAttribute: vertex '" + vertex->toString() +
                                    "' is not part of the graphviz graph");
    return setElementAttribute(it->second, name, value);
}

bool GVGraph::setAttribute(const Edge::Ptr& edge, const std::string& name, const std::string& value)
{
    const std::lock_guard<std::recursive_mutex> lock(graphvizMutex());
    auto it = mEdges.find(idOf(*edge));
    if(it == mEdges.end())
        throw std::invalid_argument("tessal::io::GVGraph::setEdgeAttribute: edge '" + edge->toString() +
                                    "' is not part of the graphviz graph");
    return setElementAttribute(it->second, name, value);
}

void GVGraph::setFont(const std::string& fontName, unsigned short fontSize)
{
    const std::lock_guard<std::recursive_mutex> lock(graphvizMutex());
    const std::string size = std::to_string(fontSize);
    setGraphAttribute("fontname", fontName);
    setGraphAttribute("fontsize", size);
    setNodeAttribute("fontname", fontName);
    setNodeAttribute("fontsize", size);
    setEdgeAttribute("fontname", fontName);
    setEdgeAttribute("fontsize", size);
}

std::string GVGraph::getUniqueName(const Vertex::Ptr& vertex) const
{
    std::string name = vertex->toString() + " (v:" + std::to_string(idOf(*vertex)) + ")";
    VertexTypeManager* registry = VertexTypeManager::getInstance();
    const std::string className = vertex->getClassName();
    for(const Attribute& attribute : registry->getAttributes(className, false))
    {
        AttributeSerializationCallbacks callbacks = registry->getAttributeSerializationCallbacks(attribute);
        std::string value;
        try
        {
            value = (vertex.get()->*callbacks.printFunction)();
        }
        catch(...)
        {
            TESSAL_LOG_TEXT(Warning, "No print function registered for vertex type '" + className + "'" +
                                         " falling back to Vertex::toString()");
            value = vertex->toString();
        }
        name += "\n" + attribute.memberName + " " + value;
    }
    return name;
}

std::string GVGraph::getUniqueName(const Edge::Ptr& edge) const
{
    return edge->toString() + " (e:" + std::to_string(idOf(*edge)) + ")";
}

unsigned int GVGraph::getId(Agnode_s* node) const
{
    const std::lock_guard<std::recursive_mutex> lock(graphvizMutex());
    const std::string name = nameOf(node);
    if(const unsigned int* id = findIdByName(mNodes, name))
        return *id;
    throw std::invalid_argument("tessal::io::GVGraph::getId could not retrieve id for node" + name + "'");
}

unsigned int GVGraph::getId(Agedge_s* edge) const
{
    const std::lock_guard<std::recursive_mutex> lock(graphvizMutex());
    const std::string name = nameOf(edge);
    if(const unsigned int* id = findIdByName(mEdges, name))
        return *id;
    throw std::invalid_argument("tessal::io::GVGraph::getId could not retrieve id for edge '" + name + "'");
}

void GVGraph::applyLayout(const std::string& engine)
{
    const std::lock_guard<std::recursive_mutex> lock(graphvizMutex());
    if(mNodes.empty())
        return;
    freeLayout();
    TESSAL_LOG_TEXT(Info, "Apply layout: " + engine);
    int result = gvLayout(mpContext, mpGraph, engine.c_str());
    flushGraphvizMessages();
    if(result != 0)
    {
        // Whatever the engine may have bound before it failed goes again.
        gvFreeLayout(mpContext, mpGraph);
        const std::string message = "tessal::io::GVGraph::applyLayout: graphviz failed to apply layout '" + engine + "'";
        TESSAL_LOG_TEXT(Error, message);
        throw std::runtime_error(message);
    }
    mLaidOut = true;
}

void GVGraph::renderToFile(const std::string& filename, const std::string& layout, const std::string& format,
                           bool forceLayout)
{
    const std::lock_guard<std::recursive_mutex> lock(graphvizMutex());
    if(forceLayout || !mLaidOut)
        applyLayout(layout);
    const std::string renderFailure = "tessal::io::GVGraph: failed to make graphviz apply layout '" + layout +
                                      "' for graph rendering to '" + format + "'";
    if(!mLaidOut)
    {
        // Without nodes there is no layout, and graphviz refuses to render; it is not asked, as
        // graphviz keeps the refused request (with our format text) and trips over it later.
        TESSAL_LOG_TEXT(Error, renderFailure);
        throw std::runtime_error(renderFailure);
    }

    // graphviz renders into memory: writing a file itself, it ends the process when the disk is
    // full and leaves a truncated file behind. The target is replaced only by a complete output.
    char* data = nullptr;
    unsigned int length = 0;
    const int result = gvRenderData(mpContext, mpGraph, format.c_str(), &data, &length);
    flushGraphvizMessages();
    std::unique_ptr<char, void (*)(char*)> rendered(data, [](char* text) {
        if(text)
            gvFreeRenderData(text);
    });
    if(result != 0)
    {
        TESSAL_LOG_TEXT(Error, renderFailure);
        throw std::runtime_error(renderFailure);
    }
    try
    {
        filekit::AtomicFile::replace(filename, std::string_view(data, length), "tessal::io::GVGraph::renderToFile");
    }
    catch(const std::runtime_error& e)
    {
        TESSAL_LOG_TEXT(Error, e.what());
        throw;
    }
}

std::pair<int, int> GVGraph::toPixelPosition(double x, double y, double top, double dpi)
{
    // Multiplying by dpi before dividing keeps whole pixel values exact (75 points at 96 dpi are
    // 100 pixels, not 99.99...).
    return std::make_pair(static_cast<int>(x * dpi / DotDefaultDPI), static_cast<int>((top - y) * dpi / DotDefaultDPI));
}

std::vector<GVNode> GVGraph::nodes() const
{
    const std::lock_guard<std::recursive_mutex> lock(graphvizMutex());
    std::vector<GVNode> result;
    const double top = mLaidOut ? GD_bb(mpGraph).UR.y : 0.0;
    for(const auto& entry : mNodes)
    {
        Agnode_t* node = entry.second;
        GVNode item{mpBaseGraph->getVertex(entry.first), nameOf(node), 0, 0, 0.0, 0.0};
        if(mLaidOut)
        {
            std::pair<int, int> position = toPixelPosition(ND_coord(node).x, ND_coord(node).y, top, mDpi);
            item.x = position.first;
            item.y = position.second;
            item.height = ND_height(node) * mDpi;
            item.width = ND_width(node) * mDpi;
        }
        result.push_back(item);
    }
    return result;
}

std::vector<GVEdge> GVGraph::edges() const
{
    std::vector<GVEdge> result;
    for(const auto& entry : mEdges)
        result.push_back(GVEdge{mpBaseGraph->getEdge(entry.first)});
    return result;
}

GVBox GVGraph::boundingRect() const
{
    const std::lock_guard<std::recursive_mutex> lock(graphvizMutex());
    if(!mLaidOut)
        return GVBox{{0.0, 0.0}, {0.0, 0.0}};
    const boxf& box = GD_bb(mpGraph);
    return GVBox{{box.LL.x * mScale, box.LL.y * mScale}, {box.UR.x * mScale, box.UR.y * mScale}};
}

} // namespace io
} // namespace tessal
