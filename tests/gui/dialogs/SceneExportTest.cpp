// Export of a scene: the file dialog and its suffix check, the PDF through the print dialog, the
// SVG with its view box on the items, negative coordinates included.
#include <tessal/gui/dialogs/IODialog.hpp>

#include "support/ModalDialogDriver.hpp"
#include "support/Pixels.hpp"
#include "support/TestSupport.hpp"

#include <vardek/logging/Logger.hpp>
#include <vardek/util/Process.hpp>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSvgItem>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <fstream>
#include <memory>

namespace tessal {
namespace gui {
namespace dialogs {
namespace {

using test::ModalDialogDriver;

// Red and blue each differ by 200 between the two fills, far beyond the tolerance of 40 in `near`,
// so no pixel can count for both rectangles.
const QColor Red(220, 20, 20);
const QColor Blue(20, 20, 220);

// Compares channel by channel with a strict bound and leaves alpha out. For Red that takes a red
// of 181 or more with green and blue below 60; the white background fails on green and blue (255 -
// 20 = 235).
bool near(QRgb pixel, const QColor& colour)
{
    return std::abs(qRed(pixel) - colour.red()) < 40 && std::abs(qGreen(pixel) - colour.green()) < 40 &&
           std::abs(qBlue(pixel) - colour.blue()) < 40;
}

/// The pixels of the whole `image` near `colour`.
int countPixels(const QImage& image, const QColor& colour)
{
    return test::countPixels(image, [&colour](QRgb pixel) { return near(pixel, colour); });
}

// gtest builds a new fixture for each test, so files and scene changes do not carry over. The
// tests rely on the sizes set up here: their pixel counts and centres are worked out from these
// rectangles.
class SceneExportTest : public ::testing::Test
{
protected:
    /// A red rectangle far up left of the origin, a blue one down right of it, a label between.
    SceneExportTest()
    {
        // Without a pen the item covers just its filled area: 100 x 50 scene units centred on
        // (-250, -175). An outline would enlarge the bounding rectangle and add pixels of another
        // colour.
        scene.addRect(-300, -200, 100, 50, QPen(Qt::NoPen), Red);
        scene.addRect(150, 120, 80, 60, QPen(Qt::NoPen), Blue);
        scene.addText(QStringLiteral("Spring Hill reservoir"))->setPos(-100, -20);
    }

    // Only builds the name, which may include a folder: "missing/scene.svg" gives a path in a
    // directory that does not exist.
    QString path(const std::string& name) const { return QString::fromStdString(directory.file(name)); }

    // Cuts the buffer to what was really read. A short file gives a shorter text and one that
    // cannot be opened gives an empty one, so the comparison fails instead of seeing padding
    // zeros.
    static std::string head(const QString& file, size_t bytes)
    {
        std::ifstream in(file.toStdString(), std::ios::binary);
        std::string text(bytes, '\0');
        in.read(&text[0], static_cast<std::streamsize>(bytes));
        text.resize(static_cast<size_t>(in.gcount()));
        return text;
    }

    test::TemporaryDirectory directory;
    QGraphicsScene scene;
};

TEST_F(SceneExportTest, SceneDialogOffersPdfAndSvgAndRefusesOtherSuffixes)
{
    // The suffix is what follows the first dot, compared with its case: "scene.tar.pdf" is refused
    // as "tar.pdf" and "scene.PDF" as "PDF". A name without a dot has an empty suffix, which
    // leaves two spaces in the message.
    const struct
    {
        const char* name;
        const char* warning;
    } cases[] = {
        {"scene.PDF", "No exporter for PDF available."},
        {"scene.tar.pdf", "No exporter for tar.pdf available."},
        {"scene.png", "No exporter for png available."},
        {"scene", "No exporter for  available."},
    };
    for(const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ModalDialogDriver driver;
        // The answers are set up before the call, because a modal dialog keeps `exportScene` from
        // returning until it is closed. Their order is that of the dialogs: the file dialog, then
        // the warning box.
        driver.then(ModalDialogDriver::chooseFile(path(c.name))).then(ModalDialogDriver::press(QMessageBox::Ok));
        IODialog::exportScene(&scene, nullptr);
        // An assertion that ends the test, since the lines below index both records.
        ASSERT_EQ(driver.records().size(), 2u);
        const test::DialogRecord& files = driver.records()[0];
        EXPECT_EQ(files.title, QStringLiteral("Export scene"));
        EXPECT_TRUE(files.saving);
        EXPECT_EQ(files.directory, QCoreApplication::applicationDirPath());
        EXPECT_EQ(files.nameFilters, (QStringList{"PDF Files (*.pdf)", "SVG Files (*.svg)"}));
        const test::DialogRecord& box = driver.records()[1];
        EXPECT_EQ(box.icon, QMessageBox::Warning);
        EXPECT_EQ(box.title, QStringLiteral("Scene export failed"));
        EXPECT_EQ(box.text, QString::fromLatin1(c.warning));
        EXPECT_EQ(box.buttons, QMessageBox::Ok);
    }
    // Checked once after all four names: a refused suffix must not leave even an empty file
    // behind.
    EXPECT_TRUE(QDir(QString::fromStdString(directory.path())).entryList(QDir::Files).isEmpty());

    ModalDialogDriver cancelled;
    cancelled.then(ModalDialogDriver::cancel());
    IODialog::exportScene(&scene, nullptr);
    // A single record means that no warning box followed: cancelling the file dialog is not
    // treated as a failure.
    EXPECT_EQ(cancelled.records().size(), 1u);
}

TEST_F(SceneExportTest, SceneDialogWritesSvgDirectlyAndPdfThroughThePrintDialog)
{
    ModalDialogDriver driver;
    // One driver serves both exports. The SVG uses up the first answer, the PDF the other two, so
    // record 2 is the print dialog. If the SVG opened a second dialog, the answers would no longer
    // fit.
    driver.then(ModalDialogDriver::chooseFile(path("scene.svg")))
        .then(ModalDialogDriver::chooseFile(path("scene.pdf")))
        .then(ModalDialogDriver::accept());
    IODialog::exportScene(&scene, nullptr);
    IODialog::exportScene(&scene, nullptr);
    ASSERT_EQ(driver.records().size(), 3u);
    EXPECT_EQ(driver.records()[2].className, QStringLiteral("QPrintDialog"));
    EXPECT_EQ(driver.records()[2].outputFileName, path("scene.pdf"));
    EXPECT_EQ(head(path("scene.svg"), 5), "<?xml");
    EXPECT_EQ(head(path("scene.pdf"), 4), "%PDF");
}

TEST_F(SceneExportTest, PdfIsWrittenOnlyWhenThePrintDialogIsAccepted)
{
    const QString pdf = path("scene.pdf");
    {
        // The block ends the first driver before the second is made, so the two do not wait for
        // dialogs at the same time.
        ModalDialogDriver driver;
        driver.then(ModalDialogDriver::cancel());
        IODialog::exportSceneAsPdf(&scene, pdf, nullptr);
        EXPECT_EQ(driver.records().size(), 1u);
        EXPECT_FALSE(QFile::exists(pdf));
    }
    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::accept());
    IODialog::exportSceneAsPdf(&scene, pdf, nullptr);
    ASSERT_EQ(head(pdf, 4), "%PDF");

    // pdftoppm renders the page: A4 landscape, with both rectangles on it.
    const std::string page = directory.file("page");
    // With "-singlefile" pdftoppm writes "page.png" without a page number in the name. At 40 dpi
    // an A4 landscape page is about 468 x 331 pixels, a ratio near 1.414; the tolerance of 0.02
    // covers the rounding to whole pixels.
    const vardek::util::ProcessResult rendered =
        vardek::util::runProcess({"pdftoppm", "-png", "-r", "40", "-singlefile", pdf.toStdString(), page});
    ASSERT_TRUE(rendered.succeeded()) << rendered.errorOutput;
    const QImage image(QString::fromStdString(page + ".png"));
    ASSERT_FALSE(image.isNull());
    image.save(QString::fromStdString(TESSAL_BINARY_DIR) + "/scene-export-pdf.png");
    EXPECT_NEAR(static_cast<double>(image.width()) / image.height(), 297.0 / 210.0, 0.02);
    // Only lower bounds, because the size of the rectangles in pixels depends on how the scene is
    // scaled onto the page.
    EXPECT_GT(countPixels(image, Red), 100);
    EXPECT_GT(countPixels(image, Blue), 100);
}

TEST_F(SceneExportTest, AFileThatCannotBeWrittenIsShownInTheWarningBoxNamingIt)
{
    // A directory that is not there cannot be written, not even by root (a directory without
    // write permission can).
    for(const char* name : {"missing/scene.svg", "missing/scene.pdf"})
    {
        SCOPED_TRACE(name);
        const QString file = path(name);
        // The PDF passes through the print dialog before anything is written, so its failure shows
        // as the third dialog; for the SVG it is the second.
        const bool pdf = QFileInfo(file).suffix() == QLatin1String("pdf");
        ModalDialogDriver driver;
        driver.then(ModalDialogDriver::chooseFile(file));
        if(pdf)
            driver.then(ModalDialogDriver::accept());
        driver.then(ModalDialogDriver::press(QMessageBox::Ok));
        vardek::logging::ScopedCapture log;
        IODialog::exportScene(&scene, nullptr);
        ASSERT_EQ(driver.records().size(), pdf ? 3u : 2u);
        // The warning box comes last on both paths, at index 1 for the SVG and 2 for the PDF,
        // hence `back()`.
        const test::DialogRecord& box = driver.records().back();
        EXPECT_EQ(box.icon, QMessageBox::Warning);
        EXPECT_EQ(box.title, QStringLiteral("Scene export failed"));
        EXPECT_EQ(box.text, "Cannot write the scene to '" + file + "'.");
        EXPECT_EQ(box.buttons, QMessageBox::Ok);
        EXPECT_TRUE(log.contains(vardek::logging::Error, "cannot write the scene to '" + file.toStdString() + "'"));
        EXPECT_FALSE(QFileInfo::exists(file));
    }
    // The writers called on their own show it too.
    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::press(QMessageBox::Ok));
    IODialog::exportSceneAsSvg(&scene, path("missing/alone.svg"));
    ASSERT_EQ(driver.records().size(), 1u);
    EXPECT_EQ(driver.records()[0].title, QStringLiteral("Scene export failed"));
}

TEST_F(SceneExportTest, NullFileNameWritesNothingAndAsksNothing)
{
    // No driver is set up here, so a dialog opened by either call would find nobody to answer it.
    IODialog::exportSceneAsPdf(&scene, QString(), nullptr);
    IODialog::exportSceneAsSvg(&scene, QString());
    EXPECT_TRUE(QDir(QString::fromStdString(directory.path())).entryList(QDir::Files).isEmpty());
}

TEST_F(SceneExportTest, SvgViewBoxHoldsEveryItemAlsoAtNegativeCoordinates)
{
    const QString svg = path("scene.svg");
    IODialog::exportSceneAsSvg(&scene, svg);
    const QRectF items = scene.itemsBoundingRect();
    // Makes sure that the scene really reaches far into negative coordinates; otherwise a view box
    // starting at the origin could pass the checks below.
    ASSERT_LT(items.left(), -250);
    ASSERT_LT(items.top(), -150);

    // Well-formed XML whose root states the view box, size, title and description.
    std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> document(
        xmlReadFile(svg.toStdString().c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        xmlFreeDoc);
    ASSERT_NE(document, nullptr) << "not XML";
    xmlNode* root = xmlDocGetRootElement(document.get());
    ASSERT_STREQ(reinterpret_cast<const char*>(root->name), "svg");
    // `xmlGetProp` returns a copy that the caller must free. A missing attribute gives an empty
    // text, which splits into one part instead of four and so fails the size check.
    auto attribute = [root](const char* name) {
        xmlChar* value = xmlGetProp(root, reinterpret_cast<const xmlChar*>(name));
        QString text = value ? QString::fromUtf8(reinterpret_cast<const char*>(value)) : QString();
        xmlFree(value);
        return text;
    };
    const QStringList viewBox = attribute("viewBox").split(' ');
    ASSERT_EQ(viewBox.size(), 4);
    EXPECT_DOUBLE_EQ(viewBox[0].toDouble(), items.left());
    EXPECT_DOUBLE_EQ(viewBox[1].toDouble(), items.top());
    EXPECT_NEAR(viewBox[2].toDouble(), items.width(), 1e-3);
    EXPECT_NEAR(viewBox[3].toDouble(), items.height(), 1e-3);
    std::string texts;
    // Joins the root's direct child elements as "name=content;" and skips the text nodes between
    // them. The closing semicolon makes the searches below match the whole content, so a longer
    // title would not pass.
    for(xmlNode* child = root->children; child; child = child->next)
    {
        if(child->type == XML_ELEMENT_NODE)
        {
            xmlChar* text = xmlNodeGetContent(child);
            texts += std::string(reinterpret_cast<const char*>(child->name)) + "=" +
                     reinterpret_cast<const char*>(text) + ";";
            xmlFree(text);
        }
    }
    EXPECT_NE(texts.find("title=Tessal SVG;"), std::string::npos) << texts;
    EXPECT_NE(texts.find("desc=SVG Drawing;"), std::string::npos) << texts;

    // Drawn over the view box, each rectangle is there whole, where the scene has it.
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBoxF(), items);
    // The image has one pixel per scene unit, so the expected counts are the areas of the
    // rectangles: 100 * 50 = 5000 red and 80 * 60 = 4800 blue. The tolerance of 300 leaves room
    // for blended edges.
    QImage image(items.size().toSize(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, which could be counted as red or blue by chance.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    image.save(QString::fromStdString(TESSAL_BINARY_DIR) + "/scene-export-svg.png");
    EXPECT_NEAR(countPixels(image, Red), 100 * 50, 300);
    EXPECT_NEAR(countPixels(image, Blue), 80 * 60, 300);
    // Moves a scene point into the image by taking off the top left corner of the view box. With
    // that corner at (-300, -200), the red centre (-250, -175) lands on pixel (50, 25). The counts
    // alone would not notice a shifted drawing.
    const QPoint redCentre = (QPointF(-250, -175) - items.topLeft()).toPoint();
    const QPoint blueCentre = (QPointF(190, 150) - items.topLeft()).toPoint();
    EXPECT_TRUE(near(image.pixel(redCentre), Red));
    EXPECT_TRUE(near(image.pixel(blueCentre), Blue));
}

TEST_F(SceneExportTest, SvgItemsAreDrawnUncachedAndGetTheirCacheBack)
{
    const QString picture = path("picture.svg");
    {
        // The block closes the file, which flushes it, before the item below loads it.
        QFile file(picture);
        file.open(QIODevice::WriteOnly);
        file.write("<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'>"
                   "<rect width='40' height='40' fill='rgb(20,20,220)'/></svg>");
    }
    QGraphicsScene pictures;
    auto* item = new QGraphicsSvgItem(picture);
    item->setPos(-500, -400);
    pictures.addItem(item);
    // Pins the mode the item starts with; without a cache to begin with, the same check after the
    // export would prove nothing.
    EXPECT_EQ(item->cacheMode(), QGraphicsItem::DeviceCoordinateCache);

    const QString svg = path("scene.svg");
    IODialog::exportSceneAsSvg(&pictures, svg);
    EXPECT_EQ(item->cacheMode(), QGraphicsItem::DeviceCoordinateCache);
    QSvgRenderer renderer(svg);
    // The 40 x 40 item is the whole scene, so its view box fills the image and nearly all 1600
    // pixels must be blue, although the item sits at (-500, -400).
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    EXPECT_NEAR(countPixels(image, Blue), 40 * 40, 100);
}

} // namespace
} // namespace dialogs
} // namespace gui
} // namespace tessal
