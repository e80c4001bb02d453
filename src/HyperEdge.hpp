// A hyper-edge: a vertex that carries the list of the vertices it connects.
#ifndef TESSAL_HYPER_EDGE_HPP
#define TESSAL_HYPER_EDGE_HPP

#include <tessal/Vertex.hpp>

namespace tessal {

/// Connects any number of vertices; as a vertex itself it is added, iterated and observed like
/// any other vertex. The vertex list keeps its vertices alive, may name a vertex more than once,
/// and is not touched by graphs: adding the hyper-edge does not add its vertices, and removing one
/// of them from a graph leaves the list as it is. Not registered with the vertex type registry.
class HyperEdge : public Vertex
{
public:
    typedef std::shared_ptr<HyperEdge> Ptr;

    /// A hyper-edge with an empty vertex list.
    explicit HyperEdge(const std::string& label);
    /// A hyper-edge with a copy of `vertices` as its vertex list.
    HyperEdge(const std::vector<Vertex::Ptr>& vertices, const std::string& label);
    ~HyperEdge() override;

    /// "tessal::HyperEdge".
    std::string getClassName() const override { return "tessal::HyperEdge"; }
    /// A new, unowned copy with label, UUID, graph ids and a copy of the vertex list (the vertices
    /// themselves are shared).
    HyperEdge* getClone() const override { return new HyperEdge(*this); }

    /// The vertex list.
    virtual const std::vector<Vertex::Ptr>& getVertices() const { return mVertices; }
    /// Replaces the vertex list with a copy of `vertices`.
    virtual void setVertices(const std::vector<Vertex::Ptr>& vertices) { mVertices = vertices; }

    /// True when a vertex object stands in the vertex lists of both (compared by identity).
    static bool areMeeting(const HyperEdge::Ptr& a, const HyperEdge::Ptr& b);
    /// The vertices of both vertex lists, each object once, ordered by the address of the object.
    static Vertex::PtrList getInvolvedVertices(const HyperEdge::Ptr& a, const HyperEdge::Ptr& b);

protected:
    HyperEdge(const HyperEdge& other) = default;

private:
    std::vector<Vertex::Ptr> mVertices;
};

} // namespace tessal

#endif
