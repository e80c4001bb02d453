// The add and remove road, observers, queries and whole-graph copies of the abstract graph.
#include <tessal/BaseGraph.hpp>

#include <tessal/Log.hpp>
#include <tessal/SubGraph.hpp>
#include <tessal/boost_graph/DirectedGraph.hpp>
#include <tessal/lemon/DirectedGraph.hpp>
#include <tessal/snap/DirectedGraph.hpp>

#include <map>
#include <stdexcept>
#include <vector>

namespace tessal {

// Starts at 0, so the first graph constructed gets id 0. It is atomic because graphs may be
// constructed on separate threads, and two graphs with the same id would read each other's entries
// in the elements they share.
std::atomic<uint32_t> BaseGraph::msId{0};

namespace {

/// Refuses a null element or graph pointer for `operation`.
template <typename Pointer>
void requireSet(const Pointer& pointer, const char* operation, const char* what)
{
    // Works for any pointer type that can be tested, so vertices, edges and graphs share one
    // wording: a null `v` in `getEdges` gives "tessal::BaseGraph::getEdges: the vertex is null".
    if(!pointer)
        throw std::invalid_argument(std::string("tessal::BaseGraph::") + operation + ": the " + what + " is null");
}

/// The error for an element that records an id of the graph under which the graph stores another
/// object (a copy made by `getClone` carries the ids of its source).
std::invalid_argument storedOther(const char* operation, const char* what, const GraphElement& element)
{
    // Returned and not thrown here, so that the `throw` stands at the call and the end of the
    // control flow is visible there.
    return std::invalid_argument(std::string("tessal::BaseGraph::") + operation + ": the " + what + " '" +
                                 element.toString() +
                                 "' carries an id of this graph under which another object is stored (a copy of "
                                 "one of its elements?)");
}

} // namespace

const std::map<BaseGraph::ImplementationType, std::string>& BaseGraph::implementationTypeTexts()
{
    // The initialisation of a function-local static runs once even when several threads make the
    // first call together. Only the pointer is static, so no destructor of the map runs at exit.
    static const auto* const texts = new std::map<ImplementationType, std::string>{
        {BOOST_DIRECTED_GRAPH, "boost_graph::DirectedGraph"},
        {LEMON_DIRECTED_GRAPH, "lemon::DirectedGraph"},
        {SNAP_DIRECTED_GRAPH, "snap::DirectedGraph"},
    };
    return *texts;
}

// `fetch_add` returns the value before the increment, so concurrent constructions each get a
// different id. Relaxed order is enough because no other data is published through the counter.
BaseGraph::BaseGraph(ImplementationType type, bool directed)
    : mId(msId.fetch_add(1, std::memory_order_relaxed))
    , mImplementationType(type)
    , mDirected(directed)
{}

BaseGraph::~BaseGraph() = default;

BaseGraph::Ptr BaseGraph::getInstance(ImplementationType type)
{
    // Any int can arrive here, so `default` leads to the throw below. A new backend needs a case
    // here as well as an entry in `implementationTypeTexts`.
    switch(type)
    {
    case BOOST_DIRECTED_GRAPH:
        return std::make_shared<boost_graph::DirectedGraph>();
    case LEMON_DIRECTED_GRAPH:
        return std::make_shared<lemon::DirectedGraph>();
    case SNAP_DIRECTED_GRAPH:
        return std::make_shared<snap::DirectedGraph>();
    default:
        break;
    }
    throw std::invalid_argument("BaseGraph::getInstance: requested instanciation of unknown"
                                "                    implementation type: " +
                                std::to_string(static_cast<int>(type)));
}

std::shared_ptr<SubGraph> BaseGraph::getSubGraph(const Ptr& graph)
{
    requireSet(graph, "getSubGraph", "graph");
    // The graph is handed to its own method because the method sees only a const `this`, not the
    // shared pointer.
    return graph->createSubGraph(graph);
}

std::shared_ptr<SubGraph> BaseGraph::applyFilters(const Ptr& graph, const Filter<Vertex::Ptr>::Ptr& vertexFilter,
                                                  const Filter<Edge::Ptr>::Ptr& edgeFilter)
{
    TESSAL_LOG(Debug, "Applying filters");
    std::shared_ptr<SubGraph> view = getSubGraph(graph);
    TESSAL_LOG(Debug, "Got subgraph");
    view->applyFilters(vertexFilter, edgeFilter);
    TESSAL_LOG(Debug, "return subgraph");
    return view;
}

std::string BaseGraph::getImplementationTypeName() const
{
    // `at` throws `std::out_of_range` for a type without a text, so the map has to cover each type
    // that a backend passes to the constructor.
    return implementationTypeTexts().at(mImplementationType);
}

// --- base versions of the backend operations --------------------------------------------------

VertexIterator::Ptr BaseGraph::getVertexIterator() const
{
    // The base versions throw instead of being pure virtual: a backend that leaves an operation
    // out still compiles, and the gap shows up only when the operation is called.
    throw std::runtime_error("tessal::BaseGraph::getVertexIterator has not been implemented");
}

BaseGraph::Ptr BaseGraph::copy() const
{
    throw std::runtime_error("BaseGraph::copy: not implemented");
}

BaseGraph::Ptr BaseGraph::newInstance() const
{
    throw std::runtime_error("BaseGraph::newInstance: not implemented");
}

Vertex::Ptr BaseGraph::getVertex(unsigned int) const
{
    throw std::runtime_error("tessal::BaseGraph::getVertex has not been implemented");
}

Edge::Ptr BaseGraph::getEdge(unsigned int) const
{
    throw std::runtime_error("BaseGraph::getEdge: not implemented");
}

EdgeIterator::Ptr BaseGraph::getEdgeIterator() const
{
    throw std::runtime_error("tessal::BaseGraph::getEdgeIterator has not been implemented");
}

EdgeIterator::Ptr BaseGraph::getEdgeIterator(const Vertex::Ptr&) const
{
    throw std::runtime_error("BaseGraph::getEdgeIterator: not implemented");
}

EdgeIterator::Ptr BaseGraph::getOutEdgeIterator(const Vertex::Ptr& vertex) const
{
    // Goes through the virtual overload, so a backend that overrides only
    // `getEdgeIterator(vertex)` gets an answer here and in `getInEdgeIterator` too, though one
    // without regard to direction.
    return getEdgeIterator(vertex);
}

EdgeIterator::Ptr BaseGraph::getInEdgeIterator(const Vertex::Ptr& vertex) const
{
    return getEdgeIterator(vertex);
}

unsigned int BaseGraph::addVertexInternal(const Vertex::Ptr&)
{
    throw std::runtime_error("BaseGraph::addVertexInternal: not implemented");
}

void BaseGraph::removeVertexInternal(const Vertex::Ptr&)
{
    throw std::runtime_error("BaseGraph::removeVertexInternal: not implemented");
}

unsigned int BaseGraph::addEdgeInternal(const Edge::Ptr&, unsigned int, unsigned int)
{
    throw std::runtime_error("BaseGraph::addEdgeInternal: not implemented");
}

void BaseGraph::removeEdgeInternal(const Edge::Ptr&)
{
    throw std::runtime_error("BaseGraph::removeEdgeInternal: not implemented");
}

std::shared_ptr<SubGraph> BaseGraph::createSubGraph(const Ptr&) const
{
    throw std::runtime_error("BaseGraph::createSubGraph: not implemented");
}

size_t BaseGraph::collectOutEdges(const Vertex::Ptr* const*, size_t, std::vector<const Edge::Ptr*>*) const
{
    return 0;
}

bool BaseGraph::isStoredUnder(const Vertex& vertex, unsigned int id) const
{
    try
    {
        // Compares addresses, not contents. If a copy carries id 3 from its source, `getVertex(3)`
        // yields the source object, the addresses differ and the answer is false.
        return getVertex(id).get() == &vertex;
    }
    catch(const std::exception&)
    {
        // A look-up that throws, for instance because nothing is stored under the id, means "not
        // stored". Callers can therefore ask about an outdated id without handling exceptions.
        return false;
    }
}

bool BaseGraph::isStoredUnder(const Edge& edge, unsigned int id) const
{
    try
    {
        return getEdge(id).get() == &edge;
    }
    catch(const std::exception&)
    {
        return false;
    }
}

std::shared_ptr<SubGraph> Algorithms::identifyConnectedComponents(const std::shared_ptr<BaseGraph>&) const
{
    throw std::runtime_error("tessal::Algorithms::identifyConnectedComponents has not been implemented");
}

bool Algorithms::isConnected() const
{
    throw std::runtime_error("tessal::Algorithms::isConnected has not been implemented");
}

// --- the add and remove road ------------------------------------------------------------------

unsigned int BaseGraph::addVertex(const Vertex::Ptr& vertex)
{
    requireSet(vertex, "addVertex", "vertex");
    // The test is on the pointer, not on the number: id 0 is a valid id and must count as an
    // entry.
    if(const uint32_t* id = vertex->findId(mId))
    {
        if(isStoredUnder(*vertex, *id))
            throw std::runtime_error("BaseGraph: vertex already exists in this graph");
        // The exception type matters to `addEdge`: it passes over a `std::runtime_error` from
        // `addVertex`, while this `std::invalid_argument` is a `std::logic_error` and gets through
        // to the caller.
        throw storedOther("addVertex", "vertex", *vertex);
    }
    // Counted before the backend is called, so iterators notice a change even if the backend
    // throws half-way. Null marks it as an addition, which no running iterator may pass over.
    noteChange(nullptr);
    unsigned int id = addVertexInternal(vertex);
    // The vertex is already stored when the observers hear of it. An exception from one of them
    // leaves the vertex in the graph; only `storeEdge` undoes its addition.
    notifyAll(vertex, ELEMENT_ADDED);
    return id;
}

unsigned int BaseGraph::addEdge(const Edge::Ptr& edge)
{
    requireSet(edge, "addEdge", "edge");
    if(const uint32_t* id = edge->findId(mId))
    {
        if(isStoredUnder(*edge, *id))
            throw std::runtime_error("BaseGraph: edge '" + edge->toString() + "' already exists in this graph");
        throw storedOther("addEdge", "edge", *edge);
    }

    // References are enough for the checks, since no observer runs before the first `addVertex`
    // call below.
    const Vertex::Ptr& source = edge->getSourceVertex();
    const Vertex::Ptr& target = edge->getTargetVertex();
    if(!source)
        throw std::runtime_error("BaseGraph: cannot add edge '" + edge->toString() +
                                 "' since it has no source vertex specified");
    if(!target)
        throw std::runtime_error("BaseGraph: cannot add edge '" + edge->toString() +
                                 "' since it has no target vertex specified");

    // Both end vertices are looked at before anything changes: one that stands for another object
    // of this graph would connect the edge to that object.
    const uint32_t* sourceEntry = source->findId(mId);
    const uint32_t* targetEntry = target->findId(mId);
    // Each end vertex is in one of three states: no entry (it is added below), an entry under
    // which this object is stored (its id is used as it is), or an entry under which another
    // object is stored (the edge is refused).
    const bool sourceHeld = sourceEntry && isStoredUnder(*source, *sourceEntry);
    const bool targetHeld = targetEntry && isStoredUnder(*target, *targetEntry);
    if(sourceEntry && !sourceHeld)
        throw storedOther("addEdge", "source vertex", *source);
    if(targetEntry && !targetHeld)
        throw storedOther("addEdge", "target vertex", *target);
    // The usual case: both ids are known, so nothing needs adding and the ids need no second
    // look-up.
    if(sourceHeld && targetHeld)
        return storeEdge(edge, *sourceEntry, *targetEntry);

    // The end vertices are held here: an observer told of one may change the edge's.
    const Vertex::Ptr newSource = source;
    const Vertex::Ptr newTarget = target;
    // A vertex that cannot be added shows up as the failing id look-up below; an observer's
    // std::runtime_error while a new end vertex is announced is passed over the same way.
    if(!sourceHeld)
    {
        try
        {
            addVertex(newSource);
        }
        catch(const std::runtime_error&)
        {}
    }
    // For a loop on a new vertex the step above has added it already, but `targetHeld` dates from
    // before and is still false. The comparison prevents a second attempt.
    if(!targetHeld && newTarget != newSource)
    {
        try
        {
            addVertex(newTarget);
        }
        catch(const std::runtime_error&)
        {}
    }
    unsigned int targetVertexId = 0;
    unsigned int sourceVertexId = 0;
    try
    {
        // Looks the ids up afresh instead of trusting the adds: this is where a passed-over
        // failure becomes visible, as `idOf` throws unless the graph holds the vertex. The target
        // goes first, so when both are missing the error concerns the target.
        targetVertexId = idOf(newTarget);
        sourceVertexId = idOf(newSource);
    }
    catch(...)
    {
        edge->disassociate(mId);
        throw;
    }
    return storeEdge(edge, sourceVertexId, targetVertexId);
}

unsigned int BaseGraph::storeEdge(const Edge::Ptr& edge, unsigned int sourceVertexId, unsigned int targetVertexId)
{
    try
    {
        // The announcement belongs to the same `try` as the storing, so an observer's exception
        // undoes the edge just as a backend failure does.
        noteChange(nullptr);
        unsigned int id = addEdgeInternal(edge, sourceVertexId, targetVertexId);
        notifyAll(edge, ELEMENT_ADDED);
        return id;
    }
    catch(...)
    {
        // An edge that the backend stored (and so associated) must not stay behind without an
        // entry: it would be iterated but not `contains`ed. Take it out again while the entry
        // still finds it, then erase the entry.
        if(edge->hasId(mId))
        {
            // A failure while taking the edge out is swallowed, so that the final `throw;` passes
            // on the first exception, the one that explains why the edge was not added.
            try
            {
                // The roll-back is a change of its own: a stored edge that is taken out again
                // raises the count twice, and the edge becomes the last removed element. No
                // ELEMENT_REMOVED is sent for it.
                noteChange(edge.get());
                removeEdgeInternal(edge);
            }
            catch(...)
            {}
        }
        edge->disassociate(mId);
        throw;
    }
}

void BaseGraph::removeVertex(const Vertex::Ptr& vertex)
{
    requireSet(vertex, "removeVertex", "vertex");
    // `contains` would refuse null as well, but its message would name `contains`; the check
    // before it makes the error name this operation.
    if(!contains(vertex))
        throw std::runtime_error("BaseGraph: vertex cannot be removed, since it does not exist in this graph");
    // The caller's pointer may live in an element that goes with the vertex (the source pointer
    // of one of its edges): hold the vertex until the removal is announced.
    const Vertex::Ptr removed = vertex; // NOLINT(performance-unnecessary-copy-initialization): the copy is the hold
    removeHeld(removed);
}

void BaseGraph::removeEdge(const Edge::Ptr& edge)
{
    requireSet(edge, "removeEdge", "edge");
    if(!contains(edge))
        throw std::runtime_error("BaseGraph: edge cannot be removed, since it does not exist in this graph");
    const Edge::Ptr removed = edge; // NOLINT(performance-unnecessary-copy-initialization): held likewise
    removeHeld(removed);
}

// The order matters. The change is noted first, with the address that lets an iterator standing on
// this vertex go on. The backend then works while the vertex still has its entry. Only after that
// is the entry erased, so that observers who ask `contains` are told false. The caller must hold a
// pointer of its own, because the graph's may be gone after the second step.
void BaseGraph::removeHeld(const Vertex::Ptr& vertex)
{
    noteChange(vertex.get());
    removeVertexInternal(vertex);
    vertex->disassociate(mId);
    notifyAll(vertex, ELEMENT_REMOVED);
}

// Same order as for a vertex: the entry outlives the backend's removal and is gone before the
// announcement.
void BaseGraph::removeHeld(const Edge::Ptr& edge)
{
    noteChange(edge.get());
    removeEdgeInternal(edge);
    edge->disassociate(mId);
    notifyAll(edge, ELEMENT_REMOVED);
}

size_t BaseGraph::removeEdges(const Vertex::Ptr& v, const Vertex::Ptr& w)
{
    // Both lists are taken before the first removal, and they keep the edges alive meanwhile. In
    // an undirected graph one edge between `v` and `w` is found from either end and stands in both
    // lists; the `contains` check below then removes and counts it once.
    Edge::PtrList forward = getEdges(v, w);
    Edge::PtrList backward = getEdges(w, v);
    size_t removed = 0;
    for(const Edge::PtrList* list : {&forward, &backward})
    {
        for(const Edge::Ptr& edge : *list)
        {
            // With v == w every loop stands in both lists: remove it once.
            if(!contains(edge))
                continue;
            removeEdge(edge);
            ++removed;
        }
    }
    return removed;
}

// --- observers ---------------------------------------------------------------------------------

void BaseGraph::addObserver(const BaseGraphObserver::Ptr& observer)
{
    // The set keeps one entry per observer object, so adding the same observer twice still gives
    // one call per event.
    mObservers.insert(observer);
}

void BaseGraph::removeObserver(const BaseGraphObserver::Ptr& observer)
{
    mObservers.erase(observer);
}

template <typename Call>
void BaseGraph::notifyObservers(const Call& call)
{
    if(mObservers.empty())
        return;
    // A snapshot, so that an observer may add or remove observers while it is told.
    std::vector<BaseGraphObserver::Ptr> observers(mObservers.begin(), mObservers.end());
    // The snapshot owns its observers. One that is removed during the round stays alive and is
    // still told; one that is added hears only of later events.
    for(const BaseGraphObserver::Ptr& observer : observers)
        call(*observer);
}

void BaseGraph::notifyAll(const Vertex::Ptr& vertex, const EventType& event)
{
    // The graph id goes along, so an observer registered with several graphs can tell which one
    // changed. Capturing by reference is fine because the call is over before this method returns.
    notifyObservers([&](BaseGraphObserver& observer) { observer.notify(vertex, event, mId); });
}

void BaseGraph::notifyAll(const Edge::Ptr& edge, const EventType& event)
{
    notifyObservers([&](BaseGraphObserver& observer) { observer.notify(edge, event, mId); });
}

void BaseGraph::notifyAll(const TransactionType& type)
{
    notifyObservers([&](BaseGraphObserver& observer) { observer.notify(type, mId); });
}

void BaseGraph::transactionEvent(TransactionType type)
{
    notifyAll(type);
}

// --- queries -----------------------------------------------------------------------------------

BaseGraph::VertexRange BaseGraph::vertices()
{
    // Calling a virtual method through a member pointer still dispatches, so the range reaches the
    // backend's override and not the throwing base version.
    return VertexRange(this, &BaseGraph::getVertexIterator);
}

BaseGraph::EdgeRange BaseGraph::edges()
{
    // The cast picks the overload without a parameter; the bare name would be ambiguous, as
    // `getEdgeIterator` also exists for a single vertex.
    return EdgeRange(this, static_cast<EdgeIterator::Ptr (BaseGraph::*)() const>(&BaseGraph::getEdgeIterator));
}

BaseGraph::VertexEdgeRange BaseGraph::inEdges(const Vertex::Ptr& vertex) const
{
    return VertexEdgeRange(&BaseGraph::getInEdgeIterator, this, vertex);
}

BaseGraph::VertexEdgeRange BaseGraph::outEdges(const Vertex::Ptr& vertex) const
{
    return VertexEdgeRange(&BaseGraph::getOutEdgeIterator, this, vertex);
}

namespace {

template <typename IteratorPtr>
auto collect(const IteratorPtr& it)
{
    // `decay` strips reference and const from what `current()` returns, so the vector holds
    // pointers of its own that stay valid when the graph changes. `decltype` does not evaluate the
    // call, so the iterator is not read before its first step.
    std::vector<typename std::decay<decltype(it->current())>::type> elements;
    it->appendRemaining(elements);
    return elements;
}

} // namespace

Vertex::PtrList BaseGraph::getAllVertices() const
{
    return collect(getVertexIterator());
}

Edge::PtrList BaseGraph::getAllEdges() const
{
    return collect(getEdgeIterator());
}

Edge::PtrList BaseGraph::getInEdges(const Vertex::Ptr& vertex) const
{
    return collect(getInEdgeIterator(vertex));
}

Edge::PtrList BaseGraph::getOutEdges(const Vertex::Ptr& vertex) const
{
    return collect(getOutEdgeIterator(vertex));
}

// Walks the edges at `w` and keeps those whose other end is `v`. With the directed edges a->b and
// c->b, `getEdges(a, b)` looks at both and returns the first. In an undirected graph an edge b->a
// is returned too, because its target is `a`. Vertices are compared by address.
Edge::PtrList BaseGraph::getEdges(const Vertex::Ptr& v, const Vertex::Ptr& w) const
{
    requireSet(v, "getEdges", "vertex");
    Edge::PtrList result;
    EdgeIterator::Ptr it = mDirected ? getInEdgeIterator(w) : getEdgeIterator(w);
    while(it->next())
    {
        const Edge::Ptr& edge = it->current();
        if(edge->getSourceVertex() == v || (!mDirected && edge->getTargetVertex() == v))
            result.push_back(edge);
    }
    return result;
}

// Shared by `contains` and `idOf`. An entry alone is not enough, as copies carry entries too, so
// the stored object is compared as well. The result is a pointer so that id 0 can be told from
// "not held"; it refers to the element's own record, so callers use it at once.
template <typename ElementPtr>
const uint32_t* BaseGraph::storedId(const ElementPtr& element, const char* operation, const char* what) const
{
    requireSet(element, operation, what);
    const uint32_t* id = element->findId(mId);
    return id && isStoredUnder(*element, *id) ? id : nullptr;
}

bool BaseGraph::contains(const Vertex::Ptr& vertex) const
{
    return storedId(vertex, "contains", "vertex") != nullptr;
}

bool BaseGraph::contains(const Edge::Ptr& edge) const
{
    return storedId(edge, "contains", "edge") != nullptr;
}

unsigned int BaseGraph::idOf(const Vertex::Ptr& vertex) const
{
    if(const uint32_t* id = storedId(vertex, "idOf", "vertex"))
        return *id;
    // `vertex` can be dereferenced here: `storedId` has already thrown if it was null.
    throw vertex->notPartOf(mId);
}

unsigned int BaseGraph::idOf(const Edge::Ptr& edge) const
{
    if(const uint32_t* id = storedId(edge, "idOf", "edge"))
        return *id;
    throw edge->notPartOf(mId);
}

bool BaseGraph::empty() const
{
    // Takes a single step of a new iterator instead of counting; if the first `next()` fails,
    // there is no vertex.
    return !getVertexIterator()->next();
}

void BaseGraph::clear()
{
    // Removes from lists taken first, in iteration order: no iterator is used after the graph
    // changed under it, and no removal pays for a new iterator's start (the LEMON backend's
    // passes over every node without out-arcs, which made clearing quadratic). An element that
    // an observer has removed meanwhile is passed over.
    const Edge::PtrList edges = getAllEdges();
    // Taken together with the edge list before anything is removed, so both lists describe the
    // same state of the graph.
    const Vertex::PtrList vertices = getAllVertices();
    // Ties the two hooks to a scope, so `endClearing` runs also when a removal or an observer
    // throws. It is declared after the lists and so destroyed before them: `endClearing` runs
    // while they still hold the elements. If `beginClearing` itself throws, `endClearing` is not
    // called.
    struct Clearing
    {
        explicit Clearing(BaseGraph& graph) : graph(graph) { graph.beginClearing(); }
        ~Clearing() { graph.endClearing(); }
        BaseGraph& graph;
    } clearing(*this);
    // The lists hold the elements while they go. Without observers nothing but these removals
    // changes the graph meanwhile, so a listed element is held exactly while it has its entry;
    // otherwise the stored object is looked at too.
    const bool watched = !mObservers.empty();
    // Edges go first so that each is announced; removing a vertex would take its remaining edges
    // along without telling the observers.
    for(const Edge::Ptr& edge : edges)
        if(watched ? contains(edge) : edge->hasId(mId))
            removeHeld(edge);
    // By now the listed edges are gone, so a vertex normally has none left to drop, unless an
    // observer has added some meanwhile.
    for(const Vertex::Ptr& vertex : vertices)
        if(watched ? contains(vertex) : vertex->hasId(mId))
            removeHeld(vertex);
}

BaseGraph::Ptr BaseGraph::clone() const
{
    Ptr result = newInstance();
    // Maps each original's address to its clone, which is how the edges below find their new ends.
    // If A and B became A' and B', the edge A->B is cloned as A'->B'.
    std::map<const Vertex*, Vertex::Ptr> clones;
    VertexIterator::Ptr vertexIt = getVertexIterator();
    while(vertexIt->next())
    {
        const Vertex::Ptr& vertex = vertexIt->current();
        Vertex::Ptr copy = vertex->clone();
        // The new graph chooses its own ids. With a backend that counts from 0, vertices with ids
        // 0 and 2 get 0 and 1 in the clone, so ids must not be carried over between the two
        // graphs.
        result->addVertex(copy);
        clones[vertex.get()] = copy;
    }

    EdgeIterator::Ptr edgeIt = getEdgeIterator();
    while(edgeIt->next())
    {
        const Edge::Ptr& edge = edgeIt->current();
        Edge::Ptr copy = edge->clone();
        auto source = clones.find(edge->getSourceVertex().get());
        if(source == clones.end())
            throw std::runtime_error("tessal::BaseGraph::clone: could not find mapped source vertex -- internal error");
        // Both ends are set before `addEdge`, which would otherwise refuse an edge without ends or
        // bring a vertex that is not one of the clones into the result.
        copy->setSourceVertex(source->second);
        auto target = clones.find(edge->getTargetVertex().get());
        if(target == clones.end())
            throw std::runtime_error("tessal::BaseGraph::clone: could not find mapped target vertex -- internal error");
        copy->setTargetVertex(target->second);
        result->addEdge(copy);
    }
    return result;
}

BaseGraph::Ptr BaseGraph::cloneEdges() const
{
    Ptr result = newInstance();
    VertexIterator::Ptr vertexIt = getVertexIterator();
    // The vertex objects end up in both graphs and record an id for each, so a change to a vertex
    // object is seen through either graph.
    while(vertexIt->next())
        result->addVertex(vertexIt->current());

    EdgeIterator::Ptr edgeIt = getEdgeIterator();
    while(edgeIt->next())
    {
        const Edge::Ptr& edge = edgeIt->current();
        Edge::Ptr copy = edge->clone();
        // The ends are the shared vertices added above, so `addEdge` finds both held and adds no
        // vertex.
        copy->setSourceVertex(edge->getSourceVertex());
        copy->setTargetVertex(edge->getTargetVertex());
        result->addEdge(copy);
    }
    return result;
}

} // namespace tessal
