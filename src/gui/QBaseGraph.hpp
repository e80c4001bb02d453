// A Qt object that observes a graph and signals each of its changes as graphChanged().
#ifndef TESSAL_GUI_QBASE_GRAPH_HPP
#define TESSAL_GUI_QBASE_GRAPH_HPP

#include <tessal/BaseGraph.hpp>
#include <tessal/BaseGraphObserver.hpp>

#include <QObject>
#include <QString>

namespace tessal {
namespace gui {

/// Observes one graph for its whole life: every vertex or edge the graph adds or removes emits
/// `graphChanged()` once, synchronously, from inside the graph's add or remove operation (a
/// directly connected slot runs before that operation returns). The graph does not own the
/// observer: it is registered through a pointer that deletes nothing and unregistered, by the
/// same address, when the object is destroyed. Transactions are not signalled. GUI thread only.
class QBaseGraph : public QObject, public BaseGraphObserver
{
    Q_OBJECT

public:
    /// Observes a new, empty graph of the LEMON backend.
    explicit QBaseGraph(QObject* parent = nullptr);
    /// Observes `graph` and holds it.
    /// \throws std::invalid_argument when `graph` is null
    explicit QBaseGraph(const BaseGraph::Ptr& graph, QObject* parent = nullptr);
    /// Stops observing the graph, then releases it.
    ~QBaseGraph() override;

    /// The observed graph.
    BaseGraph::Ptr getBaseGraph() const { return mpBaseGraph; }

    /// "tessal::gui::QBaseGraph".
    virtual QString getClassName() const;

    /// Emits `graphChanged()`; the arguments are not read.
    void notify(const Vertex::Ptr& vertex, const EventType& event, const unsigned int& graphId) override;
    /// Emits `graphChanged()`; the arguments are not read.
    void notify(const Edge::Ptr& edge, const EventType& event, const unsigned int& graphId) override;
    using BaseGraphObserver::notify;

signals:
    /// The graph added or removed a vertex or an edge.
    void graphChanged();

private:
    /// This object as the graph's observer, through a pointer that deletes nothing.
    BaseGraphObserver::Ptr asObserver();

    BaseGraph::Ptr mpBaseGraph;
};

} // namespace gui
} // namespace tessal

#endif
