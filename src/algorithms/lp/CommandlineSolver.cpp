// Running a solver program and the cached road of the command-line solvers.
#include <tessal/algorithms/lp/CommandlineSolver.hpp>

#include <tessal/Log.hpp>
#include <tessal/utils/ErrorOutput.hpp>
#include <tessal/utils/Filesystem.hpp>

#include <vardek/util/Process.hpp>

#include <boost/filesystem.hpp>
#include <stdexcept>

namespace tessal {
namespace algorithms {
namespace lp {

namespace {

// Gives an empty text for a format that the table does not list, so that building an error message
// does not fail on the look-up.
std::string formatText(LPSolver::ProblemFormat format)
{
    const auto text = LPSolver::ProblemFormatTxt.find(format);
    return text == LPSolver::ProblemFormatTxt.end() ? std::string() : text->second;
}

// Puts one blank between words and quotes nothing, so the result serves log and error texts; the
// process itself is started from the vector.
std::string joined(const std::vector<std::string>& words)
{
    std::string text;
    for(const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

} // namespace

CommandlineSolver::CommandlineSolver() = default;

CommandlineSolver::~CommandlineSolver() = default;

std::string CommandlineSolver::absolutePath(const std::string& path)
{
    // An empty path stays empty; made absolute, it would turn into the working directory.
    return path.empty() ? path : boost::filesystem::absolute(path).string();
}

void CommandlineSolver::doLoadProblem(const std::string& file, ProblemFormat format)
{
    setProblemFile(file);
    setProblemFormat(format);
}

void CommandlineSolver::saveProblem(const std::string& file, ProblemFormat format) const
{
    // The problem is copied as a file and never converted, hence only its own format can be
    // served. The check comes first, so a refused call leaves the target untouched.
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
    // Assigned only after the reader has returned: if it throws, the previous solution stays.
    mSolution = readBasicSolution(file);
}

void CommandlineSolver::saveSolution(const std::string& file, SolutionType) const
{
    // This is the file set by the last run or accepted cached answer; loadSolution on its own does
    // not change it.
    utils::Filesystem::copy(getSolutionFile(), file);
}

double CommandlineSolver::getObjectiveValue() const
{
    return mSolution.objectiveValue;
}

double CommandlineSolver::getVariableValueByColumnIdx(uint32_t index) const
{
    return mSolution.getColumnValue(getVariableNameByColumnIdx(index));
}

LPSolver::Status CommandlineSolver::run()
{
    // Has to precede createSolverCommand, which puts the solution file's name into the arguments.
    setSolutionFile(getTempFilename("-solution.lp"));
    setSolutionType(BASIC_SOLUTION);
    std::vector<std::string> command = createSolverCommand();

    // Started by the path that the look-up found, so that nothing searches PATH again.
    std::vector<std::string> arguments = command;
    // Only the copy gets the full path; `command` keeps the bare program name for the error
    // message below.
    arguments[0] = utils::Filesystem::findProgram(command[0]);
    if(arguments[0].empty())
        utils::Filesystem::validateProgramAvailability(command[0]); // gone since: throws
    vardek::util::ProcessOptions options;
    // The answer is read from the solution file, so the solver's printed progress can be dropped.
    options.stdoutFile = "/dev/null";
    vardek::util::ProcessResult result;
    try
    {
        TESSAL_LOG_TEXT(Debug, "Running solver: " + joined(arguments));
        result = vardek::util::runProcess(arguments, options);
    }
    catch(const std::exception& e)
    {
        // The cause goes to the log only; the exception thrown next names the command instead.
        TESSAL_LOG_TEXT(Warning, std::string("tessal::algorithms::lp::CommandlineSolver: ") + e.what());
        throw std::runtime_error("tessal::algorithms::lp::CommandlineSolver: failed to run solver with cmd '" +
                                 joined(command) + "'");
    }
    // Done before the solution is read, so that the solver's own messages come out even when the
    // reader throws.
    utils::detail::forwardErrorOutput(result.errorOutput);

    mSolution = readBasicSolution(getSolutionFile());
    return mSolution.status;
}

LPSolver::Status CommandlineSolver::run(const std::string& file, ProblemFormat format, bool useCaching)
{
    const bool known = loadProblem(file, format);
    if(known && useCaching)
    {
        try
        {
            // An exception from the look-up, the reader or the status comparison ends in the catch
            // below, and the program is run instead.
            const KnownSolution cached = getRegisteredSolutionOfLoadedProblem();
            loadSolution(cached.solutionFile, cached.solutionType);
            // A cached STATUS_UNKNOWN is no answer: control drops out of the block without a
            // warning and the solver runs again.
            if(cached.status != STATUS_UNKNOWN)
            {
                // The file gave the cached status when it was written; another status now means
                // that it was removed or replaced since, and its values are not the answer.
                if(mSolution.status != cached.status)
                    throw std::runtime_error("the cached solution file '" + cached.solutionFile +
                                             "' no longer holds the cached answer");
                // A caller that saves the solution next copies the file that answered.
                setSolutionFile(cached.solutionFile);
                // File and type are set only once the status has matched, so a rejected cached
                // file does not become the one that saveSolution copies.
                setSolutionType(cached.solutionType);
                return cached.status;
            }
        }
        catch(const std::exception& e)
        {
            TESSAL_LOG_TEXT(Warning, std::string("Error loading problem file: ") + e.what());
        }
    }
    // Also reached after a rejected cached answer, whose values loadSolution may already have put
    // into mSolution; a completed run replaces them.
    const Status status = run();
    // Skipped when run() throws, so a failed start is not cached. An unknown status is registered
    // too, but the test above passes over it next time.
    if(useCaching)
        registerSolutionOfLoadedProblem(getSolutionFile(), status, BASIC_SOLUTION);
    return status;
}

} // namespace lp
} // namespace algorithms
} // namespace tessal
