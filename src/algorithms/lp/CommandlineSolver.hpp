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
/// vector (never a shell; standard input and output on /dev/null, standard error passed on to the
/// process's), waits for it without a time limit and reads its output file. The problem and
/// solution files stay (the cache refers to them).
class CommandlineSolver : public LPSolver
{
public:
    CommandlineSolver();
    ~CommandlineSolver() override;

    /// Copies the problem file to `file` (nothing for the same name).
    /// \throws std::invalid_argument "tessal::algorithms::saveProblem: saving problem in format
    ///         '<format>' requested, but can only be saved as '<problem format>'" for another
    ///         format; the std::runtime_error of `utils::Filesystem::copy`
    void saveProblem(const std::string& file, ProblemFormat format) const override;
    /// Reads `file` (`readBasicSolution`) into the current solution; the solution file stays. A
    /// file that does not exist or cannot be read gives a solution of `STATUS_UNKNOWN`.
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

    /// Solves the loaded problem: a new solution file name, the program run to its end, its
    /// output read as the current solution. Returns the solution's status; the program's exit
    /// status is not examined (a failing program leaves no or an incomplete output file).
    /// \throws std::invalid_argument naming the program when it is not on PATH (nothing is
    ///         started); std::runtime_error "tessal::algorithms::lp::CommandlineSolver: failed
    ///         to run solver with cmd '<program and arguments>'" when it cannot be started; the
    ///         reader's conversion errors. The current solution is unchanged then.
    Status run() override;
    /// Loads `file` and solves it. With `useCaching`, a cached answer to the same contents whose
    /// status is not `STATUS_UNKNOWN` is read instead of running the program (its solution file
    /// and type become the solver's), and the status of a new run is cached. A cached answer that
    /// cannot be read is logged with priority 3 and the program runs.
    /// \throws what `loadProblem` and `run()` throw
    Status run(const std::string& file, ProblemFormat format, bool useCaching) override;

    /// The solution of the last run or load.
    const Solution& getSolution() const { return mSolution; }

protected:
    /// Takes `file` and `format` as the problem; the file is not looked at.
    void doLoadProblem(const std::string& file, ProblemFormat format) override;

    /// The program's bare name followed by its arguments for the current problem and solution
    /// files (absolute paths: cbc and clp would read a name such as "-x.lp" or "solve" as one of
    /// their commands).
    /// \throws std::invalid_argument when the program is not on PATH
    virtual std::vector<std::string> createSolverCommand() const = 0;
    /// Reads the program's output file.
    virtual Solution readBasicSolution(const std::string& file) = 0;

    /// `path` made absolute against the working directory.
    static std::string absolutePath(const std::string& path);

private:
    Solution mSolution;
};

} // namespace lp
} // namespace algorithms
} // namespace tessal

#endif
