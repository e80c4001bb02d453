// What every writer does to the file it replaces: a full disk (a small tmpfs) or a target that is
// no regular file leaves the old file as it was, a link is followed and stays, long names work,
// and what a writer writes its reader reads (also texts beyond libxml2's 10 MB limit).
#include "IoTestElements.hpp"
#include "support/TestSupport.hpp"

#include <tessal/GraphIO.hpp>
#include <tessal/io/GVGraph.hpp>
#include <tessal/io/GraphvizWriter.hpp>

#include <boost/filesystem.hpp>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tessal;
using namespace tessal::test;
using representation::Type;

namespace {

/// Every format that has a writer, with the name the front end stores for "g.<suffix>".
struct Format
{
    // Most tests pass UNKNOWN to the front end and let the suffix settle the format; this value is
    // for looking up the reader and for writing the huge files with a named format.
    Type type;
    std::string suffix;
};

const std::vector<Format>& writtenFormats()
{
    // The order counts: ALabelBeyondTenMegabytesReadsBack takes entries 0 and 1 as the XML
    // formats, so GEXF and GraphML must stay in front.
    static const std::vector<Format> formats = {
        {representation::GEXF, "gexf"},
        {representation::GRAPHML, "graphml"},
        {representation::YAML, "yaml"},
        {representation::GRAPHVIZ, "dot"},
    };
    return formats;
}

/// A graph whose files are some hundred kilobytes in every format.
BaseGraph::Ptr largeGraph()
{
    BaseGraph::Ptr graph = lemonGraph();
    Vertex::PtrList vertices;
    for(int i = 0; i < 300; ++i)
    {
        // The pointers are kept so that the edges below are built on the same vertex objects that
        // the graph received.
        vertices.push_back(std::make_shared<Vertex>("vertex-number-" + std::to_string(i)));
        graph->addVertex(vertices.back());
    }
    // Edge i runs from vertex i % 300 to vertex (i * 7) % 300, so edge 301 joins vertices 1 and 7.
    // Edges 1 and 601 join the same two, which gives every pair three parallel edges, and vertices
    // whose number is a multiple of 50 get loops.
    for(int i = 0; i < 900; ++i)
        graph->addEdge(std::make_shared<Edge>(vertices[i % 300], vertices[(i * 7) % 300], "edge-" + std::to_string(i)));
    return graph;
}

/// A tmpfs of 256 kB mounted on a fresh directory for one test, unmounted when the object goes.
class SmallFileSystem
{
public:
    SmallFileSystem()
    {
        // Mounting needs privileges that a normal user lacks, so a failure is kept as text for the
        // test to skip on instead of being thrown.
        if(::mount("tessal-test", mDirectory.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k,mode=0700") != 0)
            mError = std::strerror(errno);
    }
    ~SmallFileSystem()
    {
        // An empty error text means that the mount succeeded, and only then is there something to
        // unmount. This body runs before mDirectory is destroyed, so the directory is an ordinary
        // one again by then; MNT_DETACH lets the unmount succeed even while a file on it is still
        // open.
        if(mError.empty())
            ::umount2(mDirectory.path().c_str(), MNT_DETACH);
    }
    // A copy would unmount the same directory a second time.
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    /// Why it could not be mounted; empty when it is.
    const std::string& error() const { return mError; }
    std::string file(const std::string& name) const { return mDirectory.file(name); }

    /// Fills what is left of the file system with one file.
    void fill()
    {
        // Call this only when error() is empty: without the mount, the loop would fill the file
        // system that holds the temporary directory.
        std::FILE* filler = std::fopen(file("filler").c_str(), "wb");
        ASSERT_NE(nullptr, filler);
        const std::string block(4096, 'f');
        // Flushing after each block hands it to the kernel at once, so a full disk shows up here
        // and not later in the stdio buffer. At 256 kB the loop ends after at most 64 blocks of
        // 4096 bytes.
        while(std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0)
        {}
        std::fclose(filler);
    }

    size_t entryCount() const
    {
        // Names with a leading dot count too, so a hidden temporary file would be noticed.
        return static_cast<size_t>(std::distance(boost::filesystem::directory_iterator(mDirectory.path()),
                                                 boost::filesystem::directory_iterator()));
    }

private:
    TemporaryDirectory mDirectory;
    std::string mError;
};

} // namespace

TEST(WrittenFiles, AFullDiskFailsEveryWriterAndLeavesTheOldFile)
{
    SmallFileSystem disk;
    if(!disk.error().empty())
        GTEST_SKIP() << "cannot mount a small tmpfs (" << disk.error() << "); the full-disk case needs root";
    // The old files must be there before fill(), which leaves no room for them.
    for(const Format& format : writtenFormats())
        writeFile(disk.file("g." + format.suffix), "old " + format.suffix + "\n");
    disk.fill();
    const BaseGraph::Ptr graph = largeGraph();
    for(const Format& format : writtenFormats())
    {
        const std::string path = disk.file("g." + format.suffix);
        const std::string error =
            thrownText<std::runtime_error>([&] { io::GraphIO::write(path, graph, representation::UNKNOWN); });
        // The system's own text for the error shows that the write failed for lack of space and
        // not for some other reason, such as an unsupported graph.
        EXPECT_NE(std::string::npos, error.find("No space left on device")) << format.suffix << ": " << error;
        EXPECT_EQ("old " + format.suffix + "\n", readFile(path)) << format.suffix;
    }
    // Graphviz's other output formats alike.
    const std::string png = disk.file("g.png");
    // Unlike the four targets above, this one does not exist yet, so the failed write must not
    // leave even an empty file under its name.
    EXPECT_NE(std::string::npos,
              thrownText<std::runtime_error>([&] { io::GraphvizWriter("dot", "png").write(png, graph); })
                  .find("No space left on device"));
    EXPECT_FALSE(boost::filesystem::exists(png));
    // No temporary file is left behind: the old files and the filler only.
    EXPECT_EQ(writtenFormats().size() + 1, disk.entryCount());
}

TEST(WrittenFiles, ATargetThatIsNoRegularFileIsRefusedAndStays)
{
    TemporaryDirectory directory;
    const BaseGraph::Ptr graph = largeGraph();
    for(const Format& format : writtenFormats())
    {
        // The suffix is needed on all three targets, as the front end gets no other hint of the
        // format; that is also why the device is reached through a link with a suitable name.
        const std::string folder = directory.file("folder." + format.suffix);
        const std::string fifo = directory.file("fifo." + format.suffix);
        const std::string device = directory.file("device." + format.suffix); // a link to /dev/full
        boost::filesystem::create_directory(folder);
        // Nobody reads from this FIFO, so a writer that simply opened it would block and hang the
        // test.
        ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
        ASSERT_EQ(0, ::symlink("/dev/full", device.c_str()));
        for(const std::string& path : {folder, fifo, device})
        {
            EXPECT_THROW(io::GraphIO::write(path, graph, representation::UNKNOWN), std::runtime_error) << path;
            // This check follows links, so it catches a folder, FIFO or link that was replaced by
            // a regular file.
            EXPECT_FALSE(boost::filesystem::is_regular_file(path)) << path;
        }
        EXPECT_TRUE(boost::filesystem::is_symlink(device));
    }
    // Three targets for each format and nothing else: no temporary file may remain after a
    // refusal.
    EXPECT_EQ(3 * writtenFormats().size(), static_cast<size_t>(std::distance(
                                               boost::filesystem::directory_iterator(directory.path()),
                                               boost::filesystem::directory_iterator())));
}

TEST(WrittenFiles, ALinkIsFollowedAndStays)
{
    TemporaryDirectory directory;
    boost::filesystem::create_directory(directory.file("data"));
    BaseGraph::Ptr graph = lemonGraph();
    graph->addVertex(std::make_shared<Vertex>("through-the-link"));
    for(const Format& format : writtenFormats())
    {
        const std::string real = directory.file("data/real." + format.suffix);
        const std::string link = directory.file("link." + format.suffix);
        writeFile(real, "old\n");
        // The link text is relative to the directory of the link, not to the working directory of
        // the test, so the writer has to resolve it from there.
        ASSERT_EQ(0, ::symlink(("data/real." + format.suffix).c_str(), link.c_str()));
        io::GraphIO::write(link, graph, representation::UNKNOWN);
        EXPECT_TRUE(boost::filesystem::is_symlink(link)) << format.suffix;
        EXPECT_NE(std::string::npos, readFile(real).find("through-the-link")) << format.suffix;
    }
}

TEST(WrittenFiles, ANameOf250CharactersIsWrittenAndReadBack)
{
    TemporaryDirectory directory;
    BaseGraph::Ptr graph = lemonGraph();
    graph->addVertex(std::make_shared<Vertex>("long"));
    for(const Format& format : writtenFormats())
    {
        // The dot and the suffix are part of the 250 characters: for "yaml" that is 245 + 1 + 4.
        // Linux file systems commonly allow 255, so a temporary name that adds more than five
        // characters to the target name would be too long.
        const std::string path = directory.file(std::string(249 - format.suffix.size(), 'n') + "." + format.suffix);
        ASSERT_EQ(250u, path.size() - directory.path().size() - 1);
        EXPECT_EQ(path, io::GraphIO::write(path, graph, representation::UNKNOWN)) << format.suffix;
        // A format without a registered reader is only written.
        if(io::GraphIO::msReaders.count(format.type))
        {
            BaseGraph::Ptr back = lemonGraph();
            io::GraphIO::read(path, back, representation::UNKNOWN);
            EXPECT_EQ(std::vector<std::string>{"vertex tessal::Vertex 'long'"}, describe(*back)) << format.suffix;
        }
    }
}

TEST(WrittenFiles, ALabelBeyondTenMegabytesReadsBack)
{
    TemporaryDirectory directory;
    // 11 * 1024 * 1024 is 11534336 characters, above the limit whether a megabyte is counted as
    // 10^6 or 2^20 bytes.
    const std::string label(std::size_t{11} * 1024 * 1024, 'L');
    BaseGraph::Ptr graph = lemonGraph();
    auto vertex = std::make_shared<Vertex>(label);
    graph->addVertex(vertex);
    // A loop puts the long text into an edge label as well without a second huge vertex label.
    graph->addEdge(std::make_shared<Edge>(vertex, vertex, label));
    for(const Format& format : {writtenFormats()[0], writtenFormats()[1]})
    {
        const std::string path = io::GraphIO::write(directory.file("huge." + format.suffix), graph, format.type);
        BaseGraph::Ptr back = lemonGraph();
        io::GraphIO::read(path, back, representation::UNKNOWN);
        // This must stop the test on a mismatch, because the next lines take element 0.
        ASSERT_EQ(1u, back->getVertexCount()) << format.suffix;
        EXPECT_EQ(label, back->getAllVertices()[0]->getLabel()) << format.suffix;
        EXPECT_EQ(label, back->getAllEdges()[0]->getLabel()) << format.suffix;
    }
}

TEST(WrittenFiles, ReadersRefuseANullGraph)
{
    const std::string path = dataPath("graphml/valid/plain.graphml");
    // All three readers get the same GraphML file, so the null graph has to be noticed before the
    // content is judged: a parse failure would be another exception type.
    for(representation::Type type : {representation::GEXF, representation::GRAPHML, representation::YAML})
        EXPECT_THROW(io::GraphIO::msReaders.at(type)->read(path, BaseGraph::Ptr()), std::invalid_argument);
    EXPECT_THROW(io::GraphIO::read(path, BaseGraph::Ptr(), representation::GRAPHML), std::invalid_argument);
    // The path names a sample file that other tests read, so the writer must throw before it
    // touches its target.
    EXPECT_THROW(io::GraphvizWriter().write(path, BaseGraph::Ptr()), std::invalid_argument);
    EXPECT_THROW(io::GVGraph(BaseGraph::Ptr(), "g", 0.0), std::invalid_argument);
}

TEST(WrittenFiles, ReadersRefuseWhatIsNoRegularFileWithoutWaiting)
{
    TemporaryDirectory directory;
    for(const char* suffix : {"gexf", "graphml", "yaml"})
    {
        const std::string folder = directory.file(std::string("folder.") + suffix);
        const std::string fifo = directory.file(std::string("fifo.") + suffix); // no writer: it would block
        const std::string device = directory.file(std::string("zero.") + suffix); // endless zeros
        boost::filesystem::create_directory(folder);
        ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
        ASSERT_EQ(0, ::symlink("/dev/zero", device.c_str()));
        for(const std::string& path : {folder, fifo, device})
        {
            BaseGraph::Ptr graph = lemonGraph();
            graph->addVertex(std::make_shared<Vertex>("keep"));
            const std::string error =
                thrownText<std::runtime_error>([&] { io::GraphIO::read(path, graph, representation::UNKNOWN); });
            // The message goes on with the kind of file, which differs between the three paths, so
            // only the common part is compared.
            EXPECT_NE(std::string::npos, error.find("not a regular file but a")) << error;
            // A reader that replaces the graph's content must check the file before it clears the
            // graph.
            EXPECT_EQ(std::vector<std::string>{"vertex tessal::Vertex 'keep'"}, describe(*graph)) << path;
        }
    }
}
