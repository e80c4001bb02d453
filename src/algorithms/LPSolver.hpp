// The interface of the linear-program solvers: solver types, statuses, problem formats and their
// text tables, the solver factory, LP variable names, and the process-wide cache that remembers
// which solution file answered a problem text for a solver type.
#ifndef TESSAL_ALGORITHMS_LP_SOLVER_HPP
#define TESSAL_ALGORITHMS_LP_SOLVER_HPP


#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tessal {
namespace algorithms {

/// A solver of one linear program stored in a file: load the problem file, run, then read the
/// status, the objective value and the variables' values. The variables of the system's problems
/// are named "x1", "x2", ... (`getVariableNameByColumnIdx`). A solver object is used by one
/// thread at a time; the cache of known solutions is shared by all solvers and synchronised. An
/// entry of the cache answers only solvers of the type that registered it, for the same format
/// and problem text (`KnownSolutionKey`); equal texts share it, whatever their files are called.
class LPSolver
{
public:
    typedef std::shared_ptr<LPSolver> Ptr;

    enum Type : int32_t
    {
        UNKNOWN_LP_SOLVER = 0,
        CBC_SOLVER = 1,
        CLP_SOLVER = 2,
        GLPK_SOLVER = 3,
        SCIP_SOLVER = 4,
        SOPLEX_SOLVER = 5,
        GLPK_SOLVER_EMBEDDED = 6,
        SCIP_SOLVER_EMBEDDED = 7,
        SOPLEX_SOLVER_EMBEDDED = 8,
        LP_SOLVER_TYPE_END = 9
    };

    enum Status : int32_t
    {
        STATUS_UNKNOWN = 0,    ///< the solver's output names no recognised outcome
        STATUS_OPTIMAL = 1,
        STATUS_INFEASIBLE = 2,
        STATUS_UNBOUNDED = 3,  ///< no reader produces it
        INVALID_PROBLEM_DEFINITION = 4,
        NO_SOLUTION_FOUND = 5,
        SOLUTION_FOUND = 6
    };

    enum ProblemFormat : int32_t
    {
        UNKNOWN_PROBLEM_FORMAT = 0,
        CPLEX = 1, ///< CPLEX LP text, the only format the system writes
        GLPK = 2,
        MPS = 3
    };

    enum SolutionType : int32_t
    {
        UNKNOWN_SOLUTION_TYPE = 0,
        BASIC_SOLUTION = 1 ///< status, objective value and variable values as the solver reports them
    };

    /// One entry of the cache: the solver output that answered a problem.
    struct KnownSolution
    {
        std::string solutionFile;
        Status status = STATUS_UNKNOWN;
        SolutionType solutionType = UNKNOWN_SOLUTION_TYPE;
    };

    /// What an entry of the cache answers: a problem text (the MD5 digest of the file's contents,
    /// 32 lower-case hexadecimal digits) read in one format by solvers of one type. Another
    /// solver type may give another answer to the same text (clp solves the relaxation of what
    /// cbc solves in integers), and another format reads the text as another problem.
    struct KnownSolutionKey
    {
        Type solverType = UNKNOWN_LP_SOLVER;
        ProblemFormat format = UNKNOWN_PROBLEM_FORMAT;
        std::string digest;

        bool operator<(const KnownSolutionKey& other) const
        {
            if(solverType != other.solverType)
                return solverType < other.solverType;
            if(format != other.format)
                return format < other.format;
            return digest < other.digest;
        }
        bool operator==(const KnownSolutionKey& other) const
        {
            return solverType == other.solverType && format == other.format && digest == other.digest;
        }
    };

    /// The cache: the solver type, format and digest of a problem to the solution that answered it.
    typedef std::map<KnownSolutionKey, KnownSolution> KnownSolutionMap;

    /// Each solver type's name ("UNKNOWN_LP_SOLVER" ... "LP_SOLVER_TYPE_END"). The tables are built
    /// on the first call and never destroyed.
    static const std::map<Type, std::string>& typeTexts();
    /// Each status's name ("STATUS_UNKNOWN" ... "SOLUTION_FOUND").
    static const std::map<Status, std::string>& statusTexts();
    /// "unknown problem format", "CPLEX", "GLPK", "MPS".
    static const std::map<ProblemFormat, std::string>& problemFormatTexts();
    /// The file extensions of each format, each with its dot: none, ".lp", ".glpk", ".mps".
    static const std::map<ProblemFormat, std::vector<std::string>>& problemFormatExtensionLists();

    // The tables above, bound before any static initialiser of a file that includes this header runs.
    static inline const std::map<Type, std::string>& TypeTxt = typeTexts();
    static inline const std::map<Status, std::string>& StatusTxt = statusTexts();
    static inline const std::map<ProblemFormat, std::string>& ProblemFormatTxt = problemFormatTexts();
    static inline const std::map<ProblemFormat, std::vector<std::string>>& ProblemFormatExtensions =
        problemFormatExtensionLists();

    /// A new solver of the given type, owned by the caller: `lp::CBCSolver`, `lp::CLPSolver`,
    /// `lp::GLPKSolver` or `lp::ScipSolver`. Making it does not look for its program.
    /// \throws std::invalid_argument for an embedded solver type (not compiled into the library)
    ///         and for every type that names no solver
    static Ptr getInstance(Type type);

    /// A path in the process's private temporary directory (made with mode 0700 inside the
    /// system temporary directory on first use, and again when it has gone) with a unique name
    /// of the form "3f1c-09ab-77e2-c4d0" followed by `suffix`. The file is not created.
    /// \throws std::runtime_error when the private directory cannot be made
    static std::string getTempFilename(const std::string& suffix);

    /// A copy of the cache as it is now.
    static KnownSolutionMap knownSolutions();

    LPSolver();
    virtual ~LPSolver();
    LPSolver(const LPSolver&) = delete;
    LPSolver& operator=(const LPSolver&) = delete;

    virtual Type getSolverType() const = 0;
    /// Copies the problem file to `file`, in the problem's format.
    virtual void saveProblem(const std::string& file, ProblemFormat format) const = 0;
    /// Reads the solution stored in `file` and holds it as the current solution.
    virtual void loadSolution(const std::string& file, SolutionType solutionType) = 0;
    /// Copies the current solution file to `file`.
    virtual void saveSolution(const std::string& file, SolutionType solutionType) const = 0;
    virtual double getObjectiveValue() const = 0;
    /// The value of the variable `getVariableNameByColumnIdx(index)` in the current solution.
    /// \throws std::runtime_error "tessal::algorithms::LPSolver::getVariableValueByColumnIdxnot
    ///         implemented" in this base version
    virtual double getVariableValueByColumnIdx(uint32_t index) const;
    /// Solves the loaded problem and returns the outcome.
    virtual Status run() = 0;
    /// Loads `file` and solves it; with `useCaching`, an earlier answer to the same contents is
    /// taken from the cache and a new answer is stored there.
    virtual Status run(const std::string& file, ProblemFormat format, bool useCaching) = 0;
    /// The indices of the rows that make the problem infeasible.
    /// \throws std::runtime_error "tessal::algorithms::LPSolver::infeasibleCconstraints: not
    ///         implemented" (no solver of the library computes them)
    virtual std::vector<size_t> infeasibleConstraints() const;

    /// "x" followed by `index` in decimal ("x1" for 1).
    std::string getVariableNameByColumnIdx(uint32_t index) const;
    /// The number that follows the first character of `name`, whatever that character is
    /// ("x17" and "y17" give 17), read up to the first character that is not a decimal digit;
    /// 0 when no digit follows or the number does not fit into 32 bits.
    /// \throws std::out_of_range for an empty name
    uint32_t getColumnIdxByVariableName(const std::string& name) const;

    /// Takes `file` in `format` as the problem (`doLoadProblem`) and tells whether the cache
    /// holds an answer to its contents in that format for this solver's type. O(size of the
    /// file) for its digest.
    /// \throws std::runtime_error "tessal::algorithms::LPSolver::loadProblem: failed to load
    ///         problem file '<file>' with format '<format>' : <reason>" when the file cannot be
    ///         opened or is no regular file (a directory, FIFO or device: "not a regular file
    ///         but a FIFO"), before its digest is taken and with nothing changed, and when
    ///         `doLoadProblem` fails; the digest's std::runtime_error when the digest program
    ///         cannot be started
    bool loadProblem(const std::string& file, ProblemFormat format);

    /// Records `solutionFile` as the answer to the contents of `problemFile`, for this solver's
    /// type and its problem format (`getProblemFormat()`). A cache that holds more than
    /// `getMaxKnownSolutions()` entries is emptied first. A file without digest (unreadable) is
    /// not recorded (logged with priority 3).
    /// \throws std::runtime_error when the digest program cannot be started
    void registerSolution(const std::string& problemFile, const std::string& solutionFile, Status status,
                          SolutionType solutionType);
    /// The cache's answer to the contents of `problemFile` for this solver's type and its problem
    /// format (a copy: the cache may change).
    /// \throws std::invalid_argument "tessal::algorithms::LPSolver::getRegisteredSolution: could
    ///         not find a registered solution for problem '<problemFile>'" when there is none
    ///         (always for an unreadable file); std::runtime_error when the digest program cannot
    ///         be started
    KnownSolution getRegisteredSolution(const std::string& problemFile) const;
    /// Removes the cache's answer to the contents of `problemFile` for this solver's type and its
    /// problem format, if there is one, so that no later run takes it (an answer found wrong).
    /// \throws std::runtime_error when the digest program cannot be started
    void forgetRegisteredSolution(const std::string& problemFile);
    /// Loads the cache's answer to `problemFile` (`loadSolution`) and returns its status.
    /// \throws what `getRegisteredSolution` and `loadSolution` throw
    Status loadKnownSolution(const std::string& problemFile);

    /// Copies the problem file (`saveProblem`) to a new file of `getTempFilename("-problem.lp")`,
    /// which becomes the problem file; returns its path. `format` becomes the problem format
    /// first.
    /// \throws what `getTempFilename` and `saveProblem` throw; the problem file is unchanged then
    std::string saveProblemToTempfile(ProblemFormat format) const;
    /// The same for the solution file (`saveSolution`, "-solution.lp").
    /// \throws what `getTempFilename` and `saveSolution` throw; the solution file is unchanged then
    std::string saveSolutionToTempfile(SolutionType solutionType) const;

    const std::string& getProblemFile() const { return mProblemFile; }
    ProblemFormat getProblemFormat() const { return mProblemFormat; }
    const std::string& getSolutionFile() const { return mSolutionFile; }
    SolutionType getSolutionType() const { return mSolutionType; }
    /// The cache size above which a registration empties the cache (100).
    uint64_t getMaxKnownSolutions() const { return mMaxKnownSolutions; }

protected:
    /// Takes `file` in `format` as the problem.
    virtual void doLoadProblem(const std::string& file, ProblemFormat format) = 0;

    /// The cache's answer to the problem of the last `loadProblem`, looked up by the digest that
    /// `loadProblem` computed (one read of the file per run instead of one per step).
    /// \throws std::invalid_argument as `getRegisteredSolution`
    KnownSolution getRegisteredSolutionOfLoadedProblem() const;
    /// Records `solutionFile` as the answer to the problem of the last `loadProblem`, as
    /// `registerSolution` does.
    void registerSolutionOfLoadedProblem(const std::string& solutionFile, Status status, SolutionType solutionType);

    void setProblemFile(const std::string& file) { mProblemFile = file; }
    void setProblemFormat(ProblemFormat format) { mProblemFormat = format; }
    void setSolutionFile(const std::string& file) const { mSolutionFile = file; }
    void setSolutionType(SolutionType type) const { mSolutionType = type; }

private:
    mutable std::string mProblemFile;
    mutable ProblemFormat mProblemFormat = UNKNOWN_PROBLEM_FORMAT;
    mutable std::string mSolutionFile;
    mutable SolutionType mSolutionType = UNKNOWN_SOLUTION_TYPE;
    uint64_t mMaxKnownSolutions = 100;
    /// The file that the last `loadProblem` loaded, with its format and digest.
    std::string mLoadedProblem;
    ProblemFormat mLoadedProblemFormat = UNKNOWN_PROBLEM_FORMAT;
    std::string mLoadedProblemDigest;
};

/// The first format, in ascending order, whose extensions hold exactly `extension` (".lp" gives
/// `CPLEX`; the dot is required, case matters).
/// \throws std::invalid_argument "tessal::algorithms::LPSolver::getProblemFormatFromFileExtension:
///         could not find format for extension: '<extension>'" when none does
LPSolver::ProblemFormat getProblemFormatFromFileExtension(const std::string& extension);

} // namespace algorithms
} // namespace tessal

#endif
