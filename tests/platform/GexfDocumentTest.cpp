// The GEXF document model: columns, elements and the value look-up with its fall-backs.
#include <gexf/Document.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

// Builds documents in memory through their own add and set calls and reads the result straight
// back, without any file. Columns are declared first, then elements are added, then values are set
// on an element by column id. A look-up gives the element's own text, else the default of the
// column, else an empty string. Node and edge columns are two separate lists, so one id may stand
// in both. The last case repeats the same calls at a size where a linear search per value would
// show.
TEST(GexfDocument, NewElementsHaveTheirDefaults)
{
    gexf::Document document;
    gexf::Node& node = document.addNode("n");
    EXPECT_EQ("n", node.id);
    EXPECT_FALSE(node.hasLabel);
    // An empty label still counts as a label, so hasLabel and not the text tells "set to nothing"
    // from "never set".
    node.setLabel("");
    EXPECT_TRUE(node.hasLabel);

    // The end points are plain ids that are not checked against the nodes, so an edge to an
    // unknown node is accepted.
    gexf::Edge& edge = document.addEdge("e", "n", "missing");
    EXPECT_EQ("n", edge.source);
    EXPECT_EQ("missing", edge.target);
    EXPECT_EQ(1.0, edge.weight);
    EXPECT_EQ(gexf::EdgeType::Directed, edge.type);
    EXPECT_EQ(0, static_cast<int>(gexf::EdgeType::Directed));
    EXPECT_FALSE(edge.hasLabel);
}

TEST(GexfDocument, ValueFallsBackToDefaultThenEmpty)
{
    gexf::Document document;
    document.addNodeColumn({"0", "class", "string", "tessal::Vertex"});
    document.addNodeColumn({"1", "label", "string", ""});
    document.addEdgeColumn({"0", "class", "string", "edge default"});
    gexf::Node& node = document.addNode("a");
    gexf::Edge& edge = document.addEdge("e", "a", "a");

    EXPECT_EQ("tessal::Vertex", document.nodeValue(node, "0"));
    EXPECT_EQ("", document.nodeValue(node, "1"));
    // Reading through an unknown column id gives empty text, while setting through one throws.
    EXPECT_EQ("", document.nodeValue(node, "no such column"));
    EXPECT_EQ("edge default", document.edgeValue(edge, "0"));

    document.setNodeValue(node, "1", "first");
    document.setNodeValue(node, "0", "Mine");
    document.setNodeValue(node, "1", "second");
    EXPECT_EQ("Mine", document.nodeValue(node, "0"));
    EXPECT_EQ("second", document.nodeValue(node, "1"));
    // A replaced value keeps its place; the node and edge columns are separate.
    ASSERT_EQ(2u, node.values().size());
    // Column "1" was set first and keeps slot 0 although "0" was set in between. The number held
    // is the column's index in nodeColumns(), not its id.
    EXPECT_EQ(1u, node.values()[0].column);
    EXPECT_EQ("edge default", document.edgeValue(edge, "0"));
}

TEST(GexfDocument, ColumnsKeepOrderAndRefuseRepeatedIds)
{
    gexf::Document document;
    document.addNodeColumn({"b", "B", "string", ""});
    document.addNodeColumn({"a", "A", "integer", "0"});
    document.addEdgeColumn({"b", "edge B", "string", ""});
    ASSERT_EQ(2u, document.nodeColumns().size());
    EXPECT_EQ("b", document.nodeColumns()[0].id);
    EXPECT_EQ("a", document.nodeColumns()[1].id);
    ASSERT_NE(nullptr, document.findNodeColumn("a"));
    EXPECT_EQ("A", document.findNodeColumn("a")->title);
    EXPECT_EQ("edge B", document.findEdgeColumn("b")->title);
    EXPECT_EQ(nullptr, document.findEdgeColumn("a"));

    EXPECT_THROW(document.addNodeColumn({"a", "again", "string", ""}), std::invalid_argument);
    // The refused column must leave the list as it was.
    EXPECT_EQ(2u, document.nodeColumns().size());

    gexf::Node& node = document.addNode("n");
    EXPECT_THROW(document.setNodeValue(node, "c", "x"), std::invalid_argument);
    EXPECT_TRUE(node.values().empty());
}

TEST(GexfDocument, AnElementWithManyValuesIsSetAndReadInConstantTimePerValue)
{
    // 200,000 columns and a value in each on one node: scanning the values per set would take
    // 2e10 steps. Set twice, so that replacing a value is checked as well.
    gexf::Document document;
    constexpr int kColumns = 200000;
    for(int i = 0; i < kColumns; ++i)
        document.addNodeColumn({"c" + std::to_string(i), "", "string", ""});
    gexf::Node& node = document.addNode("n");
    for(int round = 0; round < 2; ++round)
        for(int i = 0; i < kColumns; ++i)
            document.setNodeValue(node, "c" + std::to_string(i), std::to_string(round) + ":" + std::to_string(i));
    ASSERT_EQ(static_cast<size_t>(kColumns), node.values().size());
    EXPECT_EQ("1:123456", document.nodeValue(node, "c123456"));
    ASSERT_NE(nullptr, document.findNodeValue(node, "c7"));
    EXPECT_EQ("1:7", *document.findNodeValue(node, "c7"));
    // The copy has to find values by column id in its own nodes, just as the original does.
    const gexf::Document copy = document;
    EXPECT_EQ("1:199999", copy.nodeValue(copy.nodes()[0], "c199999"));
}
