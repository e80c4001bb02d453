#include <tessal/gui/Player.hpp>

#include <tessal/algorithms/BFS.hpp>
#include <tessal/gui/GraphWidget.hpp>
#include <tessal/gui/PlayerThread.hpp>

#include <boost/core/null_deleter.hpp>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>

namespace tessal {
namespace gui {

Player::Player(GraphWidget* graphWidget)
    : QObject(nullptr)
    , mpGraphWidget(graphWidget)
    , mpPlayerThread(nullptr)
{
}

Player::~Player() = default;

void Player::start(PlayerConfiguration configuration)
{
    const BaseGraph::Ptr graph = mpGraphWidget ? mpGraphWidget->graph() : BaseGraph::Ptr();
    if(!graph || graph->empty())
        return;
    identifyPlaylist();

    auto* thread = new PlayerThread(mPlaylist, graph->getId(), configuration);
    mpPlayerThread = thread;
    connect(thread, SIGNAL(setVertexVisible(int, bool)), mpGraphWidget, SLOT(setVertexVisible(int, bool)));
    connect(thread, SIGNAL(setEdgeVisible(int, bool)), mpGraphWidget, SLOT(setEdgeVisible(int, bool)));
    connect(thread, SIGNAL(finished()), thread, SLOT(deleteLater()));
    thread->start();
}

void Player::search(const Vertex::Ptr& start)
{
    // The search holds this player through a pointer that deletes nothing.
    algorithms::BFS bfs(mpGraphWidget->graph(), algorithms::Visitor::Ptr(this, boost::null_deleter()));
    bfs.run(start);
}

void Player::identifyPlaylist()
{
    const BaseGraph::Ptr graph = mpGraphWidget ? mpGraphWidget->graph() : BaseGraph::Ptr();
    if(!graph)
        return;
    const Vertex::PtrList vertices = graph->getAllVertices();
    for(const Vertex::Ptr& vertex : vertices)
        if(graph->getInEdges(vertex).empty())
            mStartVertices.push_back(vertex);

    for(const Vertex::Ptr& start : mStartVertices)
    {
        appendUnique(mPlaylist, start);
        search(start);
    }

    Vertex::PtrList byAddress = vertices;
    std::sort(byAddress.begin(), byAddress.end(),
              [](const Vertex::Ptr& a, const Vertex::Ptr& b) { return std::less<Vertex*>()(a.get(), b.get()); });
    // Then the vertices not visited yet, lowest address first, each with a search from it unless it
    // is the last one left. Visited vertices are vertices of the graph, so the count left is the
    // difference. (The start vertices above are not marked visited: they come again here, and
    // their searches reach nothing new.)
    for(const Vertex::Ptr& vertex : byAddress)
    {
        if(mVisited.count(vertex))
            continue;
        const bool lastOne = vertices.size() - mVisited.size() == 1;
        mVisited.insert(vertex);
        appendUnique(mPlaylist, vertex);
        if(!lastOne)
            search(vertex);
    }

    // Each edge between played vertices goes in once, when the later of its two ends v is reached:
    // first, for each earlier vertex u in play order, the edges u -> v (`getEdges(u, v)`), then v,
    // then for each vertex u played so far, v included, the edges v -> u (`getEdges(v, u)`). Only
    // the ends that v's own edges lead to are looked at, and `getEdges` is asked only where there
    // are parallel edges (for their order), so this is linear in the edges besides sorting them.
    // The vertices of the list are distinct already.
    std::unordered_map<const Vertex*, size_t> playIndex;
    std::vector<GraphElement::Ptr> playlist;
    playlist.reserve(mPlaylist.size());
    // Appends the edges between v and its played neighbours, by the neighbours' play order.
    auto appendEdges = [&](const Vertex::Ptr& v, const Edge::PtrList& edges, bool incoming) {
        std::vector<std::pair<size_t, const Edge::Ptr*>> played;
        for(const Edge::Ptr& edge : edges)
        {
            const Vertex::Ptr& end = incoming ? edge->getSourceVertex() : edge->getTargetVertex();
            auto index = playIndex.find(end.get());
            if(index != playIndex.end())
                played.emplace_back(index->second, &edge);
        }
        std::stable_sort(played.begin(), played.end(),
                         [](const std::pair<size_t, const Edge::Ptr*>& a,
                            const std::pair<size_t, const Edge::Ptr*>& b) { return a.first < b.first; });
        for(size_t first = 0; first < played.size();)
        {
            size_t last = first + 1;
            while(last < played.size() && played[last].first == played[first].first)
                ++last;
            if(last - first == 1)
                playlist.push_back(*played[first].second);
            else
            {
                const Edge::Ptr& edge = *played[first].second;
                for(const Edge::Ptr& parallel : incoming ? graph->getEdges(edge->getSourceVertex(), v)
                                                         : graph->getEdges(v, edge->getTargetVertex()))
                    playlist.push_back(parallel);
            }
            first = last;
        }
    };
    for(const GraphElement::Ptr& element : mPlaylist)
    {
        const Vertex::Ptr v = std::dynamic_pointer_cast<Vertex>(element);
        if(!v)
            continue;
        appendEdges(v, graph->getInEdges(v), true);
        playlist.push_back(v);
        playIndex.emplace(v.get(), playIndex.size());
        appendEdges(v, graph->getOutEdges(v), false);
    }
    mPlaylist = playlist;
}

void Player::appendUnique(std::vector<GraphElement::Ptr>& list, const GraphElement::Ptr& element)
{
    for(const GraphElement::Ptr& entry : list)
        if(entry == element)
            return;
    list.push_back(element);
}

void Player::discoverVertex(Vertex::Ptr& vertex)
{
    mVisited.insert(vertex);
    appendUnique(mPlaylist, vertex);
}

} // namespace gui
} // namespace tessal
