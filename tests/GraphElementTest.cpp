// Graph elements: text forms, per-graph ids, clones, UUIDs and the registry of live elements.
#include <tessal/Edge.hpp>

#include <boost/lexical_cast.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <gtest/gtest.h>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

using namespace tessal;

namespace {

// Checks the identity of graph elements, mostly through Vertex and Edge: their text, the id held
// per graph, copying, and lookup by UUID. Behind the UUID tests stands a registry shared by the
// whole process, which GraphElement::fromUuid searches. An element leaves it on destruction,
// setUuid and renewUuid change the UUID it is found under, and a clone has its source's UUID while
// lookup still returns the source. The tests build the elements they use, so they do not depend on
// running in a given order.
std::string uuidText(const GraphElement& element)
{
    return boost::uuids::to_string(element.getUuid());
}

} // namespace

TEST(GraphElement, NewVertexBelongsToNoGraph)
{
    auto home = std::make_shared<Vertex>("home");
    EXPECT_TRUE(home->getGraphAssociations().empty());
    EXPECT_FALSE(home->hasId(3));
    // A plain EXPECT_THROW would not see the message, which has to name both the element and the
    // graph id. FAIL() returns from the test, so a call that does not throw is reported.
    try
    {
        home->getId(3);
        FAIL() << "getId must throw";
    }
    catch(const std::runtime_error& e)
    {
        EXPECT_STREQ("GraphElement: this graph element 'home' is not part of the given graph (id:3)", e.what());
    }
    EXPECT_THROW(home->toPrefixedString(3), std::runtime_error);
}

TEST(GraphElement, TextForms)
{
    Vertex unnamed;
    // Without a label the class name stands in, and the argument is the indent: 2 puts two spaces
    // in front.
    EXPECT_EQ("tessal::Vertex", unnamed.toString());
    EXPECT_EQ("  tessal::Vertex", unnamed.toString(2));
    EXPECT_EQ("   home", Vertex("home").toString(3));
    EXPECT_EQ("tessal::Edge", Edge().toString());
    // The end vertices do not appear in an edge's text.
    auto a = std::make_shared<Vertex>("a");
    EXPECT_EQ("e", Edge(a, a, "e").toString());
    EXPECT_EQ("tessal::GraphElement", GraphElement("x").getClassName());
    // Unlike a Vertex, a plain GraphElement prints its class name even when it has a label.
    EXPECT_EQ(" tessal::GraphElement", GraphElement("x").toString(1));
}

TEST(GraphElement, AssociateRecordsAndReplacesIds)
{
    Vertex v("v");
    // The graph id comes first, then the element's id in that graph, so graph 7 knows v as 4 and
    // the prefixed text is "4: v".
    v.associate(7, 4);
    EXPECT_EQ("4: v", v.toPrefixedString(7));
    v.associate(7, 9);
    EXPECT_EQ(9u, v.getId(7));
    v.associate(2, 1);
    // Graph ids come back ascending, not in the order they were added: 7 was first, yet 2 leads.
    EXPECT_EQ((std::vector<uint32_t>{2, 7}), v.getGraphAssociations());
    v.disassociate(7);
    // Graph 42 was never associated, and removing it must neither throw nor touch the entry for
    // graph 2.
    v.disassociate(42);
    EXPECT_EQ((std::vector<uint32_t>{2}), v.getGraphAssociations());
}

TEST(GraphElement, ManyGraphsGrowAndShrinkTheIdMap)
{
    // Ids of graphs in a scrambled order: each answers its own element id, the graph ids stay
    // ascending, and erasing down to one entry and to none keeps the rest.
    auto v = std::make_shared<Vertex>("v");
    std::map<uint32_t, uint32_t> expected;
    for(uint32_t k = 0; k < 40; ++k)
    {
        // 17 and 41 have no common factor, so the 40 steps give 40 different ids: 0, 17, 34, 10,
        // 27 and so on. Only 24, which k = 40 would give, is left out.
        const uint32_t graphId = (k * 17) % 41;
        v->associate(graphId, 1000 + k);
        expected[graphId] = 1000 + k;
    }
    // Graph 17 got 1001 at k = 1. Replacing it must not add a second entry, hence the count of 40
    // below.
    v->associate(17, 5); // replaces
    expected[17] = 5;
    // getClone() keeps the graph entries, whereas clone() drops them. The copy is taken before the
    // removals, so its 40 entries also show that erasing from v does not reach it.
    Vertex::Ptr copy(v->getClone());
    // Runs over the 21 even ids from 0 to 40. Since 24 was never there, 20 entries go and the 20
    // odd ids from 1 to 39 stay.
    for(uint32_t graphId = 0; graphId < 41; graphId += 2)
    {
        v->disassociate(graphId);
        expected.erase(graphId);
    }
    std::vector<uint32_t> ids;
    for(const auto& entry : expected)
    {
        ids.push_back(entry.first);
        EXPECT_EQ(entry.second, v->getId(entry.first)) << entry.first;
    }
    // std::map iterates in key order, so ids is already ascending and can be compared directly.
    EXPECT_EQ(ids, v->getGraphAssociations());
    EXPECT_FALSE(v->hasId(2));
    // The copy took the entries as they were.
    EXPECT_EQ(40u, copy->getGraphAssociations().size());
    EXPECT_EQ(5u, copy->getId(17));
    EXPECT_EQ(1000u, copy->getId(0));
    for(uint32_t graphId : ids)
        if(graphId != 39)
            v->disassociate(graphId);
    EXPECT_EQ((std::vector<uint32_t>{39}), v->getGraphAssociations());
    EXPECT_EQ(expected[39], v->getId(39));
    v->disassociate(39);
    EXPECT_TRUE(v->getGraphAssociations().empty());
    // A map emptied by removals has to accept entries again.
    v->associate(3, 4);
    EXPECT_EQ(4u, v->getId(3));
}

TEST(GraphElement, CloneKeepsClassLabelAndUuidButNoGraph)
{
    auto v = std::make_shared<Vertex>("v");
    v->associate(1, 0);
    v->associate(2, 5);
    Vertex::Ptr copy = v->clone();
    EXPECT_NE(copy, v);
    EXPECT_EQ("tessal::Vertex", copy->getClassName());
    EXPECT_EQ("v", copy->getLabel());
    EXPECT_EQ(v->getUuid(), copy->getUuid());
    EXPECT_TRUE(copy->getGraphAssociations().empty());
    EXPECT_EQ((std::vector<uint32_t>{1, 2}), v->getGraphAssociations());

    auto w = std::make_shared<Vertex>("w");
    auto e = std::make_shared<Edge>(v, w, "e");
    e->associate(1, 3);
    Edge::Ptr edgeCopy = e->clone();
    // The edge is copied but its end vertices are not: these compare pointers, so the copy must
    // refer to the very same v and w.
    EXPECT_EQ(v, edgeCopy->getSourceVertex());
    EXPECT_EQ(w, edgeCopy->getTargetVertex());
    EXPECT_EQ(e->getUuid(), edgeCopy->getUuid());
    EXPECT_TRUE(edgeCopy->getGraphAssociations().empty());
}

TEST(GraphElement, InvolvedVerticesAndMeeting)
{
    auto a = std::make_shared<Vertex>("a");
    auto b = std::make_shared<Vertex>("b");
    auto c = std::make_shared<Vertex>("c");
    auto d = std::make_shared<Vertex>("d");
    auto edge = [](const Vertex::Ptr& s, const Vertex::Ptr& t) { return std::make_shared<Edge>(s, t); };
    struct Case
    {
        Edge::Ptr e0, e1;
        std::vector<std::string> involved;
        bool meeting;
    };
    Edge::Ptr ab = edge(a, b);
    // Edges that share no vertex list all four ends, so two loops give a, a, b, b. Edges that meet
    // list a shared vertex once. The pair b-a, a-b gives a, b, so the order does not simply follow
    // the first edge's ends.
    const std::vector<Case> cases = {
        {ab, edge(b, c), {"a", "b", "c"}, true},
        {ab, edge(c, d), {"a", "b", "c", "d"}, false},
        {edge(a, a), edge(b, b), {"a", "a", "b", "b"}, false},
        {ab, ab, {"a", "b"}, true},
        {edge(b, a), ab, {"a", "b"}, true},
    };
    for(const Case& c : cases)
    {
        std::vector<std::string> labels;
        for(const Vertex::Ptr& v : Edge::getInvolvedVertices(c.e0, c.e1))
            labels.push_back(v->getLabel());
        EXPECT_EQ(c.involved, labels);
        EXPECT_EQ(c.meeting, Edge::areMeeting(c.e0, c.e1));
    }
}

TEST(GraphElement, SetUuidAcceptsOnlyTheDashedForm)
{
    auto v = std::make_shared<Vertex>("v");
    // Hex digits are accepted in either case and come back in lower case.
    v->setUuid("0123ABCD-4567-89ab-CDEF-0123456789ab");
    EXPECT_EQ("0123abcd-4567-89ab-cdef-0123456789ab", uuidText(*v));
    v->setUuid("fedcba98-7654-3210-fedc-ba9876543210");
    EXPECT_EQ("fedcba98-7654-3210-fedc-ba9876543210", uuidText(*v));

    // Apart from the last two, these are a valid UUID with its dashes removed or with something
    // added around it. After a refusal the element must still have its earlier UUID.
    for(const std::string bad : {"fedcba9876543210fedcba9876543210", " fedcba98-7654-3210-fedc-ba9876543210",
                                 "fedcba98-7654-3210-fedc-ba9876543210x", "fedcba98-7654-3210-fedc-ba9876543210 ",
                                 "{fedcba98-7654-3210-fedc-ba9876543210}", "", "not a uuid"})
    {
        EXPECT_THROW(v->setUuid(bad), boost::bad_lexical_cast) << "'" << bad << "'";
        EXPECT_EQ("fedcba98-7654-3210-fedc-ba9876543210", uuidText(*v));
    }
}

TEST(GraphElement, FromUuidFollowsSetUuidAndDestruction)
{
    auto v = std::make_shared<Vertex>("v");
    // This has to be a copy, because setUuid below changes the element's own value.
    boost::uuids::uuid old = v->getUuid();
    EXPECT_EQ(v, GraphElement::fromUuid(old));

    v->setUuid("00000000-0000-4000-8000-00000000abcd");
    boost::uuids::uuid current = v->getUuid();
    EXPECT_EQ(v, GraphElement::fromUuid(current));
    try
    {
        GraphElement::fromUuid(old);
        FAIL() << "the old UUID must be gone";
    }
    catch(const std::invalid_argument& e)
    {
        EXPECT_EQ("tessal::GraphElement::fromUuid: could not find graph element with uuid: '" +
                      boost::uuids::to_string(old) + "'",
                  e.what());
    }
    // The pointers returned by fromUuid were temporaries, so v is the last owner and this destroys
    // the vertex.
    v.reset();
    EXPECT_THROW(GraphElement::fromUuid(current), std::invalid_argument);
    EXPECT_THROW(GraphElement::fromUuid(old), std::invalid_argument);
}

TEST(GraphElement, DestroyingACloneKeepsTheSourcesRegistryEntry)
{
    auto v = std::make_shared<Vertex>("v");
    {
        // The inner block ends the clone's life before the last lookup. If its destructor erased
        // by UUID alone, the source's entry would go with it.
        Vertex::Ptr copy = v->clone();
        EXPECT_EQ(v->getUuid(), copy->getUuid());
        // A clone has no entry of its own: the UUID still finds its source.
        EXPECT_EQ(v, GraphElement::fromUuid(copy->getUuid()));
    }
    EXPECT_EQ(v, GraphElement::fromUuid(v->getUuid()));
}

TEST(GraphElement, RenewUuidGivesAnOwnEntry)
{
    auto v = std::make_shared<Vertex>("v");
    Vertex::Ptr copy = v->clone();
    copy->renewUuid();
    EXPECT_NE(v->getUuid(), copy->getUuid());
    EXPECT_EQ(copy, GraphElement::fromUuid(copy->getUuid()));
    EXPECT_EQ(v, GraphElement::fromUuid(v->getUuid()));
}

TEST(GraphElement, TakingOverAUuidLeavesTheNewOwnersEntry)
{
    auto first = std::make_shared<Vertex>("first");
    auto second = std::make_shared<Vertex>("second");
    // Two live elements now have the same UUID, and lookup must return the one that took it last.
    second->setUuid(boost::uuids::to_string(first->getUuid()));
    EXPECT_EQ(second, GraphElement::fromUuid(first->getUuid()));
    // The element whose entry was taken over must not erase it when it goes.
    first.reset();
    EXPECT_EQ(second, GraphElement::fromUuid(second->getUuid()));
}

TEST(GraphElement, AForkedChildDrawsUuidsOfItsOwn)
{
    // The parent has random bytes left over from its last draw; a child handing them out too
    // would make elements with the parent's next UUIDs.
    Vertex before("before");
    // After fork() the processes no longer share memory, so the child's 16 UUID bytes travel
    // through a pipe.
    int pipeEnds[2];
    ASSERT_EQ(0, ::pipe(pipeEnds));
    const pid_t child = ::fork();
    ASSERT_NE(-1, child);
    // The child must leave through _exit: returning would run the rest of the tests a second time
    // and flush output buffers inherited from the parent.
    if(child == 0)
    {
        Vertex inChild("child");
        const bool written = ::write(pipeEnds[1], inChild.getUuid().data, 16) == 16;
        ::_exit(written ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    // Created after the fork, so that parent and child both draw from the same inherited state.
    // The parent's write end is closed first, so the read ends instead of blocking if the child
    // dies without writing.
    Vertex inParent("parent");
    boost::uuids::uuid fromChild{};
    EXPECT_EQ(16, ::read(pipeEnds[0], fromChild.data, 16));
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(inParent.getUuid(), fromChild);
    EXPECT_NE(before.getUuid(), fromChild);
}

TEST(GraphElement, VersionFourRandomUuids)
{
    Vertex a("a"), b("b");
    EXPECT_NE(a.getUuid(), b.getUuid());
    EXPECT_EQ(boost::uuids::uuid::version_random_number_based, a.getUuid().version());
    EXPECT_EQ(boost::uuids::uuid::variant_rfc_4122, a.getUuid().variant());
}

TEST(GraphElement, UnownedElementsHaveNoSharedPointer)
{
    Vertex automatic("a");
    // std::make_shared is what gives an element an owner to share. An object on the stack has
    // none, and asking for its pointer must throw, not return a pointer that would delete it.
    EXPECT_THROW(automatic.getPtr(), std::bad_weak_ptr);
    EXPECT_THROW(automatic.getSharedPointerFromGraph(nullptr), std::bad_weak_ptr);
    Edge edge("e");
    EXPECT_THROW(edge.getPtr(), std::bad_weak_ptr);

    auto owned = std::make_shared<Vertex>("o");
    EXPECT_EQ(owned, owned->getPtr());
    // The cast selects the const overload of getPtr.
    EXPECT_EQ(owned, static_cast<const Vertex&>(*owned).getPtr());
}

TEST(GraphElement, RegistryFindsEveryLiveElementThroughManyRemovals)
{
    // Enough elements for long probe runs in the registry, destroyed in a scattered order.
    std::vector<Vertex::Ptr> live;
    std::vector<boost::uuids::uuid> gone;
    live.reserve(20000);
    for(int i = 0; i < 20000; ++i)
        live.push_back(std::make_shared<Vertex>(std::to_string(i)));
    // A fixed start value makes the removal order the same in every run. The unsigned product
    // wraps by definition, and the shift keeps the upper bits, since the low bits of such a
    // generator repeat quickly.
    uint64_t state = 7;
    for(int round = 0; round < 15000; ++round)
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        size_t index = static_cast<size_t>(state >> 33) % live.size();
        // The UUID must be saved before the next line, which drops the last reference to this
        // vertex. Moving the last element into the gap keeps each removal cheap. If index is the
        // last one, pop_back does the destroying instead.
        gone.push_back(live[index]->getUuid());
        live[index] = live.back();
        live.pop_back();
    }
    // 5000 elements remain. ASSERT stops at the first failure, which avoids thousands of reports.
    for(const Vertex::Ptr& v : live)
        ASSERT_EQ(v, GraphElement::fromUuid(v->getUuid()));
    for(const boost::uuids::uuid& uuid : gone)
        ASSERT_THROW(GraphElement::fromUuid(uuid), std::invalid_argument);
}
