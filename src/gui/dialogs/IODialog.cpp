#include <tessal/gui/dialogs/IODialog.hpp>

#include <tessal/Log.hpp>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSvgItem>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QStringList>
#include <QSvgGenerator>

#include <exception>
#include <functional>
#include <utility>

namespace tessal {
namespace gui {
namespace dialogs {

const QString IODialog::DefaultSettingsLabel = QStringLiteral("IO");

namespace {

/// The longest a recent-file list grows.
constexpr int MaxRecentFiles = 10;

/// The keys under which one kind of dialog (import or export) records its choices.
struct RecentKeys
{
    const char* directory;
    const char* fileList;
    const char* file;
};

// Separate keys let import and export each remember their own directory and recent files, even
// under one settings label. Renaming a key orphans the values already stored under it.
constexpr RecentKeys ImportKeys{"recentImportDir", "recentImportFileList", "recentImportFile"};
constexpr RecentKeys ExportKeys{"recentExportDir", "recentExportFileList", "recentExportFile"};

/// The name as the file system spells it, for the library's `std::string` file names.
std::string libraryFilename(const QString& filename)
{
    return QFile::encodeName(filename).toStdString();
}

/// A scene file that cannot be opened for writing (a missing or read-only directory): logged and
/// shown in the warning box of the other scene-export failures.
void reportSceneWriteFailure(const QString& filename, QWidget* parent)
{
    TESSAL_LOG_TEXT(Error, "cannot write the scene to '" + libraryFilename(filename) + "'");
    QMessageBox::warning(parent, QObject::tr("Scene export failed"), "Cannot write the scene to '" + filename + "'.",
                         QMessageBox::Ok, QMessageBox::NoButton);
}

/// The library's texts (messages, suffixes, format names) are UTF-8.
QString fromLibrary(const std::string& text)
{
    return QString::fromStdString(text);
}

/// Where the next dialog of this kind starts: the directory of the last choice, or the current one.
QString startDirectory(const QSettings& settings, const RecentKeys& keys)
{
    if(settings.contains(keys.directory))
        return settings.value(keys.directory).toString();
    return QDir::currentPath();
}

/// Records a chosen file: its directory, the file first in the recent list (no repeats, at most
/// `MaxRecentFiles` entries) and the file itself.
void remember(QSettings& settings, const RecentKeys& keys, const QString& filename)
{
    settings.setValue(keys.directory, QFileInfo(filename).absolutePath());
    QStringList files = settings.value(keys.fileList).toStringList();
    // Removing before prepending moves a file chosen again to the front instead of listing it
    // twice. With ten other entries stored, a new name makes eleven and the loop below drops the
    // last one.
    files.removeAll(filename);
    files.prepend(filename);
    while(files.size() > MaxRecentFiles)
        files.removeLast();
    settings.setValue(keys.fileList, files);
    settings.setValue(keys.file, filename);
}

/// One filter entry per format in `table` (readers or writers): the format's text and the
/// patterns of its suffixes, each followed by a blank.
template <typename Table>
QString suffixFilter(const Table& table)
{
    QStringList entries;
    for(const auto& format : table)
    {
        // For a format with the text T and the suffixes a and b this yields "T (*.a *.b )".
        // getTypeNameFromFilter depends on the text standing first.
        QString entry = fromLibrary(representation::TypeTxt.at(format.first)) + QStringLiteral(" (");
        for(const auto& suffix : io::GraphIO::msSuffixes)
        {
            if(suffix.second == format.first)
                entry += QStringLiteral("*.") + fromLibrary(suffix.first) + QStringLiteral(" ");
        }
        entry += QStringLiteral(")");
        entries << entry;
    }
    return entries.join(QStringLiteral(";;"));
}

void showExportFailure(QWidget* parent, const QString& filename, const std::exception& e)
{
    QMessageBox::critical(parent, QObject::tr("Graph Export Failed"),
                          "Export of graph to '" + filename + "' failed " + fromLibrary(e.what()),
                          QMessageBox::Ok, QMessageBox::NoButton);
}

/// Calls `apply` for every SVG item of the scene.
void forEachSvgItem(QGraphicsScene* scene, const std::function<void(QGraphicsSvgItem*)>& apply)
{
    for(QGraphicsItem* item : scene->items())
    {
        if(auto* svgItem = dynamic_cast<QGraphicsSvgItem*>(item))
            apply(svgItem);
    }
}

} // namespace

// NOLINTNEXTLINE(performance-unnecessary-value-param): the interface takes the filter by value
representation::Type IODialog::getTypeNameFromFilter(QString filter)
{
    const QString trimmed = filter.trimmed();
    for(const auto& format : representation::TypeTxt)
    {
        if(trimmed.startsWith(fromLibrary(format.second), Qt::CaseSensitive))
            return format.first;
    }
    return representation::UNKNOWN;
}

QString IODialog::getGraphReaderSuffixFilter()
{
    return suffixFilter(io::GraphIO::msReaders);
}

QString IODialog::getGraphWriterSuffixFilter()
{
    return suffixFilter(io::GraphIO::msWriters);
}

QString IODialog::getImportGraphFilename(QWidget* parent, const QString& settingsLabel)
{
    QSettings settings(QCoreApplication::organizationName(), settingsLabel);
    QString selectedFilter;
    QString filename =
        QFileDialog::getOpenFileName(parent, QObject::tr("Choose input file"), startDirectory(settings, ImportKeys),
                                     getGraphReaderSuffixFilter(), &selectedFilter, QFileDialog::Options());
    if(!filename.isEmpty())
        remember(settings, ImportKeys, filename);
    return filename;
}

// Returns a null pointer both on cancel and on a failed read, after a message box in the latter
// case. A filename passed in skips the dialog, and with it the recording of recent files.
BaseGraph::Ptr IODialog::importGraph(QWidget* parent, const QString& filename, const QString& settingsLabel)
{
    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    const QString name = filename.isEmpty() ? getImportGraphFilename(parent, settingsLabel) : filename;
    if(name.isEmpty())
        return BaseGraph::Ptr();

    try
    {
        io::GraphIO::read(libraryFilename(name), graph, representation::UNKNOWN);
    }
    catch(const std::exception& e)
    {
        QMessageBox::critical(parent, QObject::tr("Graph Import Failed"),
                              "Failed to import '" + name + "': " + fromLibrary(e.what()), QMessageBox::Ok,
                              QMessageBox::NoButton);
        return BaseGraph::Ptr();
    }
    return graph;
}

// Asks until the name and the chosen format agree, the user accepts a mismatch, or the dialog is
// cancelled. A refused overwrite or Retry opens the dialog again; each break leads to the
// recording at the end.
QString IODialog::getExportGraphFilename(QWidget* parent, const QString& settingsLabel)
{
    QSettings settings(QCoreApplication::organizationName(), settingsLabel);
    const QString caption = QObject::tr("Choose input file");
    const QString directory = startDirectory(settings, ExportKeys);
    // Exports offer the formats that can be read back.
    const QString filter = getGraphReaderSuffixFilter();
    // Kept across the rounds, so that a repeated dialog shows the user's last choice.
    QString selectedFilter;

    QString filename;
    for(;;)
    {
        filename = QFileDialog::getSaveFileName(parent, caption, directory, filter, &selectedFilter,
                                                QFileDialog::Options());
        if(filename.isEmpty())
            return QString();

        try
        {
            const representation::Type type = io::GraphIO::getTypeFromFilename(libraryFilename(filename));
            const representation::Type filterType = getTypeNameFromFilter(selectedFilter);
            if(type == representation::UNKNOWN)
            {
                // With a filter whose suffix is xyz, the name "graph" becomes "graph.xyz".
                filename += "." + fromLibrary(io::GraphIO::getSuffix(filterType));
                // The dialog's own overwrite question was about the name without the suffix.
                if(QFileInfo::exists(filename) &&
                   QMessageBox::question(parent, caption,
                                         QFileInfo(filename).fileName() +
                                             " already exists.\nDo you want to replace it?",
                                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
                    continue;
                break;
            }
            if(type == filterType)
                break;

            const QString text = "Extension is ambiguous: '" + filename + "' has extension '" +
                                 fromLibrary(io::GraphIO::getSuffix(type)) +
                                 "', but selected filter for export was '" +
                                 fromLibrary(io::GraphIO::getSuffix(filterType)) + "'";
            // Ignore keeps the name as typed and drops the filter's format, which is not returned
            // to the caller.
            if(QMessageBox::question(parent, QObject::tr("Filename Extension Ambiguity"), text,
                                     QMessageBox::Retry | QMessageBox::Ignore,
                                     QMessageBox::NoButton) != QMessageBox::Retry)
                break;
        }
        catch(const std::exception& e)
        {
            // A suffix that names no format, or no format to take a suffix from: nothing is
            // written or recorded.
            showExportFailure(parent, filename, e);
            return QString();
        }
    }

    // Reached only through a break, so cancelled and failed choices are not recorded. The name is
    // stored before any write is tried.
    remember(settings, ExportKeys, filename);
    return filename;
}

void IODialog::exportGraph(const BaseGraph::Ptr& graph, QWidget* parent, const QString& settingsLabel)
{
    const QString filename = getExportGraphFilename(parent, settingsLabel);
    if(filename.isEmpty())
        return;

    try
    {
        // UNKNOWN names no format, so the filename is all that tells the writer which one is
        // wanted.
        io::GraphIO::write(libraryFilename(filename), graph, representation::UNKNOWN);
    }
    catch(const std::exception& e)
    {
        showExportFailure(parent, filename, e);
    }
}

void IODialog::exportScene(QGraphicsScene* scene, QWidget* parent)
{
    const QString filename = QFileDialog::getSaveFileName(parent, QStringLiteral("Export scene"),
                                                          QCoreApplication::applicationDirPath(),
                                                          QStringLiteral("PDF Files (*.pdf);;SVG Files (*.svg)"),
                                                          nullptr, QFileDialog::Options());
    if(filename.isNull())
        return;

    const QString suffix = QFileInfo(filename).completeSuffix();
    if(suffix == QLatin1String("pdf"))
        exportSceneAsPdf(scene, filename, parent);
    else if(suffix == QLatin1String("svg"))
        exportSceneAsSvg(scene, filename, parent);
    else
        QMessageBox::warning(parent, QObject::tr("Scene export failed"), "No exporter for " + suffix + " available.",
                             QMessageBox::Ok, QMessageBox::NoButton);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the interface takes the file name by value
void IODialog::exportSceneAsPdf(QGraphicsScene* scene, QString filename, QWidget* parent)
{
    if(filename.isNull())
        return;

    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(filename);

    QPrintDialog dialog(&printer, parent);
    if(dialog.exec() != QDialog::Accepted)
        return;

    QPainter painter;
    if(!painter.begin(&printer))
    {
        // The print dialog may have changed the file: the one named is the printer's.
        reportSceneWriteFailure(printer.outputFileName(), parent);
        return;
    }
    scene->render(&painter, QRectF(), QRectF(), Qt::KeepAspectRatio);
    painter.end();
}

void IODialog::exportSceneAsSvg(QGraphicsScene* scene, QString filename)
{
    exportSceneAsSvg(scene, std::move(filename), nullptr);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): by value as in the two-argument form
void IODialog::exportSceneAsSvg(QGraphicsScene* scene, QString filename, QWidget* parent)
{
    if(filename.isNull())
        return;

    const QRectF rect = scene->itemsBoundingRect();
    QSvgGenerator generator;
    generator.setFileName(filename);
    generator.setSize(QSize(static_cast<int>(rect.width()), static_cast<int>(rect.height())));
    // The drawing is made in scene coordinates inside `rect`, which may lie at negative
    // coordinates: the view box shows exactly that rectangle.
    generator.setViewBox(rect);
    generator.setTitle(QStringLiteral("Tessal SVG"));
    generator.setDescription(QStringLiteral("SVG Drawing"));

    QPainter painter;
    if(!painter.begin(&generator))
    {
        reportSceneWriteFailure(filename, parent);
        return;
    }
    forEachSvgItem(scene, [](QGraphicsSvgItem* item) { item->setCacheMode(QGraphicsItem::NoCache); });
    scene->render(&painter, rect, QRectF(), Qt::KeepAspectRatio);
    forEachSvgItem(scene, [](QGraphicsSvgItem* item) { item->setCacheMode(QGraphicsItem::DeviceCoordinateCache); });
    painter.end();
}

} // namespace dialogs
} // namespace gui
} // namespace tessal
