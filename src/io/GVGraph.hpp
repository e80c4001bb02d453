// The bridge to graphviz: mirrors a BaseGraph as a graphviz graph, lays it out with a graphviz
// engine, renders it into files and reports the laid-out nodes in pixels.
#ifndef TESSAL_IO_GVGRAPH_HPP
#define TESSAL_IO_GVGRAPH_HPP

#include <tessal/BaseGraph.hpp>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

// graphviz's own structures; its headers stay out of ours (they define TRUE, FALSE, MIN, MAX...).
struct Agraph_s;
struct Agnode_s;
struct Agedge_s;
struct GVC_s;

namespace tessal {
namespace io {

/// One laid-out vertex as `GVGraph::nodes()` reports it.
struct GVNode
{
    Vertex::Ptr vertex;
    /// The graphviz node name (the vertex's unique name).
    std::string name;
    /// Centre of the node in pixels, x to the right.
    int x;
    /// Centre of the node in pixels, downwards from the top of the layout's bounding box.
    int y;
    /// Node height in pixels.
    double height;
    /// Node width in pixels.
    double width;
};

/// One edge as `GVGraph::edges()` reports it.
struct GVEdge
{
    Edge::Ptr edge;
};

/// A point of a bounding box, as graphviz's floating-point point.
struct GVPoint
{
    double x;
    double y;
};

/// A bounding box of two corners, as graphviz's floating-point box: lower left, upper right.
struct GVBox
{
    GVPoint LL;
    GVPoint UR;
};

/// A graphviz graph mirroring one `BaseGraph`: one graphviz node per vertex and one graphviz edge
/// per edge, found again through the element's id in the mirrored graph. Owns its graphviz graph;
/// the graphviz context is one per process, made on first use and kept until exit. Adding or
/// removing a node or an edge drops the layout (the graph counts as not laid out until the next
/// one). Neither copied nor assigned; one bridge is used by one thread at a time. graphviz itself
/// is not thread-safe: every operation that calls it holds the process-wide `graphvizMutex`, so
/// separate bridges may be used on separate threads.
class GVGraph
{
public:
    /// Graphviz points per inch.
    static constexpr double DotDefaultDPI = 72.0;
    /// The layout engine names: "circo", "dot", "fdp", "neato", "nop", "nop1", "nop2", "osage",
    /// "patchwork", "sfdp", "twopi". Built on the first call and never destroyed.
    static const std::set<std::string>& supportedLayouts();
    /// The set above, bound before any static initialiser of a file that includes this header runs.
    static inline const std::set<std::string>& msSupportedLayouts = supportedLayouts();

    /// The largest graph laid out with "dot" where no engine is chosen: up to this many vertices
    /// and edges, dot's ranking and crossing minimisation take at most about two seconds on dense
    /// graphs (some 50 to 100 vertices bearing all the edges), and their time grows steeply
    /// beyond (3 to 10 s at 300 edges, over two minutes at 300 vertices and 900 edges). Vertices
    /// without edges cost dot little; the vertex limit bounds graphs that are mostly such
    /// vertices. See bench/README.md.
    static constexpr size_t DotVertexLimit = 2000;
    static constexpr size_t DotEdgeLimit = 225;

    /// True when a graph of this size is within both dot limits.
    static bool withinDotLimits(size_t vertexCount, size_t edgeCount)
    {
        return vertexCount <= DotVertexLimit && edgeCount <= DotEdgeLimit;
    }
    /// The engine for a graph that is laid out without a chosen engine: "dot" within the dot
    /// limits, "sfdp" above them.
    static std::string defaultLayoutEngine(size_t vertexCount, size_t edgeCount)
    {
        return withinDotLimits(vertexCount, edgeCount) ? "dot" : "sfdp";
    }

    /// The lock held around every call into graphviz in the process (recursive, so that a holder
    /// may go on to use bridges); code of its own that calls graphviz must hold it too.
    static std::recursive_mutex& graphvizMutex();

    /// An empty directed graphviz graph named `name` with the default attributes, mirroring
    /// `graph`; `nodeWidth` (pixels) becomes the node attribute "width" in inches.
    /// \throws std::invalid_argument when `graph` is null
    GVGraph(const BaseGraph::Ptr& graph, const std::string& name, double nodeWidth);
    /// Frees a layout still applied and closes the graphviz graph.
    ~GVGraph();
    GVGraph(const GVGraph&) = delete;
    GVGraph& operator=(const GVGraph&) = delete;

    /// Creates the vertex's graphviz node (a node it already has is removed first, with its
    /// graphviz edges); the first node added becomes the root. Returns the vertex's id.
    /// \throws std::invalid_argument when the vertex is not part of the mirrored graph
    unsigned int addNode(const Vertex::Ptr& vertex);
    /// `addNode` for each vertex, in order.
    /// \throws as `addNode`
    void addNodes(const std::vector<Vertex::Ptr>& vertices);
    /// Creates the edge's graphviz edge from its source's node to its target's node, labelled
    /// with its unique name. Returns the edge's id.
    /// \throws std::runtime_error when an end vertex has no node or is not part of the mirrored
    ///         graph; std::invalid_argument when the edge is not part of it (nothing changes then)
    unsigned int addEdge(const Edge::Ptr& edge);
    /// `addEdge` for each edge, in order.
    /// \throws as `addEdge`
    void addEdges(const std::vector<Edge::Ptr>& edges);

    /// Removes the node of the vertex with that id with all its graphviz edges; no node, no effect.
    void removeNode(unsigned int id);
    /// \throws std::runtime_error when the vertex is not part of the mirrored graph
    void removeNode(const Vertex::Ptr& vertex);
    /// Removes the graphviz edge of the edge with that id.
    /// \throws std::invalid_argument when there is none
    void removeEdge(unsigned int id);
    /// \throws std::runtime_error when the edge is not part of the mirrored graph;
    ///         std::invalid_argument when it has no graphviz edge
    void removeEdge(const Edge::Ptr& edge);
    /// Removes every graphviz edge, smallest id first.
    void clearEdges();
    /// Removes every graphviz node, smallest id first.
    void clearNodes();
    /// Frees the layout (the graph counts as not laid out afterwards), then removes all edges and
    /// all nodes.
    void clear();

    /// Adds every vertex and every edge of the mirrored graph; its first vertex becomes the root.
    /// \throws as `addNode` and `addEdge`
    void initializeFromBaseGraph();
    /// Sets the graph attribute "root" to the vertex's unique name when it has a node.
    /// \throws std::runtime_error when the vertex is not part of the mirrored graph
    void setRootNode(const Vertex::Ptr& vertex);

    /// Sets a graph attribute (declared with this value as its default when new).
    void setGraphAttribute(const std::string& name, const std::string& value);
    /// Declares a node attribute with this default, or changes its default.
    void setNodeAttribute(const std::string& name, const std::string& value);
    /// Declares an edge attribute with this default, or changes its default.
    void setEdgeAttribute(const std::string& name, const std::string& value);
    /// The graph attribute's value; `defaultValue` when it is undeclared or empty.
    std::string getGraphAttribute(const std::string& name, const std::string& defaultValue) const;
    /// Sets an attribute of the vertex's graphviz node only (an attribute new to the graph is
    /// declared with an empty default); true when graphviz reports a failure.
    /// \throws std::runtime_error when the vertex is not part of the mirrored graph;
    ///         std::invalid_argument when it has no graphviz node
    bool setAttribute(const Vertex::Ptr& vertex, const std::string& name, const std::string& value);
    /// Sets an attribute of the edge's graphviz edge only, alike; true when graphviz reports a
    /// failure.
    /// \throws std::runtime_error when the edge is not part of the mirrored graph;
    ///         std::invalid_argument when it has no graphviz edge
    bool setAttribute(const Edge::Ptr& edge, const std::string& name, const std::string& value);
    /// Sets "fontname" and "fontsize" for the graph, its nodes and its edges.
    void setFont(const std::string& fontName, unsigned short fontSize);

    /// The vertex's text form, " (v:", its id, ")", then one line per registered attribute of its
    /// class: the member name, a blank and the printed value (its text form when printing fails).
    /// \throws std::runtime_error when the vertex is not part of the mirrored graph; what the
    ///         registry's callback look-up throws
    std::string getUniqueName(const Vertex::Ptr& vertex) const;
    /// The edge's text form, " (e:", its id, ")".
    /// \throws std::runtime_error when the edge is not part of the mirrored graph
    std::string getUniqueName(const Edge::Ptr& edge) const;
    /// The id under which a graphviz node is mapped (linear scan by name).
    /// \throws std::invalid_argument when none maps it
    unsigned int getId(Agnode_s* node) const;
    /// The id under which a graphviz edge is mapped (linear scan by name).
    /// \throws std::invalid_argument when none maps it
    unsigned int getId(Agedge_s* edge) const;

    /// Lays the graph out with the named graphviz engine (nothing happens without nodes); a
    /// previous layout is freed first.
    /// \throws std::runtime_error naming the engine when graphviz cannot lay out with it; the
    ///         graph is not laid out then
    void applyLayout(const std::string& engine);
    /// Lays out with `layout` when `forceLayout` is set or the graph is not laid out, then renders
    /// it in the graphviz output format `format` into memory and replaces the file with it in one
    /// step (through a temporary file beside it; a link is followed), so that a failure leaves the
    /// old file as it was.
    /// \throws std::runtime_error when the layout fails, when graphviz cannot render in that
    ///         format, or when the file cannot be written (a full disk, an existing target that is
    ///         not a regular file, a missing directory)
    void renderToFile(const std::string& filename, const std::string& layout, const std::string& format,
                      bool forceLayout);

    /// The nodes, ascending vertex id, with their laid-out position and size (all 0 while the
    /// graph is not laid out).
    std::vector<GVNode> nodes() const;
    /// The mirrored edges, ascending edge id.
    std::vector<GVEdge> edges() const;
    /// The layout's bounding box in pixels; all 0 without a layout.
    GVBox boundingRect() const;

    /// The number of graphviz nodes and edges.
    size_t nodeCount() const { return mNodes.size(); }
    size_t edgeCount() const { return mEdges.size(); }

    double getDpi() const { return mDpi; }
    /// Pixels per graphviz point: dpi / `DotDefaultDPI`.
    double getScale() const { return mScale; }
    bool isLaidOut() const { return mLaidOut; }

    /// A node position from graphviz points (y upwards) to pixels (y downwards from the bounding
    /// box's upper y `top`): the distance to the top is taken first, then each coordinate is
    /// scaled by dpi / `DotDefaultDPI` and truncated toward zero.
    static std::pair<int, int> toPixelPosition(double x, double y, double top, double dpi);

private:
    unsigned int idOf(const GraphElement& element) const;
    /// `idOf`, failing with std::invalid_argument "tessal::io::GVGraph::<what> '<element>' is not
    /// part of the underlying graph".
    unsigned int idOfElementToAdd(const GraphElement& element, const std::string& what) const;
    /// Frees the applied layout, if any. graphviz's layout data refer to the nodes and edges that
    /// were laid out, so it goes before any node or edge is added or removed.
    void freeLayout();

    GVC_s* mpContext;
    Agraph_s* mpGraph;
    BaseGraph::Ptr mpBaseGraph;
    std::map<unsigned int, Agnode_s*> mNodes;
    std::map<unsigned int, Agedge_s*> mEdges;
    double mDpi;
    double mScale;
    bool mLaidOut;
};

} // namespace io
} // namespace tessal

#endif
