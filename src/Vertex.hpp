// The plain vertex class; weighted, multi-commodity and hyper-edge vertices derive from it.
#ifndef TESSAL_VERTEX_HPP
#define TESSAL_VERTEX_HPP

#include <tessal/GraphElement.hpp>

namespace tessal {

class BaseGraph;
class VertexTypeManager;

class Vertex : public GraphElement
{
public:
    typedef std::shared_ptr<Vertex> Ptr;
    typedef std::vector<Ptr> PtrList;

    explicit Vertex(const std::string& label = "") : GraphElement(label) {}
    ~Vertex() override = default;

    std::string getClassName() const override { return "tessal::Vertex"; }
    /// `indent` blanks followed by the label, or by `getClassName()` when the label is empty.
    std::string toString(unsigned int indent) const override;
    std::string toString() const override { return toString(0); }

    /// Registers the attributes of this class with the vertex type registry; the plain vertex has
    /// none.
    virtual void registerAttributes(VertexTypeManager* manager) const;
    /// A new, unowned copy of the same class with label, UUID and graph ids.
    virtual Vertex* getClone() const { return new Vertex(*this); }

    /// The shared pointer that owns this vertex.
    /// \throws std::bad_weak_ptr when no shared pointer owns it
    Ptr getPtr();
    Ptr getPtr() const;
    /// `getPtr()`; the graph is not consulted.
    Ptr getSharedPointerFromGraph(const std::shared_ptr<BaseGraph>& graph) const;

    /// A copy of the same class, label and UUID that belongs to no graph.
    Ptr clone() const;

protected:
    Vertex(const Vertex& other) = default;
};

} // namespace tessal

#endif
