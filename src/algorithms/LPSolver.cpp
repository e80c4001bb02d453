// The solver interface's tables, the factory, temporary names and the cache of known solutions.
#include <tessal/algorithms/LPSolver.hpp>

#include <tessal/Log.hpp>
#include <tessal/algorithms/lp/CBCSolver.hpp>
#include <tessal/algorithms/lp/CLPSolver.hpp>
#include <tessal/algorithms/lp/GLPKSolver.hpp>
#include <tessal/algorithms/lp/ScipSolver.hpp>
#include <tessal/utils/MD5Digest.hpp>

#include <filekit/InputFile.hpp>

#include <boost/filesystem.hpp>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace tessal {
namespace algorithms {

namespace {

/// The cache of known solutions with the lock that guards it.
struct KnownSolutionCache
{
    // Held for every read or write of `solutions` below. Callers take it only around the map
    // access itself, never while a file is hashed or a solver runs.
    std::mutex mutex;
    LPSolver::KnownSolutionMap solutions;
};

// The cache is shared by all solver objects of the process. It is allocated once and never
// deleted, so code that runs during static destruction can still use it.
KnownSolutionCache& knownSolutionCache()
{
    static KnownSolutionCache* const cache = new KnownSolutionCache();
    return *cache;
}

/// The process's private directory for problem and solution files. Made with mkdtemp (mode 0700)
/// in the system temporary directory when first asked for, and made anew when it no longer is a
/// directory of this user with that mode (a cleaner removed it): nobody else can then create,
/// replace or link the names that the solvers use in it.
class PrivateDirectory
{
public:
    // Checks the directory again on each call, so a path handed out earlier may lie in a directory
    // that has since been replaced. The lock covers check and creation together; otherwise two
    // threads could each make a directory and one would overwrite the other's path.
    std::string path()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if(mPath.empty() || !isPrivate(mPath))
            mPath = make();
        return mPath;
    }

private:
    // True only when the path itself is a directory of the effective user with permission bits of
    // exactly 0700. A missing path makes `lstat` fail and counts as not private.
    static bool isPrivate(const std::string& path)
    {
        struct stat info;
        // `lstat` does not follow a symbolic link, so a link put in the directory's place fails
        // `S_ISDIR` even when it points to a suitable directory.
        return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
               (info.st_mode & 0777) == 0700;
    }

    static std::string make()
    {
        // Declared outside the try block because the message for a failed `mkdtemp` names it too.
        std::string base;
        try
        {
            // Absolute, so that the paths handed to solver programs do not depend on the working
            // directory (a relative TMPDIR).
            base = boost::filesystem::absolute(boost::filesystem::temp_directory_path()).string();
        }
        catch(const std::exception& e)
        {
            throw std::runtime_error(std::string("tessal::algorithms::LPSolver::getTempFilename: ") + e.what());
        }
        // `mkdtemp` needs the six trailing X characters and overwrites them in place, which is why
        // it gets a writable string; afterwards `pattern` holds the name of the directory made.
        std::string pattern = (boost::filesystem::path(base) / "tessal-lp-XXXXXX").string();
        if(!::mkdtemp(&pattern[0]))
        {
            // Saved first, since building the message allocates and may change `errno`.
            const int error = errno;
            throw std::runtime_error("tessal::algorithms::LPSolver::getTempFilename: cannot create a private directory in '" +
                                     base + "': " + std::strerror(error));
        }
        return pattern;
    }

    std::mutex mMutex;
    // Empty until the first call of `path()`. When `make()` throws, the old value stays and the
    // next call tries again.
    std::string mPath;
};

PrivateDirectory& privateDirectory()
{
    static PrivateDirectory* const directory = new PrivateDirectory();
    return *directory;
}

/// The format's text, empty for a value without one.
std::string formatText(LPSolver::ProblemFormat format)
{
    // Uses `find` so that a value outside the table, such as a cast integer, gives an empty text;
    // the error messages built from it must not fail themselves.
    const auto text = LPSolver::ProblemFormatTxt.find(format);
    return text == LPSolver::ProblemFormatTxt.end() ? std::string() : text->second;
}

} // namespace

// --- text tables ------------------------------------------------------------------------------

const std::map<LPSolver::Type, std::string>& LPSolver::typeTexts()
{
    // Built on the first call, so it is ready even when another file's static initialiser asks for
    // it, and never destroyed. The other tables below follow the same pattern.
    static const auto* const texts = new std::map<Type, std::string>{
        {UNKNOWN_LP_SOLVER, "UNKNOWN_LP_SOLVER"},
        {CBC_SOLVER, "CBC_SOLVER"},
        {CLP_SOLVER, "CLP_SOLVER"},
        {GLPK_SOLVER, "GLPK_SOLVER"},
        {SCIP_SOLVER, "SCIP_SOLVER"},
        {SOPLEX_SOLVER, "SOPLEX_SOLVER"},
        {GLPK_SOLVER_EMBEDDED, "GLPK_SOLVER_EMBEDDED"},
        {SCIP_SOLVER_EMBEDDED, "SCIP_SOLVER_EMBEDDED"},
        {SOPLEX_SOLVER_EMBEDDED, "SOPLEX_SOLVER_EMBEDDED"},
        {LP_SOLVER_TYPE_END, "LP_SOLVER_TYPE_END"},
    };
    return *texts;
}

const std::map<LPSolver::Status, std::string>& LPSolver::statusTexts()
{
    static const auto* const texts = new std::map<Status, std::string>{
        {STATUS_UNKNOWN, "STATUS_UNKNOWN"},
        {STATUS_OPTIMAL, "STATUS_OPTIMAL"},
        {STATUS_INFEASIBLE, "STATUS_INFEASIBLE"},
        {STATUS_UNBOUNDED, "STATUS_UNBOUNDED"},
        {INVALID_PROBLEM_DEFINITION, "INVALID_PROBLEM_DEFINITION"},
        {NO_SOLUTION_FOUND, "NO_SOLUTION_FOUND"},
        {SOLUTION_FOUND, "SOLUTION_FOUND"},
    };
    return *texts;
}

const std::map<LPSolver::ProblemFormat, std::string>& LPSolver::problemFormatTexts()
{
    static const auto* const texts = new std::map<ProblemFormat, std::string>{
        {UNKNOWN_PROBLEM_FORMAT, "unknown problem format"},
        {CPLEX, "CPLEX"},
        {GLPK, "GLPK"},
        {MPS, "MPS"},
    };
    return *texts;
}

const std::map<LPSolver::ProblemFormat, std::vector<std::string>>& LPSolver::problemFormatExtensionLists()
{
    // Extensions include the leading dot. The unknown format has an empty list, so no extension
    // can ever be resolved to it.
    static const auto* const extensions = new std::map<ProblemFormat, std::vector<std::string>>{
        {UNKNOWN_PROBLEM_FORMAT, {}},
        {CPLEX, {".lp"}},
        {GLPK, {".glpk"}},
        {MPS, {".mps"}},
    };
    return *extensions;
}

// Compares the whole text, case included: ".mps" gives `MPS`, while "mps" and ".MPS" throw.
LPSolver::ProblemFormat getProblemFormatFromFileExtension(const std::string& extension)
{
    for(const auto& entry : LPSolver::ProblemFormatExtensions)
        for(const std::string& candidate : entry.second)
            if(candidate == extension)
                return entry.first;
    throw std::invalid_argument(
        "tessal::algorithms::LPSolver::getProblemFormatFromFileExtension: could not find format for extension: '" +
        extension + "'");
}

// --- factory and names ------------------------------------------------------------------------

LPSolver::Ptr LPSolver::getInstance(Type type)
{
    // Each call makes a new solver object. `SOPLEX_SOLVER`, `UNKNOWN_LP_SOLVER` and
    // `LP_SOLVER_TYPE_END` have texts in the table above but no case here, so they end in the
    // default branch and throw.
    switch(type)
    {
    case CBC_SOLVER:
        return std::make_shared<lp::CBCSolver>();
    case CLP_SOLVER:
        return std::make_shared<lp::CLPSolver>();
    case GLPK_SOLVER:
        return std::make_shared<lp::GLPKSolver>();
    case SCIP_SOLVER:
        return std::make_shared<lp::ScipSolver>();
    case GLPK_SOLVER_EMBEDDED:
        throw std::invalid_argument("tessal::algorithms::LPSolver::getInstance: requested GLPK embedded solver, but "
                                    "support has notcompiled into the library. Recompile withEMBED_GLPK=1");
    case SCIP_SOLVER_EMBEDDED:
        throw std::invalid_argument("tessal::algorithms::LPSolver::getInstance: requested SCIP embedded solver, but "
                                    "support has notcompiled into the library. Recompile withEMBED_SCIP=1");
    case SOPLEX_SOLVER_EMBEDDED:
        throw std::invalid_argument("tessal::algorithms::LPSolver::getInstance: requested SOPLEX embedded solver, but "
                                    "support has notcompiled into the library. Recompile withEMBED_SCIP=1");
    default:
        throw std::invalid_argument("tessal::algorithms::LPSolver::getInstance: unknown solver type provided");
    }
}

std::string LPSolver::getTempFilename(const std::string& suffix)
{
    // Each % becomes a random hexadecimal digit. The suffix is appended afterwards, so a % in it
    // is kept as it is. Only a name is produced; creating the file is left to whoever writes to
    // it.
    const std::string name = boost::filesystem::unique_path("%%%%-%%%%-%%%%-%%%%").string() + suffix;
    return privateDirectory().path() + "/" + name;
}

LPSolver::KnownSolutionMap LPSolver::knownSolutions()
{
    KnownSolutionCache& cache = knownSolutionCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    // The copy is complete before the lock is released, so the caller can iterate over it while
    // other threads change the cache.
    return cache.solutions;
}

LPSolver::LPSolver() = default;

LPSolver::~LPSolver() = default;

double LPSolver::getVariableValueByColumnIdx(uint32_t) const
{
    throw std::runtime_error("tessal::algorithms::LPSolver::getVariableValueByColumnIdxnot implemented");
}

std::vector<size_t> LPSolver::infeasibleConstraints() const
{
    throw std::runtime_error("tessal::algorithms::LPSolver::infeasibleCconstraints: not implemented");
}

std::string LPSolver::getVariableNameByColumnIdx(uint32_t index) const
{
    // The counterpart of `getColumnIdxByVariableName`: 12 gives "x12", which reads back as 12.
    return "x" + std::to_string(index);
}

uint32_t LPSolver::getColumnIdxByVariableName(const std::string& name) const
{
    // An empty name has to be refused here, because the range below starts one character past the
    // beginning.
    if(name.empty())
        throw std::out_of_range("tessal::algorithms::LPSolver::getColumnIdxByVariableName: empty variable name");
    uint32_t index = 0;
    // Skips the first character, whatever it is, and reads the digits that follow: "x12" gives 12,
    // and "x12a" does too because reading stops at the first other character. Without a digit
    // there, or with a number too large for 32 bits, the result is 0, the same as for "x0".
    const std::from_chars_result read = std::from_chars(name.data() + 1, name.data() + name.size(), index);
    return read.ec == std::errc() ? index : 0;
}

// --- the cache --------------------------------------------------------------------------------

namespace {

/// The entry for `key`, whose digest is never the empty one.
/// \throws std::invalid_argument naming `problemFile` when there is none
LPSolver::KnownSolution registeredSolution(const LPSolver::KnownSolutionKey& key, const std::string& problemFile)
{
    // `storeSolution` never files an empty digest, so the look-up is skipped and the call goes
    // straight to the exception.
    if(!key.digest.empty())
    {
        KnownSolutionCache& cache = knownSolutionCache();
        std::lock_guard<std::mutex> lock(cache.mutex);
        const auto entry = cache.solutions.find(key);
        if(entry != cache.solutions.end())
            return entry->second;
    }
    throw std::invalid_argument(
        "tessal::algorithms::LPSolver::getRegisteredSolution: could not find a registered solution for problem '" +
        problemFile + "'");
}

/// Stores the entry for `key`, emptying a cache of more than `maximum` entries first. The empty
/// digest (an unreadable file) is never stored: it would answer every unreadable file.
void storeSolution(const LPSolver::KnownSolutionKey& key, const std::string& problemFile,
                   LPSolver::KnownSolution solution, uint64_t maximum)
{
    if(key.digest.empty())
    {
        // Only a warning, since the solution itself remains usable; merely its reuse through the
        // cache is lost.
        TESSAL_LOG_TEXT(Warning, "tessal::algorithms::LPSolver::registerSolution: no digest of problem file '" +
                                     problemFile + "' -- its solution is not cached");
        return;
    }
    KnownSolutionCache& cache = knownSolutionCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    // The size is tested before the insertion, so the cache can reach `maximum` + 1 entries. With
    // a maximum of 2, the third entry is still added; the fourth store finds 3 entries, drops them
    // all and leaves just its own.
    if(cache.solutions.size() > maximum)
        cache.solutions.clear();
    // Replaces an earlier entry for the same key, so the solution registered last wins.
    cache.solutions[key] = std::move(solution);
}

} // namespace

bool LPSolver::loadProblem(const std::string& file, ProblemFormat format)
{
    // Only a regular file is a problem: the digest program would wait for a FIFO's writer, and a
    // solver program would read a device without end.
    try
    {
        // Constructed just for the checks its constructor makes; the object is gone again before
        // the digest is computed.
        filekit::InputFile problem(file);
    }
    catch(const filekit::InputFileError& e)
    {
        throw std::runtime_error("tessal::algorithms::LPSolver::loadProblem: failed to load problem file '" + file +
                                 "' with format '" + formatText(format) + "' : " + e.what());
    }
    // Solver type and format are part of the key, so a solution found by one solver is not offered
    // to another for the same file.
    const KnownSolutionKey key{getSolverType(), format, utils::MD5Digest::md5Sum(file)};
    // Recorded before the solver loads the file: if `doLoadProblem` throws, these members already
    // describe the new problem, not the previous one.
    mLoadedProblem = file;
    mLoadedProblemFormat = format;
    mLoadedProblemDigest = key.digest;
    bool known = false;
    if(!key.digest.empty())
    {
        KnownSolutionCache& cache = knownSolutionCache();
        std::lock_guard<std::mutex> lock(cache.mutex);
        // The lock ends with this block, so a long load does not hold up other solver objects.
        known = cache.solutions.count(key) > 0;
    }
    try
    {
        doLoadProblem(file, format);
    }
    catch(const std::exception& e)
    {
        throw std::runtime_error("tessal::algorithms::LPSolver::loadProblem: failed to load problem file '" + file +
                                 "' with format '" + formatText(format) + "' : " + e.what());
    }
    // True tells the caller that a solution is registered for this problem; nothing of that
    // solution has been loaded yet.
    return known;
}

void LPSolver::registerSolution(const std::string& problemFile, const std::string& solutionFile, Status status,
                                SolutionType solutionType)
{
    // The entry holds the path of the solution file, not its content, so that file has to stay in
    // place for as long as `loadKnownSolution` may be asked for it.
    storeSolution({getSolverType(), getProblemFormat(), utils::MD5Digest::md5Sum(problemFile)}, problemFile,
                  KnownSolution{solutionFile, status, solutionType}, mMaxKnownSolutions);
}

LPSolver::KnownSolution LPSolver::getRegisteredSolution(const std::string& problemFile) const
{
    // The digest is taken anew on each call. A copy of the problem under another name therefore
    // finds the same entry, and a file edited since registration finds none.
    return registeredSolution({getSolverType(), getProblemFormat(), utils::MD5Digest::md5Sum(problemFile)},
                              problemFile);
}

void LPSolver::forgetRegisteredSolution(const std::string& problemFile)
{
    const KnownSolutionKey key{getSolverType(), getProblemFormat(), utils::MD5Digest::md5Sum(problemFile)};
    KnownSolutionCache& cache = knownSolutionCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    // Does nothing when no entry exists. The solution file on disk is left alone.
    cache.solutions.erase(key);
}

LPSolver::KnownSolution LPSolver::getRegisteredSolutionOfLoadedProblem() const
{
    // Uses the digest recorded by `loadProblem`, so the file is not read again and later changes
    // to it do not matter. Before any load the digest is empty and the call throws.
    return registeredSolution({getSolverType(), mLoadedProblemFormat, mLoadedProblemDigest}, mLoadedProblem);
}

void LPSolver::registerSolutionOfLoadedProblem(const std::string& solutionFile, Status status,
                                               SolutionType solutionType)
{
    storeSolution({getSolverType(), mLoadedProblemFormat, mLoadedProblemDigest}, mLoadedProblem,
                  KnownSolution{solutionFile, status, solutionType}, mMaxKnownSolutions);
}

LPSolver::Status LPSolver::loadKnownSolution(const std::string& problemFile)
{
    // Throws for an unregistered problem before anything is loaded, so the solver's current
    // solution is not touched in that case.
    const KnownSolution known = getRegisteredSolution(problemFile);
    loadSolution(known.solutionFile, known.solutionType);
    // The status comes from the cache entry as it was registered; it is not derived from the file
    // just loaded.
    return known.status;
}

// --- temporary copies -------------------------------------------------------------------------

std::string LPSolver::saveProblemToTempfile(ProblemFormat format) const
{
    std::string path = getTempFilename("-problem.lp");
    // Set before saving, so it keeps the new format even when `saveProblem` throws.
    mProblemFormat = format;
    TESSAL_LOG_TEXT(Info, "Saving problem to: " + path);
    saveProblem(path, format);
    // Set only after the save succeeded, so after a failure it still names the previous copy.
    mProblemFile = path;
    return path;
}

std::string LPSolver::saveSolutionToTempfile(SolutionType solutionType) const
{
    // Every call picks a new random name, so earlier copies are neither overwritten nor removed
    // here.
    std::string path = getTempFilename("-solution.lp");
    mSolutionType = solutionType;
    TESSAL_LOG_TEXT(Info, "Saving solution to: " + path);
    saveSolution(path, solutionType);
    // As with the problem copy, the path is remembered only once the file has been written,
    // whereas the solution type is already changed by then.
    mSolutionFile = path;
    return path;
}

} // namespace algorithms
} // namespace tessal
