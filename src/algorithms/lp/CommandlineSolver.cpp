// Running a solver program and the cached road of the command-line solvers.
#include <tessal/algorithms/lp/CommandlineSolver.hpp>

#include <tessal/Log.hpp>
#include <tessal/algorithms/lp/ProblemColumns.hpp>
#include <tessal/utils/Filesystem.hpp>

#include <vardek/util/Process.hpp>

#include <boost/filesystem.hpp>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace tessal {
namespace algorithms {
namespace lp {

namespace {

// Runs an external solver on a problem file and turns the file it writes into a `Solution`.
// Loading only records path and format; `run()` names the files of the run, gets the command from
// the derived class, starts the program and passes its solution file to `readBasicSolution`. The
// overload that takes a file tries the registered solution first and falls back to `run()`. The
// command is built from members such as the solution file and `mProblemLink`, so these have to be
// set before `createSolverCommand` is called.
std::string formatText(LPSolver::ProblemFormat format)
{
    const auto text = LPSolver::ProblemFormatTxt.find(format);
    // The empty text for a format without an entry makes `refuseFormat` print the format's number
    // instead.
    return text == LPSolver::ProblemFormatTxt.end() ? std::string() : text->second;
}

// Nothing is quoted, so the text serves log records and messages only; the program gets its
// arguments as a list.
std::string joined(const std::vector<std::string>& words)
{
    std::string text;
    for(const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

bool endsWith(const std::string& text, const std::string& end)
{
    // The size is compared first because the unsigned subtraction would wrap for a text shorter
    // than `end`.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

/// The last `CommandlineSolver::kOutputTail` bytes of `file` and its size; an empty text for a
/// file that cannot be read.
std::string tailOf(const std::string& file, uint64_t& size)
{
    size = 0;
    // `O_NONBLOCK` keeps the open from waiting for a writer if the name belongs to a FIFO; the
    // `S_ISREG` test below then leaves the text empty.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if(fd < 0)
        return std::string();
    std::string tail;
    struct stat info;
    if(::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
    {
        size = static_cast<uint64_t>(info.st_size);
        // With a limit of 100, a file of 250 bytes is read from offset 150 and one of 80 bytes
        // from 0.
        const uint64_t begin = size > CommandlineSolver::kOutputTail ? size - CommandlineSolver::kOutputTail : 0;
        tail.resize(static_cast<size_t>(size - begin));
        size_t got = 0;
        while(got < tail.size())
        {
            // One call may deliver fewer bytes than asked for, so reading continues at `begin +
            // got`; an interrupted call is repeated.
            const ssize_t count = ::pread(fd, &tail[got], tail.size() - got, static_cast<off_t>(begin + got));
            if(count < 0 && errno == EINTR)
                continue;
            if(count <= 0)
                break;
            got += static_cast<size_t>(count);
        }
        // Drops the unfilled rest when the file shrank after `fstat` or a read failed.
        tail.resize(got);
    }
    ::close(fd);
    return tail;
}

/// "(<n> bytes)" or "(the last <tail> of <n> bytes)".
std::string amount(uint64_t kept, uint64_t size)
{
    return kept < size ? "(the last " + std::to_string(kept) + " of " + std::to_string(size) + " bytes)"
                       : "(" + std::to_string(size) + " bytes)";
}

/// Logs with priority 3 how a run of `program` (found at `path`) ended, what became of its solution
/// file, and the ends of its output file and its error output.
void logFailedRun(const std::string& program, const std::string& path, const vardek::util::ProcessResult& result,
                  const std::string& outcome, const std::string& outputFile)
{
    // Null for a signal number without a description; the message then carries the number alone.
    const char* const signalName = result.signal != 0 ? ::sigdescr_np(result.signal) : nullptr;
    const std::string end = result.signal != 0 ? "was ended by signal " + std::to_string(result.signal) +
                                                     (signalName ? std::string(" (") + signalName + ")" : std::string())
                                               : "exited with status " + std::to_string(result.exitStatus);
    uint64_t outputSize = 0;
    const std::string output = tailOf(outputFile, outputSize);
    std::string text = "tessal::algorithms::lp::CommandlineSolver::run: " + program + " (" + path + ") " + end + "; " +
                       outcome + ". Its output '" + outputFile + "' " + amount(output.size(), outputSize) + ":\n" +
                       output;
    // The sizes tell whether text was cut; a line feed is added only where the output does not end
    // in one, so the heading starts on its own line.
    if(result.errorOutputSize > 0)
        text += (output.empty() || output.back() == '\n' ? "" : "\n") + std::string("Its error output ") +
                amount(result.errorOutput.size(), result.errorOutputSize) + ":\n" + result.errorOutput;
    TESSAL_LOG_TEXT(Warning, text);
}

/// The name with another suffix under which a run hands the problem file to its program: made
/// by `make`, removed when the run ends, when the name is also forgotten.
class ProblemLink
{
public:
    // Keeps a reference, not a copy: the destructor clears the caller's own string, which
    // therefore has to outlive this object.
    explicit ProblemLink(std::string& path) : mPath(path) {}
    ~ProblemLink()
    {
        // Without a successful `make` nothing is removed. For a symbolic link, `unlink` takes away
        // the link and leaves the problem file alone.
        if(mMade)
            ::unlink(mPath.c_str());
        mPath.clear();
    }
    // Two owners would remove the same name twice.
    ProblemLink(const ProblemLink&) = delete;
    ProblemLink& operator=(const ProblemLink&) = delete;

    /// A symbolic link to `problem`; where none can be made, a copy.
    /// \throws the std::runtime_error of `utils::Filesystem::copy`
    void make(const std::string& problem)
    {
        // The link stores the text as given, and a relative target would be resolved from the
        // link's directory, so `problem` has to be absolute.
        if(::symlink(problem.c_str(), mPath.c_str()) != 0)
            utils::Filesystem::copy(problem, mPath);
        mMade = true;
    }

private:
    std::string& mPath;
    bool mMade = false;
};

} // namespace

CommandlineSolver::CommandlineSolver() = default;

CommandlineSolver::~CommandlineSolver() = default;

std::string CommandlineSolver::absolutePath(const std::string& path)
{
    // An empty path stays empty, where `absolute` would turn it into the current directory.
    return path.empty() ? path : boost::filesystem::absolute(path).string();
}

void CommandlineSolver::refuseFormat(const std::string& program, ProblemFormat format)
{
    const std::string text = formatText(format);
    throw std::invalid_argument("tessal::algorithms::lp::CommandlineSolver: " + program +
                                " reads no problem in the format '" +
                                (text.empty() ? std::to_string(static_cast<int32_t>(format)) : text) + "'");
}

CommandlineSolver::FormatReading CommandlineSolver::readingBySuffix(const std::string& program, ProblemFormat format)
{
    if(format == CPLEX)
        return {{}, ".lp"};
    if(format == MPS)
        return {{}, ".mps"};
    // Throws for every remaining format, so no path reaches the end without a value.
    refuseFormat(program, format);
}

std::string CommandlineSolver::besideSolutionFile(const std::string& suffix) const
{
    // Empty until the first run has set the common beginning of its file names.
    return mRunFiles.empty() ? std::string() : mRunFiles + suffix;
}

std::string CommandlineSolver::getProgramProblemFile() const
{
    // The link's name exists only during a run that needs one; otherwise the problem file itself
    // is named.
    return mProblemLink.empty() ? absolutePath(getProblemFile()) : mProblemLink;
}

bool CommandlineSolver::problemColumnNames(std::vector<std::string>& names) const
{
    names.clear();
    // False tells the solution reader that the columns are unknown, so it skips the comparison
    // with the problem.
    return !getProblemFile().empty() && detail::readProblemColumns(getProblemFile(), getProblemFormat(), names);
}

std::string CommandlineSolver::besideFile(const std::string& solutionFile, const std::string& suffix)
{
    static const std::string kSolution = "-solution.lp";
    // "/tmp/a-solution.lp" with "-output.txt" gives "/tmp/a-output.txt"; a file name with another
    // ending gives an empty text.
    return endsWith(solutionFile, kSolution) ? solutionFile.substr(0, solutionFile.size() - kSolution.size()) + suffix
                                             : std::string();
}

void CommandlineSolver::doLoadProblem(const std::string& file, ProblemFormat format)
{
    // The file is not read or copied here, so it has to remain in place for later runs and for
    // `saveProblem`.
    setProblemFile(file);
    setProblemFormat(format);
}

void CommandlineSolver::saveProblem(const std::string& file, ProblemFormat format) const
{
    // Saving copies the loaded file and converts nothing, hence the single accepted format.
    if(format != getProblemFormat())
        throw std::invalid_argument("tessal::algorithms::saveProblem: saving problem in format '" + formatText(format) +
                                    "' requested, but can only be saved as '" + formatText(getProblemFormat()) + "'");
    utils::Filesystem::copy(getProblemFile(), file);
}

void CommandlineSolver::loadSolution(const std::string& file, SolutionType solutionType)
{
    if(solutionType != BASIC_SOLUTION)
        throw std::invalid_argument("CommandlineSolver: unknown-problem-name failed to read solution to '" + file +
                                    "' since selected solution type is unknown/not supported");
    // Assigned only after the reading succeeds; an exception leaves the previous solution in
    // place.
    mSolution = readBasicSolution(file);
}

void CommandlineSolver::saveSolution(const std::string& file, SolutionType) const
{
    // Copies the file of the last run, or the cached file if that one answered.
    utils::Filesystem::copy(getSolutionFile(), file);
}

double CommandlineSolver::getObjectiveValue() const
{
    return mSolution.objectiveValue;
}

double CommandlineSolver::getVariableValueByColumnIdx(uint32_t index) const
{
    // Values are stored by column name, so the index is translated first.
    return mSolution.getColumnValue(getVariableNameByColumnIdx(index));
}

LPSolver::Status CommandlineSolver::run()
{
    // Comes first so that a refused format throws before any member of the previous run is
    // changed.
    const FormatReading reading = formatReading(getProblemFormat());
    mRunFiles = getTempFilename("");
    setSolutionFile(besideSolutionFile("-solution.lp"));
    mOutputFile = besideSolutionFile("-output.txt");
    setSolutionType(BASIC_SOLUTION);
    const std::string problem = absolutePath(getProblemFile());
    // A CPLEX problem "model.txt" is handed over as "<run files>-problem.lp", while "model.lp"
    // goes in under its own name.
    const bool linked = !reading.suffix.empty() && !endsWith(problem, reading.suffix);
    mProblemLink = linked ? besideSolutionFile("-problem" + reading.suffix) : std::string();
    // Declared before the steps that can throw, so that every way out of the run removes the link
    // and clears `mProblemLink`.
    ProblemLink link(mProblemLink);
    const std::vector<std::string> command = createSolverCommand();

    // Started by the path that the look-up found, so that nothing searches PATH again.
    std::vector<std::string> arguments = command;
    arguments[0] = utils::Filesystem::findProgram(command[0]);
    if(arguments[0].empty())
        utils::Filesystem::validateProgramAvailability(command[0]); // gone since: throws
    // Waits until the program has been found; the command above already contains the link's name.
    if(linked)
        link.make(problem);
    vardek::util::ProcessOptions options;
    options.stdoutFile = mOutputFile;
    options.passErrorOutputTo = STDERR_FILENO;
    // The same limit as for the tail of the output file, which bounds both parts of a failure
    // record.
    options.errorOutputLimit = kOutputTail;
    vardek::util::ProcessResult result;
    try
    {
        TESSAL_LOG_TEXT(Debug, "Running solver: " + joined(arguments));
        result = vardek::util::runProcess(arguments, options);
    }
    catch(const std::exception& e)
    {
        TESSAL_LOG_TEXT(Warning, std::string("tessal::algorithms::lp::CommandlineSolver: ") + e.what());
        // The cause goes to the log; the caller gets the command as the derived class built it,
        // without the looked-up path.
        throw std::runtime_error("tessal::algorithms::lp::CommandlineSolver: failed to run solver with cmd '" +
                                 joined(command) + "'");
    }

    // A local, so that a failed reading leaves `mSolution` untouched.
    Solution solution;
    try
    {
        // Read whatever the exit status was: a program that failed may still have written an
        // answer, and the failure is then only logged.
        solution = readBasicSolution(getSolutionFile());
    }
    catch(const std::exception& e)
    {
        logFailedRun(command[0], arguments[0], result,
                     "its solution file '" + getSolutionFile() + "' does not read: " + e.what(), mOutputFile);
        throw;
    }
    // No answer of a known status, or a program that failed: say how the run went.
    if(solution.status == STATUS_UNKNOWN || !result.succeeded())
    {
        struct stat info;
        const std::string outcome =
            ::stat(getSolutionFile().c_str(), &info) != 0
                ? "it wrote no solution file '" + getSolutionFile() + "'"
                : "its solution file '" + getSolutionFile() + "' reads as " + StatusTxt.at(solution.status);
        logFailedRun(command[0], arguments[0], result, outcome, mOutputFile);
    }
    mSolution = std::move(solution);
    return mSolution.status;
}

LPSolver::Status CommandlineSolver::run(const std::string& file, ProblemFormat format, bool useCaching)
{
    formatReading(format); // refuses a format that the program does not read
    const bool known = loadProblem(file, format);
    // A cached `STATUS_UNKNOWN` is no answer: it falls through to a new run, as does an exception
    // on the way.
    if(known && useCaching)
    {
        try
        {
            const KnownSolution cached = getRegisteredSolutionOfLoadedProblem();
            loadSolution(cached.solutionFile, cached.solutionType);
            if(cached.status != STATUS_UNKNOWN)
            {
                // The file gave the cached status when it was written; another status now means
                // that it was removed or replaced since, and its values are not the answer.
                if(mSolution.status != cached.status)
                    throw std::runtime_error("the cached solution file '" + cached.solutionFile +
                                             "' no longer holds the cached answer");
                // A caller that saves the solution next copies the file that answered.
                setSolutionFile(cached.solutionFile);
                setSolutionType(cached.solutionType);
                return cached.status;
            }
        }
        catch(const std::exception& e)
        {
            // Not passed on: a cache entry that cannot be used costs a new run, which replaces
            // whatever `loadSolution` stored.
            TESSAL_LOG_TEXT(Warning, std::string("Error loading problem file: ") + e.what());
        }
    }
    const Status status = run();
    // Reached only when the run returned, so one that throws registers nothing.
    if(useCaching)
        registerSolutionOfLoadedProblem(getSolutionFile(), status, BASIC_SOLUTION);
    return status;
}

} // namespace lp
} // namespace algorithms
} // namespace tessal
