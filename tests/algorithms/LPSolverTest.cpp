// The solver interface: its tables, the factory's errors, variable names, temporary names, and the
// process-wide cache of known solutions keyed by the digest of a problem file's contents.
#include "support/TestFiles.hpp"
#include "support/TestSupport.hpp"

#include <tessal/algorithms/LPSolver.hpp>
#include <tessal/utils/Filesystem.hpp>
#include <vardek/logging/Logger.hpp>

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <regex>
#include <sys/stat.h>
#include <thread>

using namespace tessal::test;
using tessal::algorithms::LPSolver;
namespace logging = vardek::logging;

namespace {

/// The smallest concrete solver: it copies files, records what it is asked to load and solves
/// nothing. It lets the base class's own operations be tested without a solver program.
class FileSolver : public LPSolver
{
public:
    // The cache tells entries apart by solver type, so two solvers built with the default type
    // answer from each other's registrations, while tests that need separate answers pass two
    // different types.
    explicit FileSolver(Type type = UNKNOWN_LP_SOLVER) : mType(type) {}
    Type getSolverType() const override { return mType; }
    // The format is ignored and the file is copied as it stands, so no conversion takes place. A
    // problem has to be loaded first, since the source is the name that doLoadProblem stored.
    void saveProblem(const std::string& file, ProblemFormat) const override
    {
        tessal::utils::Filesystem::copy(getProblemFile(), file);
    }
    // The base class calls this from loadKnownSolution. The file is only noted and not opened,
    // which is why the tests can register names such as 'first.sol' without writing such a file.
    void loadSolution(const std::string& file, SolutionType type) override
    {
        loadedSolutions.push_back(file);
        loadedTypes.push_back(type);
    }
    void saveSolution(const std::string& file, SolutionType) const override
    {
        tessal::utils::Filesystem::copy(getSolutionFile(), file);
    }
    double getObjectiveValue() const override { return 0.0; }
    Status run() override { return STATUS_UNKNOWN; }
    Status run(const std::string&, ProblemFormat, bool) override { return STATUS_UNKNOWN; }

    /// Sets the solution file as a run would.
    void ranInto(const std::string& file) { setSolutionFile(file); }

    std::vector<std::string> loadedSolutions;
    std::vector<SolutionType> loadedTypes;
    bool failLoading = false;

protected:
    // loadProblem reaches the concrete solver through this hook. The file is not parsed, so
    // arbitrary text serves as a problem, and the two setters record what getProblemFile and
    // getProblemFormat return later.
    void doLoadProblem(const std::string& file, ProblemFormat format) override
    {
        if(failLoading)
            throw std::runtime_error("no such format here");
        setProblemFile(file);
        setProblemFormat(format);
    }

private:
    Type mType;
};

/// A directory of problem files whose contents no other test uses.
class ProblemFiles
{
public:
    /// A new file with contents of its own.
    std::string make()
    {
        std::string path = mDirectory.file("p" + std::to_string(mCount) + ".lp");
        // The cache outlives each test and is keyed by the contents, so equal text in two tests
        // would let one find the other's entry. The directory's path keeps the contents of two
        // ProblemFiles objects apart, the number those of one object.
        writeFile(path, mDirectory.path() + " problem " + std::to_string(mCount++));
        return path;
    }
    std::string file(const std::string& name) const { return mDirectory.file(name); }

private:
    TemporaryDirectory mDirectory;
    unsigned mCount = 0;
};

/// Registers new problems until a registration empties the cache, which then holds one entry.
void bringCacheToOneEntry(ProblemFiles& files)
{
    FileSolver solver;
    // 102 rounds are enough from any start, because the cache holds at most 101 entries. From an
    // empty cache, round 0 leaves 1 entry, round 100 leaves 101, and round 101 empties it and
    // leaves 1. From a full cache of 101, round 0 empties it, and the count then runs the same way
    // up to round 101.
    for(int i = 0; i < 102; ++i)
    {
        solver.registerSolution(files.make(), "fill.sol", LPSolver::STATUS_OPTIMAL, LPSolver::BASIC_SOLUTION);
        // Round 0 is left out because a cache that was empty at the start also has one entry after
        // it, without having been emptied.
        if(i > 0 && LPSolver::knownSolutions().size() == 1)
            return;
    }
    // FAIL leaves only this function, so a calling test goes on and has to check the size itself
    // where it depends on it.
    FAIL() << "the cache was never emptied";
}

} // namespace

TEST(LPSolverTables, HoldEveryValueWithItsText)
{
    EXPECT_EQ(10u, LPSolver::TypeTxt.size());
    EXPECT_EQ("UNKNOWN_LP_SOLVER", LPSolver::TypeTxt.at(LPSolver::UNKNOWN_LP_SOLVER));
    EXPECT_EQ("GLPK_SOLVER", LPSolver::TypeTxt.at(LPSolver::GLPK_SOLVER));
    EXPECT_EQ("SOPLEX_SOLVER_EMBEDDED", LPSolver::TypeTxt.at(LPSolver::SOPLEX_SOLVER_EMBEDDED));
    EXPECT_EQ("LP_SOLVER_TYPE_END", LPSolver::TypeTxt.at(LPSolver::LP_SOLVER_TYPE_END));

    EXPECT_EQ(7u, LPSolver::StatusTxt.size());
    EXPECT_EQ("STATUS_UNKNOWN", LPSolver::StatusTxt.at(LPSolver::STATUS_UNKNOWN));
    EXPECT_EQ("STATUS_OPTIMAL", LPSolver::StatusTxt.at(LPSolver::STATUS_OPTIMAL));
    EXPECT_EQ("STATUS_INFEASIBLE", LPSolver::StatusTxt.at(LPSolver::STATUS_INFEASIBLE));
    EXPECT_EQ("SOLUTION_FOUND", LPSolver::StatusTxt.at(LPSolver::SOLUTION_FOUND));

    const std::map<LPSolver::ProblemFormat, std::string> formats{
        {LPSolver::UNKNOWN_PROBLEM_FORMAT, "unknown problem format"},
        {LPSolver::CPLEX, "CPLEX"},
        {LPSolver::GLPK, "GLPK"},
        {LPSolver::MPS, "MPS"}};
    EXPECT_EQ(formats, LPSolver::ProblemFormatTxt);
    const std::map<LPSolver::ProblemFormat, std::vector<std::string>> extensions{
        {LPSolver::UNKNOWN_PROBLEM_FORMAT, {}},
        {LPSolver::CPLEX, {".lp"}},
        {LPSolver::GLPK, {".glpk"}},
        {LPSolver::MPS, {".mps"}}};
    EXPECT_EQ(extensions, LPSolver::ProblemFormatExtensions);
}

TEST(LPSolverTables, FormatsAreFoundByTheirExactExtension)
{
    EXPECT_EQ(LPSolver::CPLEX, tessal::algorithms::getProblemFormatFromFileExtension(".lp"));
    EXPECT_EQ(LPSolver::GLPK, tessal::algorithms::getProblemFormatFromFileExtension(".glpk"));
    EXPECT_EQ(LPSolver::MPS, tessal::algorithms::getProblemFormatFromFileExtension(".mps"));
    // The dot and the case both count: 'lp' lacks the dot and '.LP' differs in case only. The
    // refused text appears in the message between quotes, so an empty extension shows as ''.
    for(const std::string extension : {"lp", ".LP", ".Mps", "", "."})
        EXPECT_EQ("tessal::algorithms::LPSolver::getProblemFormatFromFileExtension: could not find format for "
                  "extension: '" + extension + "'",
                  thrownText<std::invalid_argument>(
                      [&] { tessal::algorithms::getProblemFormatFromFileExtension(extension); }));
}

TEST(LPSolverFactory, RefusesTypesWithoutASolver)
{
    const std::string prefix = "tessal::algorithms::LPSolver::getInstance: ";
    const std::string unknown = prefix + "unknown solver type provided";
    // The two casts give values that are no enumerators, and they get the same answer as
    // SOPLEX_SOLVER, a named type for which the factory has no solver. The last three rows expect
    // a library built without the embedded solvers; a build that includes them needs other
    // expectations.
    const std::pair<LPSolver::Type, std::string> cases[] = {
        {LPSolver::UNKNOWN_LP_SOLVER, unknown},
        {LPSolver::SOPLEX_SOLVER, unknown},
        {LPSolver::LP_SOLVER_TYPE_END, unknown},
        {static_cast<LPSolver::Type>(42), unknown},
        {static_cast<LPSolver::Type>(-1), unknown},
        {LPSolver::GLPK_SOLVER_EMBEDDED, prefix + "requested GLPK embedded solver, but support has notcompiled into "
                                                  "the library. Recompile withEMBED_GLPK=1"},
        {LPSolver::SCIP_SOLVER_EMBEDDED, prefix + "requested SCIP embedded solver, but support has notcompiled into "
                                                  "the library. Recompile withEMBED_SCIP=1"},
        {LPSolver::SOPLEX_SOLVER_EMBEDDED, prefix + "requested SOPLEX embedded solver, but support has notcompiled "
                                                    "into the library. Recompile withEMBED_SCIP=1"},
    };
    for(const auto& c : cases)
        EXPECT_EQ(c.second, thrownText<std::invalid_argument>([&] { LPSolver::getInstance(c.first); }))
            << "type " << c.first;
}

TEST(LPSolverNames, VariableNamesAndColumnNumbers)
{
    FileSolver solver;
    EXPECT_EQ("x0", solver.getVariableNameByColumnIdx(0));
    EXPECT_EQ("x1", solver.getVariableNameByColumnIdx(1));
    EXPECT_EQ("x4294967295", solver.getVariableNameByColumnIdx(4294967295u));

    // The first character is dropped whatever it is, and the digits after it are read up to the
    // first other character: 'y12' gives 12, '12' loses its 1 and gives 2, 'x12ab' gives 12. Where
    // no number can be read the result is 0, so a caller cannot tell 'xabc' from 'x0' by the
    // number alone.
    const std::pair<std::string, uint32_t> cases[] = {
        {"x17", 17}, {"y12", 12}, {"x", 0},      {"xabc", 0},         {"x12ab", 12},
        {"12", 2},   {"x007", 7}, {"x-5", 0},    {"x4294967295", 4294967295u},
        {"x4294967296", 0}, // does not fit
    };
    for(const auto& c : cases)
        EXPECT_EQ(c.second, solver.getColumnIdxByVariableName(c.first)) << "name '" << c.first << "'";
    EXPECT_THROW(solver.getColumnIdxByVariableName(""), std::out_of_range);
}

TEST(LPSolverBase, OperationsThatNoSolverProvides)
{
    FileSolver solver;
    EXPECT_EQ("tessal::algorithms::LPSolver::getVariableValueByColumnIdxnot implemented",
              thrownText<std::runtime_error>([&] { solver.getVariableValueByColumnIdx(1); }));
    EXPECT_EQ("tessal::algorithms::LPSolver::infeasibleCconstraints: not implemented",
              thrownText<std::runtime_error>([&] { solver.infeasibleConstraints(); }));
    // The limit is 100, yet the cache is emptied only when a registration finds more than that,
    // which is why the cache tests count up to 101 entries.
    EXPECT_EQ(100u, solver.getMaxKnownSolutions());
    EXPECT_EQ("", solver.getProblemFile());
    EXPECT_EQ(LPSolver::UNKNOWN_PROBLEM_FORMAT, solver.getProblemFormat());
    EXPECT_EQ("", solver.getSolutionFile());
    EXPECT_EQ(LPSolver::UNKNOWN_SOLUTION_TYPE, solver.getSolutionType());
}

TEST(LPSolverTempFiles, UniqueNamesInAPrivateDirectory)
{
    const std::string first = LPSolver::getTempFilename("-solution.lp");
    const std::string second = LPSolver::getTempFilename("-solution.lp");
    EXPECT_NE(first, second);
    const boost::filesystem::path path(first);
    EXPECT_TRUE(std::regex_match(path.filename().string(),
                                 std::regex("[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-solution\\.lp")))
        << first;
    EXPECT_FALSE(boost::filesystem::exists(path)); // nothing is created
    EXPECT_EQ(path.parent_path(), boost::filesystem::path(second).parent_path());

    const std::string directory = path.parent_path().string();
    EXPECT_EQ(boost::filesystem::temp_directory_path(), path.parent_path().parent_path());
    struct stat info;
    // lstat does not follow a symbolic link, so a link standing in the directory's place would
    // fail the check below even if it led to a directory.
    ASSERT_EQ(0, ::lstat(directory.c_str(), &info));
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask 07777 drops the file type from st_mode and keeps the permission bits with the
    // set-user, set-group and sticky bits, so the directory must be open to its owner and carry
    // nothing else.
    EXPECT_EQ(0700u, info.st_mode & 07777);
    EXPECT_EQ(::geteuid(), info.st_uid);
}

// A directory that went away (a cleaner of the temporary directory), or whose mode was opened up,
// is not used again.
TEST(LPSolverTempFiles, AGoneOrOpenedDirectoryIsMadeAnew)
{
    const boost::filesystem::path first = boost::filesystem::path(LPSolver::getTempFilename(".lp")).parent_path();
    boost::filesystem::remove_all(first);
    const boost::filesystem::path second = boost::filesystem::path(LPSolver::getTempFilename(".lp")).parent_path();
    EXPECT_NE(first, second);
    EXPECT_TRUE(boost::filesystem::is_directory(second));

    ::chmod(second.c_str(), 0777);
    // The second directory still exists here, so it is the mode 0777 that makes the solver turn
    // away from it.
    const boost::filesystem::path third = boost::filesystem::path(LPSolver::getTempFilename(".lp")).parent_path();
    EXPECT_NE(second, third);
    boost::filesystem::remove_all(second);
}

TEST(LPSolverTempFiles, SavesCopyTheFilesAndTakeTheNewNames)
{
    ProblemFiles files;
    FileSolver solver;
    const std::string problem = files.make();
    // saveProblem copies from the loaded problem's path, so a problem has to be loaded before the
    // save below. Loading as CPLEX and saving as MPS makes it visible that the new format is
    // taken.
    solver.loadProblem(problem, LPSolver::CPLEX);
    writeFile(files.file("solution"), "the solution");
    solver.ranInto(files.file("solution"));

    logging::ScopedCapture capture;
    const std::string problemCopy = solver.saveProblemToTempfile(LPSolver::MPS);
    const std::string solutionCopy = solver.saveSolutionToTempfile(LPSolver::BASIC_SOLUTION);
    EXPECT_EQ((std::vector<std::string>{"Saving problem to: " + problemCopy, "Saving solution to: " + solutionCopy}),
              capture.texts(logging::Info));
    EXPECT_EQ("-problem.lp", problemCopy.substr(problemCopy.size() - 11));
    EXPECT_EQ("-solution.lp", solutionCopy.substr(solutionCopy.size() - 12));
    EXPECT_EQ(problemCopy, solver.getProblemFile());
    EXPECT_EQ(LPSolver::MPS, solver.getProblemFormat());
    EXPECT_EQ(solutionCopy, solver.getSolutionFile());
    EXPECT_EQ(LPSolver::BASIC_SOLUTION, solver.getSolutionType());
    EXPECT_EQ("the solution", readFile(solutionCopy));

    // A copy that fails leaves the file name, but the format has been taken.
    solver.ranInto(files.file("missing"));
    // The source does not exist, so the copy throws. The type passed differs from the
    // BASIC_SOLUTION of the save before, which makes it visible that the type changes although the
    // save fails.
    EXPECT_THROW(solver.saveSolutionToTempfile(LPSolver::UNKNOWN_SOLUTION_TYPE), std::runtime_error);
    EXPECT_EQ(files.file("missing"), solver.getSolutionFile());
    EXPECT_EQ(LPSolver::UNKNOWN_SOLUTION_TYPE, solver.getSolutionType());
}

TEST(LPSolverCache, AnswersProblemsWithTheSameContents)
{
    ProblemFiles files;
    FileSolver solver;
    const std::string problem = files.make();
    // loadProblem returns whether a known solution exists for the contents; it stores the file and
    // the format either way.
    EXPECT_FALSE(solver.loadProblem(problem, LPSolver::CPLEX));
    EXPECT_EQ(problem, solver.getProblemFile());
    EXPECT_EQ(LPSolver::CPLEX, solver.getProblemFormat());
    EXPECT_EQ("tessal::algorithms::LPSolver::getRegisteredSolution: could not find a registered solution for "
              "problem '" + problem + "'",
              thrownText<std::invalid_argument>([&] { solver.getRegisteredSolution(problem); }));

    // Besides the digest, the entry is filed under the solver's type and the format of its last
    // load.
    solver.registerSolution(problem, "first.sol", LPSolver::STATUS_OPTIMAL, LPSolver::BASIC_SOLUTION);
    EXPECT_TRUE(solver.loadProblem(problem, LPSolver::CPLEX));
    EXPECT_EQ("first.sol", solver.getRegisteredSolution(problem).solutionFile);

    // Another path with the same contents finds the entry, and registering it replaces it.
    const std::string copy = files.file("copy.lp");
    tessal::utils::Filesystem::copy(problem, copy);
    FileSolver other;
    EXPECT_TRUE(other.loadProblem(copy, LPSolver::CPLEX));
    // Entries of earlier tests may still be in the cache, so its size is compared before and after
    // instead of with a fixed number.
    const size_t entries = LPSolver::knownSolutions().size();
    other.registerSolution(copy, "second.sol", LPSolver::STATUS_INFEASIBLE, LPSolver::BASIC_SOLUTION);
    EXPECT_EQ(entries, LPSolver::knownSolutions().size());
    const LPSolver::KnownSolution known = solver.getRegisteredSolution(problem);
    EXPECT_EQ("second.sol", known.solutionFile);
    EXPECT_EQ(LPSolver::STATUS_INFEASIBLE, known.status);
    EXPECT_EQ(LPSolver::BASIC_SOLUTION, known.solutionType);

    // The registered status is returned, and the solution file and its type are handed to
    // loadSolution, where FileSolver records them.
    EXPECT_EQ(LPSolver::STATUS_INFEASIBLE, solver.loadKnownSolution(problem));
    EXPECT_EQ(std::vector<std::string>{"second.sol"}, solver.loadedSolutions);
    EXPECT_EQ(std::vector<LPSolver::SolutionType>{LPSolver::BASIC_SOLUTION}, solver.loadedTypes);
}

// An entry answers the solver type that registered it, for the format it was loaded in; other
// types and formats see none, and a forgotten answer is gone for its type alone.
TEST(LPSolverCache, AnEntryAnswersOneSolverTypeInOneFormat)
{
    ProblemFiles files;
    const std::string problem = files.make();
    FileSolver cbc(LPSolver::CBC_SOLVER);
    FileSolver clp(LPSolver::CLP_SOLVER);
    cbc.loadProblem(problem, LPSolver::CPLEX);
    cbc.registerSolution(problem, "cbc.sol", LPSolver::STATUS_OPTIMAL, LPSolver::BASIC_SOLUTION);
    EXPECT_FALSE(clp.loadProblem(problem, LPSolver::CPLEX));
    EXPECT_THROW(clp.getRegisteredSolution(problem), std::invalid_argument);
    // After this load cbc's current format is MPS, so the lookup in the next line misses too,
    // although the CPLEX entry is still there, as the reload shows.
    EXPECT_FALSE(cbc.loadProblem(problem, LPSolver::MPS));
    EXPECT_THROW(cbc.getRegisteredSolution(problem), std::invalid_argument);
    EXPECT_TRUE(cbc.loadProblem(problem, LPSolver::CPLEX));
    EXPECT_EQ("cbc.sol", cbc.getRegisteredSolution(problem).solutionFile);

    // Contents and format are the same, so only the type keeps this from replacing cbc's entry.
    clp.registerSolution(problem, "clp.sol", LPSolver::STATUS_OPTIMAL, LPSolver::BASIC_SOLUTION);
    EXPECT_EQ("clp.sol", clp.getRegisteredSolution(problem).solutionFile);
    EXPECT_EQ("cbc.sol", cbc.getRegisteredSolution(problem).solutionFile);
    cbc.forgetRegisteredSolution(problem);
    EXPECT_FALSE(cbc.loadProblem(problem, LPSolver::CPLEX));
    EXPECT_TRUE(clp.loadProblem(problem, LPSolver::CPLEX));
    EXPECT_NO_THROW(cbc.forgetRegisteredSolution(problem)); // nothing left to forget
    EXPECT_NO_THROW(cbc.forgetRegisteredSolution(files.file("missing.lp")));
}

// All unreadable files have the empty digest; one entry for it would answer every one of them.
TEST(LPSolverCache, FilesWithoutDigestAreNeverCached)
{
    ProblemFiles files;
    FileSolver solver;
    const std::string missing = files.file("missing.lp");
    logging::ScopedCapture capture;
    solver.registerSolution(missing, "any.sol", LPSolver::STATUS_OPTIMAL, LPSolver::BASIC_SOLUTION);
    EXPECT_EQ(std::vector<std::string>{"tessal::algorithms::LPSolver::registerSolution: no digest of problem file '" +
                                       missing + "' -- its solution is not cached"},
              capture.texts(logging::Warning));
    // The whole process-wide cache is searched, so an empty digest left by an earlier test would
    // show as well.
    for(const auto& entry : LPSolver::knownSolutions())
        EXPECT_FALSE(entry.first.digest.empty());
    // A missing problem is refused when it is loaded.
    EXPECT_THROW(solver.loadProblem(missing, LPSolver::CPLEX), std::runtime_error);
    // Lookups of a file without a digest fail like those of an unregistered problem, and
    // loadKnownSolution throws before it reaches loadSolution.
    EXPECT_THROW(solver.getRegisteredSolution(missing), std::invalid_argument);
    EXPECT_THROW(solver.loadKnownSolution(missing), std::invalid_argument);
    EXPECT_TRUE(solver.loadedSolutions.empty());
}

TEST(LPSolverCache, HoldsUpTo101EntriesAndEmptiesOnThe102nd)
{
    ProblemFiles files;
    FileSolver solver;
    bringCacheToOneEntry(files);
    ASSERT_EQ(1u, LPSolver::knownSolutions().size());

    std::vector<std::string> problems;
    for(int i = 0; i < 100; ++i)
    {
        problems.push_back(files.make());
        solver.registerSolution(problems.back(), "kept.sol", LPSolver::STATUS_OPTIMAL, LPSolver::BASIC_SOLUTION);
    }
    EXPECT_EQ(101u, LPSolver::knownSolutions().size());
    EXPECT_EQ("kept.sol", solver.getRegisteredSolution(problems.front()).solutionFile);

    const std::string last = files.make();
    solver.registerSolution(last, "last.sol", LPSolver::STATUS_OPTIMAL, LPSolver::BASIC_SOLUTION);
    // The 102nd registration clears the old entries and is itself kept, so the size is 1 and not
    // 0.
    ASSERT_EQ(1u, LPSolver::knownSolutions().size());
    EXPECT_EQ("last.sol", solver.getRegisteredSolution(last).solutionFile);
    EXPECT_THROW(solver.getRegisteredSolution(problems.back()), std::invalid_argument);
}

TEST(LPSolverCache, AFailingLoadIsWrappedWithTheFileAndFormat)
{
    ProblemFiles files;
    FileSolver solver;
    solver.failLoading = true;
    const std::string problem = files.make();
    EXPECT_EQ("tessal::algorithms::LPSolver::loadProblem: failed to load problem file '" + problem +
                  "' with format 'MPS' : no such format here",
              thrownText<std::runtime_error>([&] { solver.loadProblem(problem, LPSolver::MPS); }));
}

// Solvers on separate threads share the cache.
TEST(LPSolverCache, RegistrationsFromSeveralThreads)
{
    ProblemFiles files;
    bringCacheToOneEntry(files);
    std::vector<std::string> problems;
    problems.reserve(40);
    // The files are made before any thread starts, since make() changes mCount without a lock.
    // With the one entry left above, 40 problems bring the cache to 41, well below the 101 at
    // which a further registration would empty it.
    for(int i = 0; i < 40; ++i)
        problems.push_back(files.make());
    std::vector<std::thread> threads;
    threads.reserve(4);
    // Thread t takes the problems t, t + 4, t + 8 and so on, ten each, and no two threads share
    // one. t is captured by value because the loop goes on changing it while the threads start.
    for(int t = 0; t < 4; ++t)
        threads.emplace_back([&problems, t] {
            FileSolver solver;
            for(size_t i = static_cast<size_t>(t); i < problems.size(); i += 4)
            {
                // The registration is for the format of the loaded problem.
                solver.loadProblem(problems[i], LPSolver::CPLEX);
                solver.registerSolution(problems[i], "s" + std::to_string(i), LPSolver::STATUS_OPTIMAL,
                                        LPSolver::BASIC_SOLUTION);
                solver.loadProblem(problems[i], LPSolver::CPLEX);
            }
        });
    for(std::thread& thread : threads)
        thread.join();
    FileSolver solver;
    // Sets this solver's format to CPLEX, under which the threads registered; without this load
    // the lookups below would ask for another format and miss.
    solver.loadProblem(problems[0], LPSolver::CPLEX);
    EXPECT_EQ(41u, LPSolver::knownSolutions().size());
    for(size_t i = 0; i < problems.size(); ++i)
        EXPECT_EQ("s" + std::to_string(i), solver.getRegisteredSolution(problems[i]).solutionFile);
}
