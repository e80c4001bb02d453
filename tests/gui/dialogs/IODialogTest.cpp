// Graph import and export through the file dialogs: the filters, the recent directories and files
// in the settings, the completion and questioning of export names, and the message boxes.
#include <tessal/GraphIO.hpp>
#include <tessal/gui/dialogs/IODialog.hpp>

#include "support/ModalDialogDriver.hpp"
#include "support/TestFiles.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <boost/filesystem.hpp>

namespace tessal {
namespace gui {
namespace dialogs {
namespace {

using test::ModalDialogDriver;

// Gives each test its own directory and access to the settings that IODialog keeps under its
// default label. Several tests expect no keys at all, so they depend on the settings being empty
// when a test begins. File dialogs and message boxes are modal, so their answers have to be queued
// in a ModalDialogDriver before the call that opens them.
class IODialogTest : public ::testing::Test
{
protected:
    // Full name of a file in the test's directory; the file is not created. fromStdString reads
    // the bytes as UTF-8, so non-ASCII names survive.
    QString path(const std::string& name) const { return QString::fromStdString(directory.file(name)); }
    QString directoryPath() const { return QString::fromStdString(directory.path()); }

    // Opens the settings anew for each read, with the organisation and label that the tests pass
    // to IODialog. A key that was never stored gives an invalid QVariant, which reads as an empty
    // string or list.
    static QVariant setting(const char* key)
    {
        return QSettings(QCoreApplication::organizationName(), IODialog::DefaultSettingsLabel).value(key);
    }
    // Prepares stored state before a dialog runs. The temporary QSettings hands its change on when
    // it is destroyed at the end of the statement.
    static void setSetting(const char* key, const QVariant& value)
    {
        QSettings(QCoreApplication::organizationName(), IODialog::DefaultSettingsLabel).setValue(key, value);
    }
    static QStringList settingKeys()
    {
        return QSettings(QCoreApplication::organizationName(), IODialog::DefaultSettingsLabel).allKeys();
    }

    /// A small graph with a non-ASCII label; every label one word, which every format carries (the
    /// YAML-like writer refuses labels of several words).
    static BaseGraph::Ptr smallGraph()
    {
        BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
        auto a = std::make_shared<Vertex>("Spring_Hill_reservoir");
        // UTF-8 bytes for "ü". The escape ends at "h" because that is no hex digit; a following
        // letter from a to f would be read as part of it.
        auto b = std::make_shared<Vertex>("M\xc3\xbchlenweg");
        auto c = std::make_shared<Vertex>("Mill_lane");
        // Only edges are added, and they bring their vertices along. Vertex b is shared, so two
        // edges with four ends give the three vertices that the import tests count.
        graph->addEdge(std::make_shared<Edge>(a, b, "main"));
        graph->addEdge(std::make_shared<Edge>(b, c, "branch"));
        return graph;
    }

    /// The file's bytes.
    static std::string content(const QString& name) { return test::readFile(name.toStdString()); }

    /// The message of the library's exception from `call`.
    template <typename Call>
    static QString libraryMessage(const Call& call)
    {
        // Lets a test compare a message box with what the library itself reports instead of
        // repeating its wording.
        try
        {
            call();
        }
        catch(const std::exception& e)
        {
            return QString::fromStdString(e.what());
        }
        // Stands in for the message when nothing was thrown, so a comparison with the box text
        // fails visibly.
        return QStringLiteral("(no exception)");
    }

    // GoogleTest builds a new fixture object for every test, so files from one test are not in
    // another's directory.
    test::TemporaryDirectory directory;
};

TEST_F(IODialogTest, SettingsLabelIsIO)
{
    EXPECT_EQ(IODialog::DefaultSettingsLabel, QStringLiteral("IO"));
}

// The reader and writer lists differ only by the GRAPHVIZ entry at the end: graphs can be written
// as dot but not read back. The blank before each closing parenthesis is part of the expected
// text.
TEST_F(IODialogTest, FiltersListTheFormatsWithReadersOrWriters)
{
    // The suffix table gains "yml" for the YAML-like format with the graph-files work; until
    // then the YAML entry lists "yaml" alone.
    const QString yaml = io::GraphIO::msSuffixes.count("yml") ? QStringLiteral("YAML (*.yaml *.yml )")
                                                              : QStringLiteral("YAML (*.yaml )");
    EXPECT_EQ(IODialog::getGraphReaderSuffixFilter(), "GEXF (*.gexf *.xml );;GRAPHML (*.graphml );;" + yaml);
    EXPECT_EQ(IODialog::getGraphWriterSuffixFilter(),
              "GEXF (*.gexf *.xml );;GRAPHML (*.graphml );;" + yaml + ";;GRAPHVIZ (*.dot )");
}

// Leading blanks are skipped and the match is case-sensitive: "   YAML (*.yaml )" gives YAML,
// while "yaml (*.yaml )" gives UNKNOWN. The suffix part is not needed, as "LEMON" alone shows.
TEST_F(IODialogTest, FilterTextGivesTheFormatItBeginsWith)
{
    const struct
    {
        const char* filter;
        representation::Type type;
    } cases[] = {
        {"GEXF (*.gexf *.xml )", representation::GEXF},
        {"GRAPHML (*.graphml )", representation::GRAPHML},
        {"   YAML (*.yaml )", representation::YAML},
        {"GRAPHVIZ (*.dot )", representation::GRAPHVIZ},
        {"LEMON", representation::LEMON},
        {"yaml (*.yaml )", representation::UNKNOWN},
        {"Gexf", representation::UNKNOWN},
        {"", representation::UNKNOWN},
        {"UNKNOWN", representation::UNKNOWN},
    };
    for(const auto& c : cases)
        EXPECT_EQ(IODialog::getTypeNameFromFilter(QString::fromLatin1(c.filter)), c.type) << c.filter;
}

TEST_F(IODialogTest, ImportDialogStartsInTheCurrentDirectoryAndRecordsTheChoice)
{
    const QString chosen = path("g.gexf");
    // Opening for writing creates the file, and the temporary closes it at once. It can stay
    // empty, because this call is only expected to give back the name.
    QFile(chosen).open(QIODevice::WriteOnly);
    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::chooseFile(chosen));
    EXPECT_EQ(IODialog::getImportGraphFilename(nullptr, IODialog::DefaultSettingsLabel), chosen);

    ASSERT_EQ(driver.records().size(), 1u);
    const test::DialogRecord& shown = driver.records()[0];
    EXPECT_EQ(shown.className, QStringLiteral("QFileDialog"));
    EXPECT_FALSE(shown.saving);
    EXPECT_EQ(shown.title, QStringLiteral("Choose input file"));
    // No recent directory is stored yet, so the dialog falls back to the working directory.
    EXPECT_EQ(shown.directory, QDir::currentPath());
    EXPECT_EQ(shown.nameFilters, IODialog::getGraphReaderSuffixFilter().split(";;"));
    EXPECT_EQ(setting("recentImportDir").toString(), directoryPath());
    EXPECT_EQ(setting("recentImportFileList").toStringList(), QStringList{chosen});
    EXPECT_EQ(setting("recentImportFile").toString(), chosen);
}

// Ten entries are stored with the chosen file at index 4. It has to move, not be added again: the
// result is the chosen file, then 0 to 3 and 5 to 9, still ten entries.
TEST_F(IODialogTest, ChosenImportFileMovesToTheFrontOfTheRecentList)
{
    const QString chosen = path("g.gexf");
    QFile(chosen).open(QIODevice::WriteOnly);
    QStringList recent;
    for(int i = 0; i < 10; ++i)
        recent << (i == 4 ? chosen : QStringLiteral("/elsewhere/%1.gexf").arg(i));
    setSetting("recentImportFileList", recent);

    ModalDialogDriver driver;
    // The second answer is for the second dialog further down, which opens only after the first
    // choice has been checked.
    driver.then(ModalDialogDriver::chooseFile(chosen)).then(ModalDialogDriver::cancel());
    ASSERT_EQ(IODialog::getImportGraphFilename(nullptr, IODialog::DefaultSettingsLabel), chosen);

    QStringList expected = recent;
    expected.removeAt(4);
    expected.prepend(chosen);
    EXPECT_EQ(setting("recentImportFileList").toStringList(), expected);
    EXPECT_EQ(setting("recentImportDir").toString(), directoryPath());

    // The next dialog starts there; cancelling it records nothing.
    EXPECT_EQ(IODialog::getImportGraphFilename(nullptr, IODialog::DefaultSettingsLabel), QString());
    ASSERT_EQ(driver.records().size(), 2u);
    EXPECT_EQ(driver.records()[1].directory, directoryPath());
    EXPECT_EQ(setting("recentImportFileList").toStringList(), expected);
}

// The list is already full with entries 0 to 9. A new file goes to the front and the last entry,
// 9, drops out, leaving the new file and 0 to 8. The stored paths need not exist to be kept.
TEST_F(IODialogTest, RecentListKeepsTheTenMostRecentFiles)
{
    QStringList recent;
    for(int i = 0; i < 10; ++i)
        recent << QStringLiteral("/elsewhere/%1.gexf").arg(i);
    setSetting("recentImportFileList", recent);
    const QString chosen = path("new.gexf");
    QFile(chosen).open(QIODevice::WriteOnly);

    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::chooseFile(chosen));
    IODialog::getImportGraphFilename(nullptr, IODialog::DefaultSettingsLabel);
    QStringList expected = recent.mid(0, 9);
    expected.prepend(chosen);
    EXPECT_EQ(setting("recentImportFileList").toStringList(), expected);
}

TEST_F(IODialogTest, CancelledImportRecordsNothingAndGivesNoGraph)
{
    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::cancel());
    // An empty file name makes importGraph ask for one. Cancelling then gives a null graph with no
    // error box, hence the single record below.
    EXPECT_EQ(IODialog::importGraph(nullptr, QString(), IODialog::DefaultSettingsLabel), nullptr);
    EXPECT_EQ(driver.records().size(), 1u);
    EXPECT_TRUE(settingKeys().isEmpty()) << settingKeys().join(',').toStdString();
}

TEST_F(IODialogTest, ImportReadsTheChosenFileIntoANewLemonGraph)
{
    // The test goes on with the name returned by write(), since a writer may store the file under
    // a different name from the one it was given.
    const std::string written = io::GraphIO::write(directory.file("g.gexf"), smallGraph(), representation::GEXF);
    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::chooseFile(QString::fromStdString(written)));
    BaseGraph::Ptr graph = IODialog::importGraph(nullptr, QString(), IODialog::DefaultSettingsLabel);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->getImplementationType(), BaseGraph::LEMON_DIRECTED_GRAPH);
    EXPECT_EQ(graph->getVertexCount(), 3u);
    EXPECT_EQ(graph->getEdgeCount(), 2u);
    EXPECT_EQ(setting("recentImportFile").toString().toStdString(), written);
}

TEST_F(IODialogTest, FailedImportThroughTheDialogShowsOneBoxAndStillStandsFirstInTheList)
{
    // The scope below closes the file, so its bytes are on disk before it is read. The XML breaks
    // off inside an attribute, which makes the parser fail.
    const QString broken = path("broken.gexf");
    {
        QFile file(broken);
        file.open(QIODevice::WriteOnly);
        file.write("<gexf><graph><nodes><node id=");
    }
    // Reads the same file directly to learn the library's message, which the box has to carry
    // after its own prefix.
    const QString what = libraryMessage([&] {
        io::GraphIO::read(broken.toStdString(), BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH),
                          representation::UNKNOWN);
    });

    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::chooseFile(broken)).then(ModalDialogDriver::press(QMessageBox::Ok));
    EXPECT_EQ(IODialog::importGraph(nullptr, QString(), IODialog::DefaultSettingsLabel), nullptr);

    ASSERT_EQ(driver.records().size(), 2u);
    const test::DialogRecord& box = driver.records()[1];
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.title, QStringLiteral("Graph Import Failed"));
    EXPECT_EQ(box.text, "Failed to import '" + broken + "': " + what);
    EXPECT_EQ(box.buttons, QMessageBox::Ok);
    // The name is recorded when it is chosen, before the file is read, so a failed import still
    // leads the list.
    EXPECT_EQ(setting("recentImportFileList").toStringList().value(0), broken);
}

// With a file name supplied there is no file dialog, and the settings stay untouched whether the
// import succeeds or fails.
TEST_F(IODialogTest, ImportOfAGivenFileAsksNothingAndRecordsNothing)
{
    const std::string written = io::GraphIO::write(directory.file("g.graphml"), smallGraph(), representation::GRAPHML);
    // No driver exists yet, because a successful import of a given file is expected to open no
    // window.
    EXPECT_EQ(IODialog::importGraph(nullptr, QString::fromStdString(written), IODialog::DefaultSettingsLabel)->getVertexCount(), 3u);

    const QString missing = path("missing.gexf");
    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::press(QMessageBox::Ok));
    EXPECT_EQ(IODialog::importGraph(nullptr, missing, IODialog::DefaultSettingsLabel), nullptr);
    // The single record is the error box; the file dialog was skipped.
    ASSERT_EQ(driver.records().size(), 1u);
    EXPECT_EQ(driver.records()[0].text,
              "Failed to import '" + missing + "': tessal::GraphIO::read: file '" + missing + "' does not exist");
    EXPECT_TRUE(settingKeys().isEmpty());
}

// A suffix is added when the typed name has none that is known in exactly that case: "out.GEXF"
// becomes "out.GEXF.gexf". Names that already carry a suffix of the selected format are kept, and
// "xml" counts as one for GEXF.
TEST_F(IODialogTest, ExportNameWithoutSuffixGetsTheSelectedFiltersWithoutQuestion)
{
    const struct
    {
        const char* typed;
        const char* filter;
        // The name that goes into the settings. For "legacy.xml" it differs from the file written,
        // "legacy.xml.gexf", because the writer adds its suffix after the name has been recorded.
        const char* accepted;
        const char* written; // the GEXF writer stores "g.xml" as "g.xml.gexf"
        const char* marker;  // a text every file of the format holds
    } cases[] = {
        {"out", "GEXF", "out.gexf", "out.gexf", "<gexf"},
        {"out.GEXF", "GEXF", "out.GEXF.gexf", "out.GEXF.gexf", "<gexf"},
        {"net", "GRAPHML", "net.graphml", "net.graphml", "<graphml"},
        {"list", "YAML", "list.yaml", "list.yaml", "label"},
        {"same.gexf", "GEXF", "same.gexf", "same.gexf", "<gexf"},
        {"legacy.xml", "GEXF", "legacy.xml", "legacy.xml.gexf", "<gexf"},
    };
    for(const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        ModalDialogDriver driver;
        // The filter is given by the beginning of its entry, so "GEXF" selects "GEXF (*.gexf *.xml
        // )".
        driver.then(ModalDialogDriver::chooseFile(path(c.typed), QString::fromLatin1(c.filter)));
        IODialog::exportGraph(smallGraph(), nullptr, IODialog::DefaultSettingsLabel);
        EXPECT_EQ(driver.records().size(), 1u) << "a question was asked";
        EXPECT_NE(content(path(c.written)).find(c.marker), std::string::npos) << c.written;
        EXPECT_EQ(setting("recentExportFile").toString(), path(c.accepted));
        // The settings carry over from case to case, so only the front of the growing list is
        // compared.
        EXPECT_EQ(setting("recentExportFileList").toStringList().value(0), path(c.accepted));
        EXPECT_EQ(setting("recentExportDir").toString(), directoryPath());
    }
    // Opens one more export dialog just to look at it. The record is returned by value because the
    // driver goes away with the lambda.
    const test::DialogRecord shown = [&] {
        ModalDialogDriver driver;
        driver.then(ModalDialogDriver::cancel());
        IODialog::exportGraph(smallGraph(), nullptr, IODialog::DefaultSettingsLabel);
        return driver.records().at(0);
    }();
    // Exports are offered the formats that can be read back, under the import caption.
    EXPECT_TRUE(shown.saving);
    EXPECT_EQ(shown.title, QStringLiteral("Choose input file"));
    EXPECT_EQ(shown.nameFilters, IODialog::getGraphReaderSuffixFilter().split(";;"));
    // The directory recorded by the exports above, no longer the working directory.
    EXPECT_EQ(shown.directory, directoryPath());
}

// The typed name "out" does not exist, but its completed form "out.gexf" does, so the question
// comes after the suffix is added. No leads back to the file dialog; Yes replaces the file.
TEST_F(IODialogTest, CompletedExportNameThatExistsIsQuestionedAndNoAsksAgain)
{
    const QString existing = path("out.gexf");
    {
        QFile file(existing);
        file.open(QIODevice::WriteOnly);
        // Known content that tells an untouched file from an overwritten one.
        file.write("keep me");
    }
    {
        ModalDialogDriver driver;
        driver.then(ModalDialogDriver::chooseFile(path("out"), QStringLiteral("GEXF")))
            .then(ModalDialogDriver::press(QMessageBox::No))
            .then(ModalDialogDriver::chooseFile(path("other"), QStringLiteral("GEXF")));
        IODialog::exportGraph(smallGraph(), nullptr, IODialog::DefaultSettingsLabel);
        // File dialog, question, file dialog: the second choice, "other.gexf", is new and raises
        // no question.
        ASSERT_EQ(driver.records().size(), 3u);
        EXPECT_EQ(driver.records()[1].icon, QMessageBox::Question);
        EXPECT_EQ(driver.records()[1].title, QStringLiteral("Choose input file"));
        EXPECT_EQ(driver.records()[1].text, QStringLiteral("out.gexf already exists.\nDo you want to replace it?"));
        EXPECT_EQ(driver.records()[1].buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(driver.records()[1].defaultButton, QMessageBox::No);
        EXPECT_EQ(driver.records()[2].className, QStringLiteral("QFileDialog"));
        EXPECT_EQ(content(existing), "keep me");
        EXPECT_NE(content(path("other.gexf")).find("<gexf"), std::string::npos);
        // The refused name is not recorded; only the name finally accepted enters the list.
        EXPECT_EQ(setting("recentExportFileList").toStringList(), QStringList{path("other.gexf")});
    }

    // The first driver has ended with its scope, so this one answers the second export on its own.
    ModalDialogDriver again;
    again.then(ModalDialogDriver::chooseFile(path("out"), QStringLiteral("GEXF")))
        .then(ModalDialogDriver::press(QMessageBox::Yes));
    IODialog::exportGraph(smallGraph(), nullptr, IODialog::DefaultSettingsLabel);
    EXPECT_NE(content(existing).find("<gexf"), std::string::npos);
}

// Retry returns to the file dialog, and Ignore goes on with the name as typed. Four windows
// result: dialog, question, dialog, question.
TEST_F(IODialogTest, SuffixOfAnotherFormatIsQuestionedRetryAsksAgainIgnoreKeepsIt)
{
    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::chooseFile(path("out.graphml"), QStringLiteral("GEXF")))
        .then(ModalDialogDriver::press(QMessageBox::Retry))
        .then(ModalDialogDriver::chooseFile(path("out.graphml")))
        .then(ModalDialogDriver::press(QMessageBox::Ignore));
    IODialog::exportGraph(smallGraph(), nullptr, IODialog::DefaultSettingsLabel);

    ASSERT_EQ(driver.records().size(), 4u);
    const test::DialogRecord& question = driver.records()[1];
    EXPECT_EQ(question.icon, QMessageBox::Question);
    EXPECT_EQ(question.title, QStringLiteral("Filename Extension Ambiguity"));
    EXPECT_EQ(question.text, "Extension is ambiguous: '" + path("out.graphml") +
                                 "' has extension 'graphml', but selected filter for export was 'gexf'");
    EXPECT_EQ(question.buttons, QMessageBox::Retry | QMessageBox::Ignore);
    // The second round shows the filter chosen in the first.
    EXPECT_TRUE(driver.records()[2].selectedNameFilter.startsWith(QStringLiteral("GEXF")));
    // The file holds GraphML although GEXF was selected: after Ignore the suffix of the name sets
    // the format.
    EXPECT_NE(content(path("out.graphml")).find("<graphml"), std::string::npos);
    EXPECT_EQ(setting("recentExportFileList").toStringList(), QStringList{path("out.graphml")});
}

// The filters offered for export have no GRAPHVIZ entry, so a dot file is reached by typing the
// suffix and answering Ignore. The question names both formats by suffix, 'dot' and 'yaml', not by
// filter text.
TEST_F(IODialogTest, IgnoredSuffixDecidesTheWrittenFormat)
{
    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::chooseFile(path("out.dot"), QStringLiteral("YAML")))
        .then(ModalDialogDriver::press(QMessageBox::Ignore));
    IODialog::exportGraph(smallGraph(), nullptr, IODialog::DefaultSettingsLabel);
    ASSERT_EQ(driver.records().size(), 2u);
    EXPECT_EQ(driver.records()[1].text, "Extension is ambiguous: '" + path("out.dot") +
                                            "' has extension 'dot', but selected filter for export was 'yaml'");
    EXPECT_NE(content(path("out.dot")).find("digraph"), std::string::npos);
}

// A suffix that belongs to no format gives an error box instead of the ambiguity question. The
// failure comes before the name is recorded, so the settings stay empty as well as the directory.
TEST_F(IODialogTest, UnknownSuffixIsReportedAndNothingIsWrittenOrRecorded)
{
    const QString typed = path("out.txt");
    const QString what = libraryMessage([&] { io::GraphIO::getTypeFromFilename(typed.toStdString()); });
    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::chooseFile(typed, QStringLiteral("GEXF")))
        .then(ModalDialogDriver::press(QMessageBox::Ok));
    IODialog::exportGraph(smallGraph(), nullptr, IODialog::DefaultSettingsLabel);
    ASSERT_EQ(driver.records().size(), 2u);
    EXPECT_EQ(driver.records()[1].icon, QMessageBox::Critical);
    EXPECT_EQ(driver.records()[1].title, QStringLiteral("Graph Export Failed"));
    EXPECT_EQ(driver.records()[1].text, "Export of graph to '" + typed + "' failed " + what);
    // Pins the library's own wording, including the two blanks after the colon; the box text above
    // is only compared with whatever the library said.
    EXPECT_EQ(what, QStringLiteral("tessal::GraphIO::getTypeFromSuffix:  unknown suffix 'txt'"));
    EXPECT_TRUE(QDir(directoryPath()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(settingKeys().isEmpty()) << settingKeys().join(',').toStdString();
}

// Here the suffix is a known one and the failure comes from the writing itself, by which time the
// name has been recorded. Two causes are covered: a format without a writer and a graph without
// vertices.
TEST_F(IODialogTest, FailedWriteIsReportedAndTheNameStaysRecorded)
{
    const QString lemon = path("out.lemon");
    const QString noWriter = libraryMessage(
        [&] { io::GraphIO::write(lemon.toStdString(), smallGraph(), representation::UNKNOWN); });
    // This direct call uses the same file name as the later export. Had it left a file behind, the
    // export would ask about replacing it and the queued answers would no longer fit.
    const QString empty = libraryMessage([&] {
        io::GraphIO::write(path("empty.gexf").toStdString(), BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH),
                           representation::UNKNOWN);
    });

    ModalDialogDriver driver;
    // The first three answers belong to the lemon export: choice, ambiguity question, error box.
    // The last two belong to the empty graph, whose name is completed to "empty.gexf" without a
    // question.
    driver.then(ModalDialogDriver::chooseFile(lemon, QStringLiteral("GEXF")))
        .then(ModalDialogDriver::press(QMessageBox::Ignore))
        .then(ModalDialogDriver::press(QMessageBox::Ok))
        .then(ModalDialogDriver::chooseFile(path("empty"), QStringLiteral("GEXF")))
        .then(ModalDialogDriver::press(QMessageBox::Ok));
    IODialog::exportGraph(smallGraph(), nullptr, IODialog::DefaultSettingsLabel);
    IODialog::exportGraph(BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH), nullptr,
                          IODialog::DefaultSettingsLabel);

    // Records 2 and 4 are the two error boxes; the others are the file dialogs and the question.
    ASSERT_EQ(driver.records().size(), 5u);
    EXPECT_EQ(driver.records()[2].title, QStringLiteral("Graph Export Failed"));
    EXPECT_EQ(driver.records()[2].text, "Export of graph to '" + lemon + "' failed " + noWriter);
    EXPECT_EQ(driver.records()[4].text, "Export of graph to '" + path("empty.gexf") + "' failed " + empty);
    // Most recent first, so the second failed export stands before the first.
    EXPECT_EQ(setting("recentExportFileList").toStringList(), (QStringList{path("empty.gexf"), lemon}));
}

// The name is followed from the dialog to the disk, the settings and back through an import, so a
// wrong conversion at one of these steps shows up.
TEST_F(IODialogTest, NonAsciiFileNamesAreWrittenAndReadUnderExactlyThatName)
{
    // UTF-8 spelling of the name chosen in the dialog.
    const std::string utf8 = directory.file("K\xc3\xbcrbisfeld-\xe3\x82\xb0\xe3\x83\xa9\xe3\x83\x95");
    const QString typed = QString::fromStdString(utf8);
    ModalDialogDriver driver;
    driver.then(ModalDialogDriver::chooseFile(typed, QStringLiteral("GRAPHML")));
    IODialog::exportGraph(smallGraph(), nullptr, IODialog::DefaultSettingsLabel);

    // Looks for the file by its raw UTF-8 bytes, while the next check lists the directory through
    // Qt; both must see the same single name.
    EXPECT_TRUE(boost::filesystem::exists(utf8 + ".graphml"));
    ASSERT_EQ(QDir(directoryPath()).entryList(QDir::Files), QStringList{QFileInfo(typed).fileName() + ".graphml"});
    EXPECT_EQ(setting("recentExportFile").toString(), typed + ".graphml");

    BaseGraph::Ptr back = IODialog::importGraph(nullptr, typed + ".graphml", IODialog::DefaultSettingsLabel);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getVertexCount(), 3u);
    std::vector<std::string> labels;
    for(const Vertex::Ptr& vertex : back->getAllVertices())
        labels.push_back(vertex->getLabel());
    // The order of vertices after reading is not assumed; the non-ASCII label only has to be among
    // them, byte for byte.
    EXPECT_NE(std::find(labels.begin(), labels.end(), "M\xc3\xbchlenweg"), labels.end());
}

} // namespace
} // namespace dialogs
} // namespace gui
} // namespace tessal
