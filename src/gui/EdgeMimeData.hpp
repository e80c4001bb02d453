// The payload of the drag that connects two vertices: the vertex the drag started from and the
// one it is dropped on.
#ifndef TESSAL_GUI_EDGE_MIME_DATA_HPP
#define TESSAL_GUI_EDGE_MIME_DATA_HPP

#include <tessal/Vertex.hpp>

#include <QMimeData>

namespace tessal {
namespace gui {

/// Refers to two `Vertex::Ptr` variables of the code that runs the drag, which must outlive the
/// drag: the source, and the target that the vertex item accepting the drop writes. It carries no
/// MIME format, so nothing outside the application reads it.
class EdgeMimeData : public QMimeData
{
    Q_OBJECT

public:
    EdgeMimeData(Vertex::Ptr& sourceVertex, Vertex::Ptr& targetVertex);

    /// True when the source variable holds the same vertex object as `vertex`.
    bool sourceVertexIsSameAs(const Vertex::Ptr& vertex) const { return mpSourceVertex.get() == vertex.get(); }

    const Vertex::Ptr& getSourceVertex() const { return mpSourceVertex; }
    const Vertex::Ptr& getTargetVertex() const { return mpTargetVertex; }
    /// Writes the target variable (the vertex the drop landed on). The variable belongs to the
    /// drag's code, not to this object, so a drop target that sees the data as const writes it.
    void setTargetVertex(const Vertex::Ptr& vertex) const { mpTargetVertex = vertex; }

private:
    Vertex::Ptr& mpSourceVertex;
    Vertex::Ptr& mpTargetVertex;
};

} // namespace gui
} // namespace tessal

#endif
