// A solver that starts an external solver program on the problem file and reads the program's
// output file back into an lp::Solution.
#ifndef TESSAL_ALGORITHMS_LP_COMMANDLINE_SOLVER_HPP
#define TESSAL_ALGORITHMS_LP_COMMANDLINE_SOLVER_HPP

#include <tessal/algorithms/LPSolver.hpp>
#include <tessal/algorithms/lp/Solution.hpp>

#include <string>
#include <vector>

namespace tessal {
namespace algorithms {
namespace lp {

/// The common part of the command-line solvers: a run takes a fresh solution file name in the
/// private temporary directory, starts the program found on PATH by its path with an argument
/// vector (never a shell; standard input on /dev/null, standard output to the output file beside
/// the solution file, standard error passed on to the process's as it arrives), waits for the
/// program itself without a time limit and reads its solution file. The problem format decides
/// how the program is told the format (`formatReading`). A run that yields no solution of a known
/// status, or whose program fails, is logged with priority 3: the program, its exit status or the
/// signal that ended it, and the last `kOutputTail` bytes of its output and error output. The
/// problem, solution and output files stay (the cache refers to them).
class CommandlineSolver : public LPSolver
{
public:
    /// How much of the end of a program's output and of its error output a failed run logs; no
    /// more of the error output is held in memory.
    static constexpr size_t kOutputTail = 65536;

    CommandlineSolver();
    ~CommandlineSolver() override;

    /// Copies the problem file to `file` (nothing for the same name).
    /// \throws std::invalid_argument "tessal::algorithms::saveProblem: saving problem in format
    ///         '<format>' requested, but can only be saved as '<problem format>'" for another
    ///         format; the std::runtime_error of `utils::Filesystem::copy`
    void saveProblem(const std::string& file, ProblemFormat format) const override;
    /// Reads `file` (`readBasicSolution`) into the current solution; the solution file stays. A
    /// file that does not exist or cannot be read gives a solution of `STATUS_UNKNOWN`, and so
    /// does one that is not complete (cut off), without values and logged with priority 3; cbc's
    /// and clp's files are compared with the columns of the solver's problem file.
    /// \throws std::invalid_argument "CommandlineSolver: unknown-problem-name failed to read
    ///         solution to '<file>' since selected solution type is unknown/not supported" for a
    ///         type other than `BASIC_SOLUTION`; std::runtime_error "tessal::algorithms::lp::
    ///         CommandlineSolver::readBasicSolution: cannot read the solution file '<file>': not a
    ///         regular file but a FIFO" (a directory, a device, ...) for a file that is no regular
    ///         one; the reader's conversion errors. The current solution is unchanged then.
    void loadSolution(const std::string& file, SolutionType solutionType) override;
    /// Copies the solution file to `file`; the type is not consulted.
    /// \throws the std::runtime_error of `utils::Filesystem::copy`
    void saveSolution(const std::string& file, SolutionType solutionType) const override;
    /// The current solution's objective value.
    double getObjectiveValue() const override;
    /// The current solution's value of "x<index>" (0.0, logged, when it lists none).
    double getVariableValueByColumnIdx(uint32_t index) const override;

    /// Solves the loaded problem: new solution and output file names, the program run to its
    /// end, its solution file read as the current solution. Returns the solution's status (the
    /// program's exit status changes no status; a failing program leaves no or an incomplete
    /// solution file). A program that does not read the file's name as the format's (cbc, clp
    /// and scip choose by its suffix) gets it through a link with the suffix in the private
    /// temporary directory, removed after the run.
    /// \throws std::invalid_argument "tessal::algorithms::lp::CommandlineSolver: <program> reads
    ///         no problem in the format '<format>'" before anything changes; std::invalid_argument
    ///         naming the program when it is not on PATH (nothing is started); std::runtime_error
    ///         "tessal::algorithms::lp::CommandlineSolver: failed to run solver with cmd '<program
    ///         and arguments>'" when it cannot be started; the reader's errors. The current
    ///         solution is unchanged then.
    Status run() override;
    /// Loads `file` and solves it. With `useCaching`, a cached answer to the same contents whose
    /// status is not `STATUS_UNKNOWN` is read instead of running the program (its solution file
    /// and type become the solver's), and the status of a new run is cached. A cached answer that
    /// cannot be read is logged with priority 3 and the program runs.
    /// \throws std::invalid_argument for a format that the program does not read, before the file
    ///         is looked at; what `loadProblem` and `run()` throw
    Status run(const std::string& file, ProblemFormat format, bool useCaching) override;

    /// The solution of the last run or load.
    const Solution& getSolution() const { return mSolution; }
    /// The file that took the program's standard output in the last run, beside its solution
    /// file ("<name>-output.txt" for "<name>-solution.lp"); empty before the first run.
    const std::string& getOutputFile() const { return mOutputFile; }

protected:
    /// What a program needs to read a problem of one format.
    struct FormatReading
    {
        /// The arguments that tell the program the format (glpsol's "--lp").
        std::vector<std::string> options;
        /// The suffix that the name of the file must end in for the program to read it in the
        /// format (".lp" for cbc, which chooses its reader by the suffix); empty for any name.
        std::string suffix;
    };

    /// Takes `file` and `format` as the problem; the file is not looked at.
    void doLoadProblem(const std::string& file, ProblemFormat format) override;

    /// How the program reads problems in `format`.
    /// \throws std::invalid_argument (`refuseFormat`) for a format that it does not read
    virtual FormatReading formatReading(ProblemFormat format) const = 0;
    /// The program's bare name followed by its arguments for the current problem (under the name
    /// of `getProgramProblemFile()`, with the options of `formatReading`) and solution files
    /// (absolute paths: cbc and clp would read a name such as "-x.lp" or "solve" as one of their
    /// commands).
    /// \throws std::invalid_argument when the program is not on PATH
    virtual std::vector<std::string> createSolverCommand() const = 0;
    /// Reads the program's solution file.
    virtual Solution readBasicSolution(const std::string& file) = 0;

    /// The name under which the program of the current run gets the problem: the absolute path
    /// of the problem file, or the link with the suffix that the format needs.
    std::string getProgramProblemFile() const;
    /// The names of the columns of the problem file in the problem format (CPLEX LP or MPS), as
    /// the programs make them, each once in byte order: what a solution file must list. False,
    /// with `names` empty, when there is no problem file, it cannot be read or its format is
    /// another. O(size of the file + names log names).
    bool problemColumnNames(std::vector<std::string>& names) const;
    /// A file of the current (or last) run beside its solution file "<name>-solution.lp": the
    /// path "<name>" + `suffix` ("-output.txt" is the output file's); empty before the first run.
    std::string besideSolutionFile(const std::string& suffix) const;

    /// The file beside the solution file `solutionFile` of a run, "<name>-solution.lp", with
    /// another suffix: "<name>" + `suffix`; empty for a file of another name.
    static std::string besideFile(const std::string& solutionFile, const std::string& suffix);
    /// `path` made absolute against the working directory.
    static std::string absolutePath(const std::string& path);
    /// \throws std::invalid_argument "tessal::algorithms::lp::CommandlineSolver: <program> reads
    ///         no problem in the format '<format>'"
    [[noreturn]] static void refuseFormat(const std::string& program, ProblemFormat format);
    /// The reading of a program that chooses its reader by the file's suffix (cbc, clp, scip):
    /// CPLEX by ".lp", MPS by ".mps".
    /// \throws std::invalid_argument (`refuseFormat`) for every other format
    static FormatReading readingBySuffix(const std::string& program, ProblemFormat format);

private:
    Solution mSolution;
    /// The path of the current run's files without their suffixes.
    std::string mRunFiles;
    std::string mOutputFile;
    /// The link to the problem file of the current run, when the program needs another suffix.
    std::string mProblemLink;
};

} // namespace lp
} // namespace algorithms
} // namespace tessal

#endif
