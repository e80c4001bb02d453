/*
 * Turns a graph's vertex and edge notifications into one Qt signal without arguments. The object
 * registers itself with the graph in its constructor and unregisters in its destructor, and it
 * holds the graph in between, so the graph outlives the registration.
 */
#include <tessal/gui/QBaseGraph.hpp>

#include <tessal/gui/NullDeleter.hpp>

#include <stdexcept>

namespace tessal {
namespace gui {

QBaseGraph::QBaseGraph(QObject* parent)
    : QBaseGraph(BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH), parent)
{
}

QBaseGraph::QBaseGraph(const BaseGraph::Ptr& graph, QObject* parent)
    : QObject(parent)
    , mpBaseGraph(graph)
{
    // Checked before registering, so a throw leaves no observer behind.
    if(!mpBaseGraph)
        throw std::invalid_argument("tessal::gui::QBaseGraph: no graph given");
    mpBaseGraph->addObserver(asObserver());
}

QBaseGraph::~QBaseGraph()
{
    // The graph finds its observer by address: a new pointer to this same object removes it.
    mpBaseGraph->removeObserver(asObserver());
    // Released only after the removal, because this may be the last pointer to the graph.
    mpBaseGraph.reset();
}

BaseGraphObserver::Ptr QBaseGraph::asObserver()
{
    return BaseGraphObserver::Ptr(static_cast<BaseGraphObserver*>(this), null_deleter());
}

QString QBaseGraph::getClassName() const
{
    return QStringLiteral("tessal::gui::QBaseGraph");
}

void QBaseGraph::notify(const Vertex::Ptr&, const EventType&, const unsigned int&)
{
    emit graphChanged();
}

void QBaseGraph::notify(const Edge::Ptr&, const EventType&, const unsigned int&)
{
    emit graphChanged();
}

} // namespace gui
} // namespace tessal
