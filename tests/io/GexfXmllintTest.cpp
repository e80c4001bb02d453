// The xmllint re-indentation of written GEXF files: how xmllint is started, where its output goes,
// and what is left when it is missing, fails, or its output cannot replace the file. Stand-ins for
// xmllint are small shell scripts put alone on the search path.
#include "GexfTestElements.hpp"
#include "platform/GexfTestSupport.hpp"
#include "support/ScopedEnvironment.hpp"
#include "support/TestFiles.hpp"
#include "support/TestSupport.hpp"

#include <tessal/GraphIO.hpp>

#include <gexf/Reader.hpp>
#include <vardek/logging/Logger.hpp>
#include <vardek/util/Process.hpp>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tessal;
using namespace tessal::test;
using tessal::io::GraphIO;
using vardek::logging::ScopedCapture;

namespace {

mode_t modeOf(const std::string& path)
{
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

const char* const kTrying = "Trying to format gexf using xmllint: '";

std::string failedText(const std::string& file)
{
    return "Gexf file '" + file + "' written, but proper formatting failed -- make sure that xmllint is installed";
}

/// The writer's priority-4 messages about xmllint (the registries log at that priority too, when
/// they are created).
std::vector<std::string> formatting(const ScopedCapture& log)
{
    std::vector<std::string> texts;
    for(const std::string& text : log.texts(vardek::logging::Info))
        if(text.rfind(kTrying, 0) == 0 || text.rfind("Gexf file '", 0) == 0)
            texts.push_back(text);
    return texts;
}

class GexfXmllint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        boost::filesystem::create_directory(bin());
        graph = lemonGraph();
        graph->addVertex(std::make_shared<Vertex>("v"));
    }

    std::string bin() const { return tools.file("bin"); }
    std::string record() const { return tools.file("record"); }
    /// PATH for the rest of the test.
    void setPath(const std::string& path) { environment.set("PATH", path); }

    /// Puts a shell script named xmllint alone on the search path; `body` runs with the usual
    /// tools and the variable RECORD naming a file it may write.
    void fakeXmllint(const std::string& body)
    {
        writeFile(bin() + "/xmllint", "#!/bin/sh\nPATH=/usr/bin:/bin\nRECORD='" + record() + "'\n" + body + "\n", 0755);
        setPath(bin());
    }

    /// Writes the graph through the front end as GEXF and returns the name written.
    std::string write(const std::string& name) { return GraphIO::write(name, graph, representation::GEXF); }

    /// The file as the GEXF layer writes it, without xmllint.
    std::string unformatted()
    {
        TemporaryDirectory reference;
        setPath(tools.file("empty"));
        const std::string path = write(reference.file("g"));
        std::string text = readFile(path);
        referenceMode = modeOf(path);
        return text;
    }

    TemporaryDirectory directory;
    TemporaryDirectory tools;
    BaseGraph::Ptr graph;
    mode_t referenceMode = 0;
    ScopedEnvironment environment;
};

// A fake xmllint that records its arguments and what its standard input is, then prints a
// document of its own.
const char* const kRecordingXmllint = "printf '%s\\n' \"$@\" > \"$RECORD\"\n"
                                      "readlink /proc/$$/fd/0 >> \"$RECORD\"\n"
                                      "echo '<formatted/>'";

} // namespace

TEST_F(GexfXmllint, ItsOutputReplacesTheFile)
{
    unformatted();
    fakeXmllint(kRecordingXmllint);
    ScopedCapture log;
    const std::string file = write(directory.file("g"));
    EXPECT_EQ(directory.file("g.gexf"), file);

    EXPECT_EQ("<formatted/>\n", readFile(file));
    EXPECT_EQ("--encode\nUTF-8\n--format\n" + file + "\n/dev/null\n", readFile(record()));
    EXPECT_EQ(std::vector<std::string>{"g.gexf"}, entryNames(directory.path()));
    // The file keeps the permissions of a written file, not those of a temporary one.
    EXPECT_EQ(referenceMode, modeOf(file));

    const std::vector<std::string> infos = formatting(log);
    ASSERT_EQ(1u, infos.size());
    // xmllint writes into a hidden temporary file beside the target.
    const std::string command = kTrying + bin() + "/xmllint --encode UTF-8 --format " + file + " > " +
                                directory.file(".g.gexf.tmp-");
    EXPECT_EQ(0u, infos[0].rfind(command, 0)) << infos[0];
    EXPECT_EQ(command.size() + 7, infos[0].size()) << infos[0]; // six random characters and "'"
}

TEST_F(GexfXmllint, WithoutXmllintTheFileStaysAsWritten)
{
    const std::string expected = unformatted();
    setPath(tools.file("empty"));
    ScopedCapture log;
    const std::string file = write(directory.file("g.gexf"));
    EXPECT_EQ(expected, readFile(file));
    EXPECT_EQ(std::vector<std::string>{"g.gexf"}, entryNames(directory.path()));
    const std::vector<std::string> infos = formatting(log);
    ASSERT_EQ(2u, infos.size());
    EXPECT_EQ(0u, infos[0].rfind(kTrying + std::string("xmllint --encode UTF-8 --format ") + file, 0)) << infos[0];
    EXPECT_EQ(failedText(file), infos[1]);
}

TEST_F(GexfXmllint, AFailingXmllintLeavesTheFileAsWritten)
{
    const std::string expected = unformatted();
    fakeXmllint("echo '<partial'\nexit 3");
    ScopedCapture log;
    const std::string file = write(directory.file("g"));
    EXPECT_EQ(expected, readFile(file));
    EXPECT_EQ(std::vector<std::string>{"g.gexf"}, entryNames(directory.path()));
    EXPECT_EQ(failedText(file), formatting(log).back());
}

TEST_F(GexfXmllint, ANameWithABlankIsNotReindented)
{
    fakeXmllint(kRecordingXmllint);
    ScopedCapture log;
    const std::string file = write(directory.file("my graph"));
    EXPECT_EQ(directory.file("my graph.gexf"), file);
    EXPECT_EQ(1u, gexf::readFile(file).nodes().size());
    EXPECT_FALSE(boost::filesystem::exists(record()));
    EXPECT_TRUE(formatting(log).empty());
}

TEST_F(GexfXmllint, ARelativeNameStartingWithADashIsNoOption)
{
    fakeXmllint(kRecordingXmllint);
    const boost::filesystem::path working = boost::filesystem::current_path();
    boost::filesystem::current_path(directory.path());
    std::string file;
    EXPECT_NO_THROW(file = write("-g"));
    boost::filesystem::current_path(working);
    EXPECT_EQ("-g.gexf", file);
    EXPECT_EQ("--encode\nUTF-8\n--format\n./-g.gexf\n/dev/null\n", readFile(record()));
    EXPECT_EQ("<formatted/>\n", readFile(directory.file("-g.gexf")));
    EXPECT_EQ(std::vector<std::string>{"-g.gexf"}, entryNames(directory.path()));
}

TEST_F(GexfXmllint, AFailedRenameThrowsAndRemovesTheOutput)
{
    // This xmllint puts a directory in the place of the file, so its output cannot replace it.
    fakeXmllint("rm -f \"$4\"\nmkdir \"$4\"\ntouch \"$4/keep\"\necho '<formatted/>'");
    EXPECT_EQ("tessal::io::GexfWriter::write: Failed to rename file after performing xmlling",
              thrownText<std::runtime_error>([&] { write(directory.file("g")); }));
    EXPECT_EQ(std::vector<std::string>{"g.gexf"}, entryNames(directory.path()));
}

TEST_F(GexfXmllint, TheInstalledXmllintReindentsAReadableFile)
{
    if(vardek::util::findExecutable("xmllint").empty())
        GTEST_SKIP() << "xmllint is not installed";
    auto special = std::make_shared<Vertex>("Z\xC3\xBCrich & <Co>\t\"q\"");
    graph->addVertex(special);
    graph->addEdge(std::make_shared<Edge>(special, special, "loop"));
    ScopedCapture log;
    const std::string file = write(directory.file("g"));
    const std::vector<std::string> infos = formatting(log);
    ASSERT_EQ(1u, infos.size());
    EXPECT_EQ(0u, infos[0].rfind(kTrying, 0)) << infos[0];
    EXPECT_EQ(std::vector<std::string>{"g.gexf"}, entryNames(directory.path()));

    BaseGraph::Ptr read = lemonGraph();
    GraphIO::read(file, read, representation::UNKNOWN);
    std::vector<std::string> vertices = describeVertices(*read);
    std::reverse(vertices.begin(), vertices.end()); // the read graph lists the file's last node first
    EXPECT_EQ(describeVertices(*graph), vertices);
    EXPECT_EQ(describeEdges(*graph), describeEdges(*read));
}
