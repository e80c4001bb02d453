// The enabled state, filtered iteration and filter application of sub-graph views.
#include <tessal/SubGraph.hpp>

#include <tessal/filters/DenyAll.hpp>
#include <tessal/filters/PermitAll.hpp>

#include <stdexcept>

namespace tessal {

SubGraph::SubGraph(const BaseGraph::Ptr& graph)
    : mpBaseGraph(graph)
{
    if(!mpBaseGraph)
        throw std::invalid_argument("tessal::SubGraph: the base graph is null");
}

SubGraph::~SubGraph() = default;

std::shared_ptr<const SubGraph> SubGraph::keepAlive() const
{
    // The lock yields null when no shared pointer owns the view, for example a view on the stack.
    // The fallback has a deleter that does nothing, so the iterator must not outlive such a view.
    std::shared_ptr<const SubGraph> self = weak_from_this().lock();
    if(!self)
        self = std::shared_ptr<const SubGraph>(this, [](const SubGraph*) {});
    return self;
}

template <typename ElementPtr>
uint32_t SubGraph::baseId(const ElementPtr& element) const
{
    // Ids are those of the base graph, so enabling, disabling and querying an element it does not
    // hold fails here instead of recording a stray id.
    return mpBaseGraph->idOf(element);
}

VertexIterator::Ptr SubGraph::getVertexIterator() const
{
    VertexIterator::Ptr it = mpBaseGraph->getVertexIterator();
    // The predicate owns `self`, which keeps the view and its disabled ids alive while the
    // iterator exists. It goes through disabled() to the virtual enabled(), so a derived view's
    // own state store is respected.
    it->setSkipFunction([self = keepAlive()](const Vertex::Ptr& vertex) { return self->disabled(vertex); });
    return it;
}

EdgeIterator::Ptr SubGraph::getEdgeIterator() const
{
    EdgeIterator::Ptr it = mpBaseGraph->getEdgeIterator();
    it->setSkipFunction([self = keepAlive()](const Edge::Ptr& edge) { return self->disabled(edge); });
    return it;
}

EdgeIterator::Ptr SubGraph::getEdgeIterator(const Vertex::Ptr& vertex) const
{
    // enabled() throws its own error for a vertex the base graph does not hold, before this check
    // can report a disabled one.
    if(!enabled(vertex))
        throw std::invalid_argument("tessal::SubGraph::getEdgeIterator: cannot get iterator for a disabled vertex, "
                                    "use BaseGraph instance instead");
    EdgeIterator::Ptr it = mpBaseGraph->getEdgeIterator(vertex);
    it->setSkipFunction([self = keepAlive()](const Edge::Ptr& edge) { return self->disabled(edge); });
    return it;
}

void SubGraph::enable(const Vertex::Ptr& vertex)
{
    // Only disabled ids are stored, so enabling means erasing; enabling an already enabled vertex
    // changes nothing.
    mDisabledVertices.erase(baseId(vertex));
}

void SubGraph::disable(const Vertex::Ptr& vertex)
{
    mDisabledVertices.insert(baseId(vertex));
}

void SubGraph::enable(const Edge::Ptr& edge)
{
    mDisabledEdges.erase(baseId(edge));
}

void SubGraph::disable(const Edge::Ptr& edge)
{
    mDisabledEdges.insert(baseId(edge));
}

bool SubGraph::enabled(const Vertex::Ptr& vertex) const
{
    return !mDisabledVertices.contains(baseId(vertex));
}

bool SubGraph::enabled(const Edge::Ptr& edge) const
{
    return !mDisabledEdges.contains(baseId(edge));
}

BaseGraph::Ptr SubGraph::toBaseGraph() const
{
    BaseGraph::Ptr graph = mpBaseGraph->newInstance();
    // Vertices go in before edges, so isolated enabled vertices are kept as well. Both loops walk
    // the unfiltered base iterators and ask enabled() for each element.
    VertexIterator::Ptr vertexIt = mpBaseGraph->getVertexIterator();
    while(vertexIt->next())
        if(enabled(vertexIt->current()))
            graph->addVertex(vertexIt->current());
    EdgeIterator::Ptr edgeIt = mpBaseGraph->getEdgeIterator();
    while(edgeIt->next())
        if(enabled(edgeIt->current()))
            graph->addEdge(edgeIt->current());
    return graph;
}

void SubGraph::applyFilters(const Filter<Vertex::Ptr>::Ptr& vertexFilter, const Filter<Edge::Ptr>::Ptr& edgeFilter)
{
    if(edgeFilter)
    {
        // Null when the filter is not an edge-context filter; each edge then ends up enabled
        // whatever matches() returns.
        const auto* context = dynamic_cast<const filters::EdgeContextFilter*>(edgeFilter.get());
        EdgeIterator::Ptr it = mpBaseGraph->getEdgeIterator();
        while(it->next())
        {
            const Edge::Ptr& edge = it->current();
            // Starting from enabled clears the result of an earlier filter, since the code below
            // can only disable.
            enable(edge);
            // matches() stands first, so it is called for every edge even without a context.
            if(edgeFilter->matches(edge, filters::OR) && context)
            {
                // Both context verdicts are asked, whatever the first one says.
                const bool target = context->matchesTarget(edge);
                const bool source = context->matchesSource(edge);
                // One verdict is not enough: an edge whose target matches but whose source does
                // not stays enabled.
                if(target && source)
                    disable(edge);
            }
        }
    }
    if(vertexFilter)
    {
        VertexIterator::Ptr it = mpBaseGraph->getVertexIterator();
        while(it->next())
        {
            const Vertex::Ptr& vertex = it->current();
            // A match means filtered out. Unlike edges, a vertex needs no second verdict, and its
            // edges keep their state.
            if(vertexFilter->matches(vertex, filters::OR))
                disable(vertex);
            else
                enable(vertex);
        }
    }
}

void SubGraph::enableAllVertices()
{
    // The null edge filter skips the edge pass, so edge states survive.
    applyFilters(std::make_shared<filters::PermitAll<Vertex::Ptr>>(), nullptr);
}

void SubGraph::enableAllEdges()
{
    applyFilters(nullptr, std::make_shared<filters::PermitAll<Edge::Ptr>>());
}

void SubGraph::disableAllVertices()
{
    // Works through the vertices the base graph holds at this moment; ones added later are not
    // covered by the call.
    applyFilters(std::make_shared<filters::DenyAll<Vertex::Ptr>>(), nullptr);
}

void SubGraph::disableAllEdges()
{
    // Takes the edge pass of applyFilters(), so the filter must also qualify as an edge-context
    // filter for an edge to be disabled.
    applyFilters(nullptr, std::make_shared<filters::DenyAll<Edge::Ptr>>());
}

} // namespace tessal
