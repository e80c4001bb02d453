// The readers on the sample files that say what the library makes of them (tests/data/<format>,
// the files with an ".expected" companion): files of other tools, hand-edited ones, and refusals
// that leave the graph alone. One suite, a row per format.
#include "FormatCases.hpp"
#include "IoTestElements.hpp"
#include "support/TestSupport.hpp"

#include <tessal/io/GexfReader.hpp>
#include <tessal/io/GraphMLReader.hpp>
#include <tessal/io/YamlReader.hpp>

#include <gtest/gtest.h>
#include <vardek/logging/Logger.hpp>

#include <ostream>
#include <stdexcept>

using namespace tessal;
using namespace tessal::test;

namespace {

/// How one format is read and what its reader does besides filling the graph.
struct SampleFormat
{
    std::string name;   ///< the folder under tests/data, and the first part of the case names
    std::string suffix; ///< of the sample files
    void (*read)(const std::string& path, const BaseGraph::Ptr& graph);
    /// Whether reading a file replaces what the graph held (GEXF, YAML) or adds to it (GraphML):
    /// a valid file is read into a graph that holds one vertex if it replaces, an empty one if not.
    bool replaces;
    /// The one priority-4 record that reading a valid file writes, "{file}" standing for its path;
    /// empty: none.
    std::string notice;
    /// The start of the failures that the reader also logs at priority 2, with the text it
    /// throws; empty: it logs none.
    std::string loggedFailure;
    /// Whether every failure is a `std::runtime_error`; the GEXF reader passes an element's own
    /// deserialization error (a `std::invalid_argument` of the test elements) on unchanged.
    bool failsWithRuntimeError;
};

/// Reads `path` into `graph` with a new reader of the format.
template <typename Reader>
void readWith(const std::string& path, const BaseGraph::Ptr& graph)
{
    Reader().read(path, graph);
}

const std::vector<SampleFormat>& sampleFormats()
{
    static const std::vector<SampleFormat> formats = {
        {"gexf", ".gexf", readWith<io::GexfReader>, true, "", "", false},
        {"graphml", ".graphml", readWith<io::GraphMLReader>, false, "", "", true},
        {"yaml", ".yaml", readWith<io::YamlReader>, true, "importing graph from file '{file}'",
         "tessal::io::YamlReader: ", true},
    };
    return formats;
}

/// One sample file of one format.
struct Sample
{
    const SampleFormat* format;
    FormatCase file;
};

void PrintTo(const Sample& sample, std::ostream* out)
{
    *out << sample.format->name << "/" << sample.file.name;
}

/// The samples of every format in tests/data/<format>/<folder>.
std::vector<Sample> samples(const std::string& folder)
{
    std::vector<Sample> all;
    for(const SampleFormat& format : sampleFormats())
        for(const FormatCase& file : formatCases(format.name + "/" + folder, format.suffix))
            all.push_back({&format, file});
    return all;
}

/// "<format>_<case>", the case in the form of `caseName`.
std::string sampleName(const ::testing::TestParamInfo<Sample>& info)
{
    return info.param.format->name + "_" + caseName(::testing::TestParamInfo<FormatCase>(info.param.file, info.index));
}

const std::string kBefore = "there before";

class ValidSampleFile : public ::testing::TestWithParam<Sample>
{};

class InvalidSampleFile : public ::testing::TestWithParam<Sample>
{};

} // namespace

TEST_P(ValidSampleFile, ReadsWhatItsExpectationSays)
{
    const SampleFormat& format = *GetParam().format;
    const FormatCase& file = GetParam().file;
    BaseGraph::Ptr graph = lemonGraph();
    if(format.replaces)
        graph->addVertex(std::make_shared<Vertex>(kBefore));
    vardek::logging::ScopedCapture log;
    StderrCapture stderrText;
    format.read(file.path, graph);
    EXPECT_EQ(file.description, describe(*graph));
    EXPECT_EQ(file.warnings, log.texts(vardek::logging::Warning));
    const std::vector<std::string> notices = format.notice.empty()
                                                 ? std::vector<std::string>{}
                                                 : std::vector<std::string>{withFile(format.notice, file.path)};
    EXPECT_EQ(notices, log.texts(vardek::logging::Info));
    EXPECT_TRUE(log.texts(vardek::logging::Error).empty());
    EXPECT_EQ("", stderrText.text());
}

INSTANTIATE_TEST_SUITE_P(Samples, ValidSampleFile, ::testing::ValuesIn(samples("valid")), sampleName);

TEST_P(InvalidSampleFile, FailsAndLeavesTheGraphAlone)
{
    const SampleFormat& format = *GetParam().format;
    const FormatCase& file = GetParam().file;
    ASSERT_FALSE(file.error.empty()) << "the expectation of " << file.name << " names no error";
    BaseGraph::Ptr graph = lemonGraph();
    graph->addVertex(std::make_shared<Vertex>(kBefore));
    auto observer = std::make_shared<RecordingObserver>();
    graph->addObserver(observer);

    vardek::logging::ScopedCapture log;
    StderrCapture stderrText;
    bool runtimeError = false;
    const std::string error = thrownText<std::exception>([&] {
        try
        {
            format.read(file.path, graph);
        }
        catch(const std::runtime_error&)
        {
            runtimeError = true;
            throw;
        }
    });
    EXPECT_TRUE(file.errorMatches(error)) << error;
    if(format.failsWithRuntimeError)
    {
        EXPECT_TRUE(runtimeError) << error;
    }
    const std::vector<std::string> left = {"vertex tessal::Vertex '" + kBefore + "'"};
    EXPECT_EQ(left, describe(*graph));
    if(!file.description.empty())
    {
        EXPECT_EQ(file.description, describe(*graph));
    }
    EXPECT_TRUE(observer->events.empty());
    EXPECT_EQ(file.warnings, log.texts(vardek::logging::Warning));
    const bool logged =
        !format.loggedFailure.empty() && error.compare(0, format.loggedFailure.size(), format.loggedFailure) == 0;
    EXPECT_EQ(logged ? std::vector<std::string>{error} : std::vector<std::string>{}, log.texts(vardek::logging::Error));
    EXPECT_EQ("", stderrText.text());
}

INSTANTIATE_TEST_SUITE_P(Samples, InvalidSampleFile, ::testing::ValuesIn(samples("invalid")), sampleName);
