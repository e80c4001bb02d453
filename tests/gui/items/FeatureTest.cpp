// Feature items: the element's label in a red rounded frame, the element as vertex or edge, and a
// type value of their own.
#include <tessal/Edge.hpp>
#include <tessal/gui/items/Feature.hpp>

#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

namespace tessal {
namespace gui {
namespace items {
namespace {

// Builds Feature items from a vertex, an edge or no element and checks their text, the element
// they give back and their behaviour in a scene. The first tests need no scene; the later ones
// hand the item to a QGraphicsScene, which owns it from then on, and render it or send it a mouse
// press. The two texts here are what getEdge and getVertex throw when the feature holds the other
// kind of element or none.
const char* const NoEdge = "tessal::gui::items::Feature::getEdge: feature is no associated with an edge";
const char* const NoVertex = "tessal::gui::items::Feature::getVertex: feature is no associated with an vertex";

TEST(FeatureTest, VertexFeatureShowsItsLabelAndIsNoEdge)
{
    auto vertex = std::make_shared<Vertex>("A");
    Feature feature(vertex, nullptr);
    EXPECT_EQ(feature.toPlainText(), QStringLiteral("A"));
    EXPECT_EQ(feature.getVertex(), vertex);
    EXPECT_EQ(test::thrownText<std::runtime_error>([&] { feature.getEdge(); }), NoEdge);
}

TEST(FeatureTest, EdgeFeatureIsNoVertexAndEmptyFeatureIsNeither)
{
    auto edge = std::make_shared<Edge>(std::make_shared<Vertex>("a"), std::make_shared<Vertex>("b"), "a->b");
    Feature onEdge(edge, nullptr);
    EXPECT_EQ(onEdge.toPlainText(), QStringLiteral("a->b"));
    EXPECT_EQ(onEdge.getEdge(), edge);
    EXPECT_EQ(test::thrownText<std::runtime_error>([&] { onEdge.getVertex(); }), NoVertex);

    // A null element is allowed: the text is empty and both getters throw.
    Feature empty(GraphElement::Ptr(), nullptr);
    EXPECT_EQ(empty.toPlainText(), QString());
    EXPECT_EQ(test::thrownText<std::runtime_error>([&] { empty.getVertex(); }), NoVertex);
    EXPECT_EQ(test::thrownText<std::runtime_error>([&] { empty.getEdge(); }), NoEdge);
}

TEST(FeatureTest, TextIsTakenOnceAndKeepsNonAsciiLabels)
{
    // The label is UTF-8: c3 bc is one letter, e2 86 92 the arrow. Read as Latin-1 it would show
    // seven characters in place of these three.
    auto vertex = std::make_shared<Vertex>("Z\xc3\xbcrich Hbf \xe2\x86\x92 Gen\xc3\xa8ve");
    Feature feature(vertex, nullptr);
    EXPECT_EQ(feature.toPlainText(), QStringLiteral("Zürich Hbf → Genève"));
    // The text is copied at construction, so a later change of the vertex does not show in an
    // existing item.
    vertex->setLabel("renamed");
    EXPECT_EQ(feature.toPlainText(), QStringLiteral("Zürich Hbf → Genève"));
}

TEST(FeatureTest, TypeTellsFeaturesFromOtherItemsAndItIsAChildOfItsParent)
{
    QGraphicsScene scene;
    auto* parent = scene.addRect(0, 0, 10, 10);
    auto* feature = new Feature(std::make_shared<Vertex>("A"), nullptr, parent);
    // UserType is 65536, so the value is 65539. qgraphicsitem_cast compares type() with
    // Feature::Type, which is why both must agree and why the plain rectangle below casts to null.
    EXPECT_EQ(feature->type(), 65539);
    EXPECT_EQ(Feature::Type, QGraphicsItem::UserType + 3);
    EXPECT_EQ(feature->parentItem(), parent);
    EXPECT_EQ(qgraphicsitem_cast<Feature*>(static_cast<QGraphicsItem*>(feature)), feature);
    EXPECT_EQ(qgraphicsitem_cast<Feature*>(static_cast<QGraphicsItem*>(parent)), nullptr);
    EXPECT_TRUE(feature->acceptHoverEvents());
    EXPECT_TRUE(feature->acceptDrops());
}

TEST(FeatureTest, ElementLivesAsLongAsTheItem)
{
    auto vertex = std::make_shared<Vertex>("A");
    // A weak pointer does not keep the vertex alive, so it shows who still does.
    std::weak_ptr<Vertex> watch = vertex;
    {
        QGraphicsScene scene;
        scene.addItem(new Feature(vertex, nullptr));
        // From here on the item is the only owner. The scene deletes it at the end of the block,
        // and the vertex goes with it.
        vertex.reset();
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired());
}

TEST(FeatureTest, PaintsARedRoundedFrameAroundTheText)
{
    QGraphicsScene scene;
    auto* feature = new Feature(std::make_shared<Vertex>("Reservoir"), nullptr);
    scene.addItem(feature);
    const QRectF bounds = feature->boundingRect();
    // The image leaves a margin of 10 pixels on each side and the item is drawn at (10, 10), close
    // to one unit per pixel.
    QImage image(bounds.size().toSize() + QSize(20, 20), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        scene.render(&painter, QRectF(10, 10, bounds.width(), bounds.height()), feature->sceneBoundingRect());
    }
    image.save(QString::fromStdString(TESSAL_BINARY_DIR) + "/feature-item.png");

    auto isRed = [](QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 90 && qBlue(pixel) < 90; };
    // The test on the red channel is needed beside the grey one: qGray of pure red is 87, so the
    // frame alone would count as dark text.
    auto isDark = [](QRgb pixel) { return qGray(pixel) < 100 && qRed(pixel) < 100; };
    const int middleY = 10 + static_cast<int>(bounds.height() / 2);
    const int middleX = 10 + static_cast<int>(bounds.width() / 2);
    // The straight parts of the frame are red, the corners rounded (the very corner stays white).
    EXPECT_TRUE(isRed(image.pixel(10, middleY)) || isRed(image.pixel(11, middleY)));
    // A thin line can land on either of two neighbouring pixels, so one red pixel of the pair is
    // enough.
    EXPECT_TRUE(isRed(image.pixel(middleX, 10)) || isRed(image.pixel(middleX, 11)));
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255));
    int textPixels = 0;
    // Starting at 14 keeps 4 pixels away from the frame at 10, so that only the label is counted.
    for(int y = 14; y < image.height() - 14; ++y)
        for(int x = 14; x < image.width() - 14; ++x)
            textPixels += isDark(image.pixel(x, y)) ? 1 : 0;
    EXPECT_GT(textPixels, 30) << "the label is not drawn";
}

/// A rectangle that counts the presses it receives.
class PressCounter : public QGraphicsRectItem
{
public:
    using QGraphicsRectItem::QGraphicsRectItem;
    int presses = 0;

protected:
    // Accepting the event makes this item the scene's mouse grabber, which the test checks along
    // with the count.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override
    {
        ++presses;
        event->accept();
    }
};

TEST(FeatureTest, PressIsNotTakenByTheTextItem)
{
    // An editable text item would take the press and place its cursor; a feature handles it as a
    // plain item does, which leaves it to the item below.
    QGraphicsScene scene;
    // Spans -50 to 350 by -50 to 150 and so lies under the feature at the origin. The feature is
    // added later, is therefore stacked above and gets the press first.
    auto* below = new PressCounter(-50, -50, 400, 200);
    scene.addItem(below);
    auto* feature = new Feature(std::make_shared<Vertex>("Reservoir"), nullptr);
    // Without this flag the test would prove little, as a text item without interaction has no
    // cursor to place.
    feature->setTextInteractionFlags(Qt::TextEditorInteraction);
    scene.addItem(feature);

    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::LeftButton);
    press.setButtons(Qt::LeftButton);
    // The scene looks for the item under the press by its scene position, so this has to be set
    // before sending.
    press.setScenePos(feature->sceneBoundingRect().center());
    QCoreApplication::sendEvent(&scene, &press);
    EXPECT_EQ(below->presses, 1);
    EXPECT_EQ(scene.mouseGrabberItem(), below);
}

} // namespace
} // namespace items
} // namespace gui
} // namespace tessal
