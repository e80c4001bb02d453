// A hyper-edge from a first list of vertices to a second one.
#ifndef TESSAL_DIRECTED_HYPER_EDGE_HPP
#define TESSAL_DIRECTED_HYPER_EDGE_HPP

#include <tessal/HyperEdge.hpp>

namespace tessal {

/// A hyper-edge that keeps its first and its second vertex list apart; the inherited vertex list
/// starts as their union, the second list's vertices followed by the first list's.
/// `getVertices` and `setVertices` work on the inherited list only.
class DirectedHyperEdge : public HyperEdge
{
public:
    typedef std::shared_ptr<DirectedHyperEdge> Ptr;

    /// A directed hyper-edge with all three lists empty.
    explicit DirectedHyperEdge(const std::string& label);
    /// Copies of `first` and `second`; the vertex list is `second` followed by `first`.
    DirectedHyperEdge(const std::vector<Vertex::Ptr>& first, const std::vector<Vertex::Ptr>& second,
                      const std::string& label);
    ~DirectedHyperEdge() override;

    /// "tessal::DirectedHyperEdge".
    std::string getClassName() const override { return "tessal::DirectedHyperEdge"; }
    /// A new, unowned copy with label, UUID, graph ids and copies of all three lists.
    DirectedHyperEdge* getClone() const override { return new DirectedHyperEdge(*this); }

    /// The first list given to the constructor.
    const std::vector<Vertex::Ptr>& getFirstVertices() const { return mFirstVertices; }
    /// The second list given to the constructor.
    const std::vector<Vertex::Ptr>& getSecondVertices() const { return mSecondVertices; }

protected:
    DirectedHyperEdge(const DirectedHyperEdge& other) = default;

private:
    std::vector<Vertex::Ptr> mFirstVertices;
    std::vector<Vertex::Ptr> mSecondVertices;
};

} // namespace tessal

#endif
