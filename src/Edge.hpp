// The plain edge class: a directed connection from a source to a target vertex.
#ifndef TESSAL_EDGE_HPP
#define TESSAL_EDGE_HPP

#include <tessal/Vertex.hpp>

namespace tessal {

class EdgeTypeManager;

class Edge : public GraphElement
{
public:
    typedef std::shared_ptr<Edge> Ptr;
    typedef std::vector<Ptr> PtrList;

    /// An edge without source and target.
    explicit Edge(const std::string& label = "") : GraphElement(label) {}
    /// An edge from `source` to `target`; either may be null until the edge is added to a graph.
    Edge(const Vertex::Ptr& source, const Vertex::Ptr& target, const std::string& label = "")
        : GraphElement(label), mpSourceVertex(source), mpTargetVertex(target)
    {}
    ~Edge() override;

    std::string getClassName() const override { return "tessal::Edge"; }
    /// `indent` blanks followed by the label, or by `getClassName()` when the label is empty; the
    /// end vertices do not appear.
    std::string toString(unsigned int indent) const override;
    std::string toString() const override { return toString(0); }

    /// Registers the attributes of this class with the edge type registry; the plain edge has none.
    virtual void registerAttributes(EdgeTypeManager* manager) const;
    /// A new, unowned copy of the same class with label, UUID, graph ids, source and target.
    virtual Edge* getClone() const { return new Edge(*this); }

    const Vertex::Ptr& getSourceVertex() const { return mpSourceVertex; }
    const Vertex::Ptr& getTargetVertex() const { return mpTargetVertex; }
    void setSourceVertex(const Vertex::Ptr& source) { mpSourceVertex = source; }
    void setTargetVertex(const Vertex::Ptr& target) { mpTargetVertex = target; }

    /// \throws std::bad_weak_ptr when no shared pointer owns this edge
    Ptr getPtr();
    Ptr getPtr() const;
    Ptr getSharedPointerFromGraph(const std::shared_ptr<BaseGraph>& graph) const;

    /// A copy of the same class, label, UUID and end vertices that belongs to no graph.
    Ptr clone() const;

    /// The end vertices of `e0` that `e1` does not touch, then the source and the target of `e1`
    /// (compared by object identity; loops contribute their vertex twice).
    static Vertex::PtrList getInvolvedVertices(const Edge::Ptr& e0, const Edge::Ptr& e1);
    /// True when the two edges share at least one end vertex.
    static bool areMeeting(const Edge::Ptr& e0, const Edge::Ptr& e1);

protected:
    Edge(const Edge& other) = default;

private:
    Vertex::Ptr mpSourceVertex;
    Vertex::Ptr mpTargetVertex;
};

} // namespace tessal

#endif
