// The weighted element types exist in a program that never names their classes: this program
// includes only the type registries, and each test runs in a process of its own, so what it finds
// registered was registered by the library's own static initialisers. tessal-list, which knows
// nothing of them either, reads them from a file.
#include "support/TestSupport.hpp"

#include <tessal/EdgeTypeManager.hpp>
#include <tessal/GraphIO.hpp>
#include <tessal/VertexTypeManager.hpp>

#include <vardek/util/Process.hpp>

#include <boost/archive/basic_archive.hpp>
#include <gtest/gtest.h>

using namespace tessal;

namespace {

/// The header of the weight texts: the signature and the archive version of the Boost in use.
std::string archiveHeader()
{
    return "22 serialization::archive " + std::to_string(boost::archive::BOOST_ARCHIVE_VERSION());
}

} // namespace

TEST(WeightedRegistration, BothTypesAreCreatedByNameInAFreshProcess)
{
    // Nothing else in this process has touched the types yet.
    VertexTypeManager* vertices = VertexTypeManager::getInstance();
    EdgeTypeManager* edges = EdgeTypeManager::getInstance();
    EXPECT_EQ(1u, vertices->getSupportedTypes().count("tessal::NWeightedVertex_i_2"));
    EXPECT_EQ(1u, edges->getSupportedTypes().count("tessal::NWeightedEdge_i_5"));

    Vertex::Ptr source = vertices->createVertex("tessal::NWeightedVertex_i_2", "s", true);
    Vertex::Ptr target = vertices->createVertex("tessal::NWeightedVertex_i_2", "", true);
    Edge::Ptr edge = edges->createEdge("tessal::NWeightedEdge_i_5", source, target, "st", true);
    EXPECT_EQ("tessal::NWeightedVertex_i_2", source->getClassName());
    EXPECT_EQ("s: [0,0]", source->toString());
    EXPECT_EQ("tessal::NWeightedVertex_i_2: [0,0]", target->toString());
    EXPECT_EQ("tessal::NWeightedEdge_i_5", edge->getClassName());
    EXPECT_EQ("st: [0,0,0,0,0]", edge->toString());
    EXPECT_EQ(source, edge->getSourceVertex());

    typedef VertexTypeManager::AttributeValues Values;
    EXPECT_EQ((Values{{"tessal::NWeightedVertex_i_2-attribute-0", archiveHeader() + " 2 0 0 0"}}),
              vertices->getAttributeValues(source));
    EXPECT_EQ((Values{{"tessal::NWeightedEdge_i_5-attribute-0", archiveHeader() + " 5 0 0 0 0 0 0"}}),
              edges->getAttributeValues(edge));
    EXPECT_EQ(std::vector<std::string>{"weights"}, vertices->getAttributeNames("tessal::NWeightedVertex_i_2"));
    EXPECT_EQ(std::vector<std::string>{"weights"}, edges->getAttributeNames("tessal::NWeightedEdge_i_5"));
}

TEST(WeightedRegistration, TheListingProgramReadsWeightedVerticesByTheirType)
{
    VertexTypeManager* vertices = VertexTypeManager::getInstance();
    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    Vertex::Ptr source = vertices->createVertex("tessal::NWeightedVertex_i_2", "s", true);
    Vertex::Ptr target = vertices->createVertex("tessal::NWeightedVertex_i_2", "t", true);
    graph->addVertex(source);
    graph->addVertex(target);
    graph->addEdge(EdgeTypeManager::getInstance()->createEdge("tessal::NWeightedEdge_i_5", source, target, "st", true));
    test::TemporaryDirectory directory;
    const std::string file = io::GraphIO::write(directory.file("weighted.gexf"), graph, representation::GEXF);

    const vardek::util::ProcessResult result = vardek::util::runProcess({TESSAL_LIST_PROGRAM, file});
    EXPECT_EQ(0, result.exitStatus) << result.errorOutput;
    // The writer writes the vertices newest first, the reader gives them ids in file order, and
    // the program lists them newest first again.
    EXPECT_EQ("Vertex: id: 1, label: s, class: tessal::NWeightedVertex_i_2\n"
              "Vertex: id: 0, label: t, class: tessal::NWeightedVertex_i_2\n",
              result.output);
    EXPECT_EQ("", result.errorOutput);
}
