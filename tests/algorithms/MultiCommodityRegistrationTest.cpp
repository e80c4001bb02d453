// The multi-commodity element types exist in a program that never names their classes: this
// program includes only the type registries, and each test runs in a process of its own, so what
// it finds registered was registered by the library's own static initialisers. tessal-list,
// which knows nothing of them either, reads them from a file.
#include "support/TestSupport.hpp"

#include <tessal/EdgeTypeManager.hpp>
#include <tessal/GraphIO.hpp>
#include <tessal/VertexTypeManager.hpp>

#include <vardek/util/Process.hpp>

#include <boost/archive/basic_archive.hpp>
#include <gtest/gtest.h>

using namespace tessal;

namespace {

// Gives the start of a Boost text archive: the signature with its length in front
// (serialization::archive has 22 characters), then the archive version. The version comes from the
// linked Boost, so the expected strings below don't depend on one Boost release.
std::string archiveHeader()
{
    return "22 serialization::archive " + std::to_string(boost::archive::BOOST_ARCHIVE_VERSION());
}

} // namespace

TEST(MultiCommodityRegistration, BothTypesAreCreatedByNameInAFreshProcess)
{
    VertexTypeManager* vertices = VertexTypeManager::getInstance();
    EdgeTypeManager* edges = EdgeTypeManager::getInstance();
    EXPECT_EQ(1u, vertices->getSupportedTypes().count("MultiCommodityVertex"));
    EXPECT_EQ(1u, edges->getSupportedTypes().count("MultiCommodityEdge"));

    // The ends come first because the edge is created from them. No number of commodities is
    // passed, so the texts expected below show empty lists and an upper bound of 0.
    Vertex::Ptr source = vertices->createVertex("MultiCommodityVertex", "s", true);
    Vertex::Ptr target = vertices->createVertex("MultiCommodityVertex", "t", true);
    Edge::Ptr edge = edges->createEdge("MultiCommodityEdge", source, target, "st", true);
    EXPECT_EQ("MultiCommodityVertex", source->getClassName());
    EXPECT_EQ("s(MultiCommodityVertex) supply/demand: []\n         min-trans-flow: []\n         max-trans-flow: []",
              source->toString());
    EXPECT_EQ("MultiCommodityEdge", edge->getClassName());
    EXPECT_EQ("MultiCommodityEdge: UB:0\n", edge->toString());

    typedef VertexTypeManager::AttributeValues Values;
    // Whole maps are compared, so an additional attribute or another key fails here just as a
    // changed value does.
    EXPECT_EQ((Values{{"MultiCommodityVertex-attribute-0", archiveHeader() + " 0 0 0 0 0 0 0 0 0 0"}}),
              vertices->getAttributeValues(source));
    EXPECT_EQ((Values{{"MultiCommodityEdge-attribute-0", archiveHeader() + " 0 0 0 0 0 0 0"}}),
              edges->getAttributeValues(edge));

    // The vertex attribute is read back through its callback.
    Attribute attribute;
    attribute.className = "MultiCommodityVertex";
    attribute.memberName = "vertex_attributes";
    // The callbacks are pointers to member functions, found by class and member name and called on
    // the vertex through its base pointer.
    const io::AttributeSerializationCallbacks callbacks = vertices->getAttributeSerializationCallbacks(attribute);
    // Holds values such as -4, 7 and 9, unlike the zeros of the new vertex above, so a read that
    // changed nothing would show up when the vertex is written out again.
    const std::string text = archiveHeader() + " 1 0 -4 1 0 0 1 0 7 0 0 1 0 0 0 1 0 0 0 0 2 9";
    (source.get()->*callbacks.deserializeFunction)(text);
    EXPECT_EQ(text, (source.get()->*callbacks.serializeFunction)());
}

TEST(MultiCommodityRegistration, TheListingProgramReadsMultiCommodityVerticesByTheirType)
{
    VertexTypeManager* vertices = VertexTypeManager::getInstance();
    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    Vertex::Ptr source = vertices->createVertex("MultiCommodityVertex", "s", true);
    Vertex::Ptr target = vertices->createVertex("MultiCommodityVertex", "t", true);
    graph->addVertex(source);
    graph->addVertex(target);
    graph->addEdge(EdgeTypeManager::getInstance()->createEdge("MultiCommodityEdge", source, target, "st", true));
    // Stays in scope until the test ends, so the file is still there when the other process reads
    // it.
    test::TemporaryDirectory directory;
    const std::string file = io::GraphIO::write(directory.file("flow.gexf"), graph, representation::GEXF);

    const vardek::util::ProcessResult result = vardek::util::runProcess({TESSAL_LIST_PROGRAM, file});
    EXPECT_EQ(0, result.exitStatus) << result.errorOutput;
    // The whole output is compared, which fixes order and ids too: s, added first, is listed first
    // but with id 1, and t has id 0. The edge gets no line.
    EXPECT_EQ("Vertex: id: 1, label: s, class: MultiCommodityVertex\n"
              "Vertex: id: 0, label: t, class: MultiCommodityVertex\n",
              result.output);
    // A warning alone fails the test, even when the exit status is 0.
    EXPECT_EQ("", result.errorOutput);
}
