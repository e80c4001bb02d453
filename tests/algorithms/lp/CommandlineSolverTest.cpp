// The command-line solvers: the factory, the commands they start, their errors, the copies of
// problem and solution files, and the cached road of run(file, format, useCaching), shown with
// programs on PATH that count their calls.
#include "LpTestSupport.hpp"
#include "support/TestSupport.hpp"

#include <tessal/algorithms/lp/CBCSolver.hpp>
#include <tessal/algorithms/lp/CLPSolver.hpp>
#include <tessal/algorithms/lp/GLPKSolver.hpp>
#include <tessal/algorithms/lp/ScipSolver.hpp>
#include <tessal/utils/Filesystem.hpp>
#include <tessal/utils/MD5Digest.hpp>
#include <set>
#include <vardek/logging/Logger.hpp>

#include <vardek/util/Process.hpp>

#include <boost/filesystem.hpp>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tessal::algorithms;
using namespace tessal::test;
namespace logging = vardek::logging;

namespace {

// This text is the optimum of workedExample(): x1 = 2 and x3 = 2 at cost 1 each give objective 4.
// The columns x2 and x4 are zero there and do not appear.
const char* const kScipOptimal = "SCIP Status        : problem is solved [optimal solution found]\n"
                                 "Primal Bound       : +4.00000000000000e+00 (1 solutions)\n"
                                 "objective value:                                    4\n"
                                 "x1                                                  2   (obj:1)\n"
                                 "x3                                                  2   (obj:1)\n"
                                 "Statistics\n";
// This answer has a primal bound but no column values, and the tests expect STATUS_UNKNOWN for it,
// although a bound of 5 was found.
const char* const kScipInterrupted = "SCIP Status        : solving was interrupted [time limit reached]\n"
                                     "Primal Bound       : +5.00000000000000e+00 (1 solutions)\n";

/// A problem file whose contents no other test uses.
std::string uniqueProblemFile(const std::string& what)
{
    // The cache answers by the text of a problem, so two tests with the same text would share
    // answers and spoil each other's call counts. The worked example is therefore rebuilt under a
    // name holding a fresh temporary file name, and that name is part of the saved text.
    lp::Problem problem = workedExample();
    lp::Problem named(what + " " + LPSolver::getTempFilename(""), lp::MINIMIZE);
    // The flag is the same false as in workedExample(), so the copy keeps its integral columns and
    // its optimum of 4.
    for(const lp::Column& column : problem.getColumns())
        named.addColumn(column, false);
    for(const lp::Row& row : problem.getRows())
        named.addRow(row);
    return named.saveProblemToTempfile(LPSolver::CPLEX);
}

/// What cbc writes for the worked example with "-printingOptions all": its ten rows, then its
/// seven columns (with the range variables), x1 with the value text `x1`.
std::string workedExampleListing(const std::string& x1)
{
    std::string text = "Optimal - objective value 4.00000000\n";
    const char* const rows[] = {"y1", "y2", "y3", "y4", "y5", "y6", "y7", "y8", "y9", "y10"};
    for(size_t i = 0; i < std::size(rows); ++i)
        text += "      " + std::to_string(i) + " " + rows[i] + "  0  0\n";
    const std::pair<const char*, std::string> columns[] = {{"x1", x1},   {"x2", "0"},   {"x3", "2"},  {"x4", "0"},
                                                           {"~r_1", "2"}, {"~r_2", "2"}, {"~r_3", "0"}};
    for(size_t i = 0; i < std::size(columns); ++i)
        text += "      " + std::to_string(i) + " " + columns[i].first + "  " + columns[i].second + "  1\n";
    return text;
}

// The cast gives null if the factory returns some other kind of solver. The tests here pass only
// the four types that TheFactoryMakesEachSolver checks.
std::shared_ptr<lp::CommandlineSolver> solverOf(LPSolver::Type type)
{
    return std::dynamic_pointer_cast<lp::CommandlineSolver>(LPSolver::getInstance(type));
}

} // namespace

TEST(CommandlineSolvers, TheFactoryMakesEachSolver)
{
    // The table holds pointers because std::type_info cannot be copied.
    const std::pair<LPSolver::Type, const std::type_info*> cases[] = {
        {LPSolver::CBC_SOLVER, &typeid(lp::CBCSolver)},
        {LPSolver::CLP_SOLVER, &typeid(lp::CLPSolver)},
        {LPSolver::GLPK_SOLVER, &typeid(lp::GLPKSolver)},
        {LPSolver::SCIP_SOLVER, &typeid(lp::ScipSolver)},
    };
    for(const auto& c : cases)
    {
        ScopedPath nothing(""); // making a solver does not look for its program
        const LPSolver::Ptr solver = LPSolver::getInstance(c.first);
        ASSERT_TRUE(solver);
        // Since typeid is applied to a reference to a polymorphic object, it yields the class the
        // factory really made, not LPSolver.
        const LPSolver& object = *solver;
        EXPECT_EQ(*c.second, typeid(object));
        EXPECT_EQ(c.first, solver->getSolverType());
        // A solver that has not run yet reports objective zero and no solution file name.
        EXPECT_EQ(0.0, solver->getObjectiveValue());
        EXPECT_EQ("", solver->getSolutionFile());
    }
    // SOPLEX_SOLVER is a value of the enumeration, but the factory has no command-line solver for
    // it and refuses.
    EXPECT_THROW(LPSolver::getInstance(LPSolver::SOPLEX_SOLVER), std::invalid_argument);
}

TEST(CommandlineSolvers, EachStartsItsProgramWithItsArguments)
{
    StandIns standIns;
    standIns.scip(kScipOptimal);
    for(const char* program : {"cbc", "clp", "glpsol"})
        standIns.counting(program);
    const std::string problem = uniqueProblemFile("arguments");

    const std::pair<LPSolver::Type, std::string> cases[] = {
        {LPSolver::CBC_SOLVER, "cbc"}, {LPSolver::CLP_SOLVER, "clp"}, {LPSolver::GLPK_SOLVER, "glpsol"},
        {LPSolver::SCIP_SOLVER, "scip"}};
    for(const auto& c : cases)
    {
        auto solver = solverOf(c.first);
        EXPECT_EQ(LPSolver::STATUS_OPTIMAL, solver->run(problem, LPSolver::CPLEX, false)) << c.second;
        EXPECT_EQ(4, solver->getObjectiveValue()) << c.second;
        EXPECT_EQ(2, solver->getVariableValueByColumnIdx(1)) << c.second;
        EXPECT_EQ(2, solver->getVariableValueByColumnIdx(3)) << c.second;
        const std::string solution = solver->getSolutionFile();
        EXPECT_EQ("-solution.lp", solution.substr(solution.size() - 12));
        EXPECT_EQ(LPSolver::BASIC_SOLUTION, solver->getSolutionType());
        // cbc and clp list every row and column; glpsol writes its raw solution beside its report.
        const std::string raw = solution.substr(0, solution.size() - 12) + "-raw.txt";
        // NOLINTBEGIN(performance-inefficient-string-concatenation): the expected texts, once a case
        const std::map<std::string, std::string> expected{
            {"cbc", problem + " -printingOptions all solve solu " + solution},
            {"clp", problem + " -printingOptions all solve solu " + solution},
            {"glpsol", "--lp " + problem + " -o " + solution + " -w " + raw},
            {"scip", "-f " + problem + " -l " + solution}};
        // NOLINTEND(performance-inefficient-string-concatenation)
        EXPECT_EQ(std::vector<std::string>{expected.at(c.second)}, standIns.calls(c.second));
    }
}

// cbc and clp would take a bare "solve" or "-x.lp" for one of their commands.
TEST(CommandlineSolvers, RelativeProblemNamesReachTheProgramAsAbsolutePaths)
{
    StandIns standIns;
    standIns.counting("cbc");
    TemporaryDirectory directory;
    tessal::utils::Filesystem::copy(uniqueProblemFile("relative"), directory.file("-solve.lp"));
    const boost::filesystem::path cwd = boost::filesystem::current_path();
    boost::filesystem::current_path(directory.path());
    lp::CBCSolver solver;
    const LPSolver::Status status = solver.run("-solve.lp", LPSolver::CPLEX, false);
    boost::filesystem::current_path(cwd);
    EXPECT_EQ(LPSolver::STATUS_OPTIMAL, status);
    ASSERT_EQ(1u, standIns.calls("cbc").size());
    EXPECT_EQ(0u, standIns.calls("cbc")[0].find(directory.file("-solve.lp") + " -printingOptions all solve solu /"));
}

TEST(CommandlineSolvers, AMissingProgramIsNamedAndNothingRuns)
{
    const std::string problem = uniqueProblemFile("missing program");
    for(const char* program : {"cbc", "clp", "glpsol", "scip"})
    {
        auto solver = solverOf(program == std::string("cbc")      ? LPSolver::CBC_SOLVER
                               : program == std::string("clp")    ? LPSolver::CLP_SOLVER
                               : program == std::string("glpsol") ? LPSolver::GLPK_SOLVER
                                                                  : LPSolver::SCIP_SOLVER);
        // The problem is loaded while PATH is still intact, so the failure below comes from run()
        // alone.
        solver->loadProblem(problem, LPSolver::CPLEX);
        // PATH is replaced only until the end of this round; the destructor restores it before the
        // next solver is made.
        ScopedPath empty("/nonexistent");
        EXPECT_EQ(std::string("tessal::utils::Filesystem::validateAvailability: could not find path to executable: '") +
                      program + "'",
                  thrownText<std::invalid_argument>([&] { solver->run(); }));
        // The solution file name and type have changed; the solution has not.
        EXPECT_FALSE(solver->getSolutionFile().empty());
        // The run picks its solution file name before it looks for the program, so the name is set
        // while no file exists under it.
        EXPECT_FALSE(boost::filesystem::exists(solver->getSolutionFile()));
        EXPECT_EQ(LPSolver::BASIC_SOLUTION, solver->getSolutionType());
        EXPECT_EQ(LPSolver::STATUS_UNKNOWN, solver->getSolution().status);
    }
}

TEST(CommandlineSolvers, AProgramThatCannotBeStarted)
{
    StandIns standIns;
    writeFile(standIns.file("cbc"), std::string("\x7f" "ELF not really", 15), 0755); // executable, but no program
    lp::CBCSolver solver;
    const std::string problem = uniqueProblemFile("cannot start");
    solver.loadProblem(problem, LPSolver::CPLEX);
    logging::ScopedCapture capture;
    const std::string text = thrownText<std::runtime_error>([&] { solver.run(); });
    EXPECT_EQ("tessal::algorithms::lp::CommandlineSolver: failed to run solver with cmd 'cbc " + problem +
                  " -printingOptions all solve solu " + solver.getSolutionFile() + "'",
              text);
    EXPECT_EQ(1u, capture.texts(logging::Warning).size());
    EXPECT_EQ(LPSolver::STATUS_UNKNOWN, solver.getSolution().status);
}

// A program that fails leaves no output file: the status is unknown, not an error.
TEST(CommandlineSolvers, AProgramThatFailsGivesAnUnknownStatus)
{
    lp::GLPKSolver solver;
    TemporaryDirectory directory;
    writeFile(directory.file("broken.lp"), "this is no problem\n");
    // The installed glpsol is used here: it rejects the text, writes no solution, and run()
    // returns normally.
    EXPECT_EQ(LPSolver::STATUS_UNKNOWN, solver.run(directory.file("broken.lp"), LPSolver::CPLEX, false));
    EXPECT_FALSE(boost::filesystem::exists(solver.getSolutionFile()));
}

// A problem file that is missing or no regular file is refused before its digest is taken: the
// digest program would wait for a FIFO's writer even with caching off.
TEST(CommandlineSolvers, AProblemFileThatIsNoRegularFileIsRefusedBeforeItsDigest)
{
    StandIns standIns;
    for(const char* program : {"cbc", "clp", "glpsol"})
        standIns.counting(program);
    TemporaryDirectory directory;
    ASSERT_EQ(0, ::mkfifo(directory.file("fifo.lp").c_str(), 0600));
    const std::pair<std::string, std::string> cases[] = {
        {directory.file("missing.lp"), "No such file or directory"},
        {directory.path(), "not a regular file but a directory"},
        {directory.file("fifo.lp"), "not a regular file but a FIFO"},
        {"/dev/zero", "not a regular file but a character device"},
    };
    for(const auto& c : cases)
        for(LPSolver::Type type : {LPSolver::CBC_SOLVER, LPSolver::CLP_SOLVER, LPSolver::GLPK_SOLVER})
        {
            auto solver = solverOf(type);
            const std::string expected = "tessal::algorithms::LPSolver::loadProblem: failed to load problem file '" +
                                         c.first + "' with format 'CPLEX' : " + c.second;
            for(bool caching : {false, true})
                EXPECT_EQ(expected,
                          thrownText<std::runtime_error>([&] { solver->run(c.first, LPSolver::CPLEX, caching); }));
            EXPECT_EQ(expected, thrownText<std::runtime_error>([&] { solver->loadProblem(c.first, LPSolver::CPLEX); }));
        }
    for(const char* program : {"cbc", "clp", "glpsol"})
        EXPECT_TRUE(standIns.calls(program).empty()) << program;
}

// A solution file that is no regular file is refused at once (a FIFO would block the reader, and
// /dev/zero fill its memory); a missing one reads as an unknown solution.
TEST(CommandlineSolvers, ASolutionFileThatIsNoRegularFileIsRefused)
{
    TemporaryDirectory directory;
    ASSERT_EQ(0, ::mkfifo(directory.file("fifo").c_str(), 0600));
    const std::pair<std::string, std::string> cases[] = {
        {directory.file("fifo"), "not a regular file but a FIFO"},
        {"/dev/zero", "not a regular file but a character device"},
        {directory.path(), "not a regular file but a directory"},
    };
    for(const auto& c : cases)
        for(LPSolver::Type type : {LPSolver::CBC_SOLVER, LPSolver::CLP_SOLVER, LPSolver::GLPK_SOLVER, LPSolver::SCIP_SOLVER})
        {
            auto solver = solverOf(type);
            EXPECT_EQ("tessal::algorithms::lp::CommandlineSolver::readBasicSolution: cannot read the solution file '" +
                          c.first + "': " + c.second,
                      thrownText<std::runtime_error>([&] { solver->loadSolution(c.first, LPSolver::BASIC_SOLUTION); }));
            EXPECT_EQ(LPSolver::STATUS_UNKNOWN, solver->getSolution().status);
            solver->loadSolution(directory.file("missing"), LPSolver::BASIC_SOLUTION);
            EXPECT_EQ(LPSolver::STATUS_UNKNOWN, solver->getSolution().status);
        }
}

TEST(CommandlineSolvers, ProblemAndSolutionCopies)
{
    lp::GLPKSolver solver;
    const std::string problem = uniqueProblemFile("copies");
    ASSERT_EQ(LPSolver::STATUS_OPTIMAL, solver.run(problem, LPSolver::CPLEX, false));
    TemporaryDirectory directory;

    solver.saveProblem(directory.file("copy.lp"), LPSolver::CPLEX);
    // Saving copies the problem file byte for byte. There is no conversion, which is why the
    // request for another format below is refused.
    EXPECT_EQ(readFile(problem), readFile(directory.file("copy.lp")));
    EXPECT_EQ("tessal::algorithms::saveProblem: saving problem in format 'GLPK' requested, but can only be saved as "
              "'CPLEX'",
              thrownText<std::invalid_argument>([&] { solver.saveProblem(directory.file("copy.glpk"), LPSolver::GLPK); }));
    EXPECT_NO_THROW(solver.saveProblem(problem, LPSolver::CPLEX)); // onto itself: nothing happens

    // Saving accepts the unknown solution type, as the file is merely copied; loading, further
    // down, has to interpret the file and rejects that type.
    solver.saveSolution(directory.file("copy.solution"), LPSolver::UNKNOWN_SOLUTION_TYPE);
    EXPECT_EQ(readFile(solver.getSolutionFile()), readFile(directory.file("copy.solution")));
    // After this call the returned name is also the solver's solution file, with the same contents
    // as the copy saved before.
    const std::string copy = solver.saveSolutionToTempfile(LPSolver::BASIC_SOLUTION);
    EXPECT_EQ(copy, solver.getSolutionFile());
    EXPECT_EQ(readFile(directory.file("copy.solution")), readFile(copy));

    // Loading a solution replaces the current one and leaves the solution file.
    lp::GLPKSolver other;
    other.loadSolution(directory.file("copy.solution"), LPSolver::BASIC_SOLUTION);
    EXPECT_EQ(4, other.getObjectiveValue());
    EXPECT_EQ("", other.getSolutionFile());
    // The message says "unknown-problem-name" because this solver was given a solution but never a
    // problem.
    EXPECT_EQ("CommandlineSolver: unknown-problem-name failed to read solution to '" + copy +
                  "' since selected solution type is unknown/not supported",
              thrownText<std::invalid_argument>([&] { other.loadSolution(copy, LPSolver::UNKNOWN_SOLUTION_TYPE); }));
    EXPECT_EQ("tessal::algorithms::LPSolver::infeasibleCconstraints: not implemented",
              thrownText<std::runtime_error>([&] { other.infeasibleConstraints(); }));

    logging::ScopedCapture capture;
    // The worked example has only x1 to x4, so index 9 becomes the name "x9", which is not found.
    // The result is 0.0 with one info message, not an exception.
    EXPECT_EQ(0.0, other.getVariableValueByColumnIdx(9));
    EXPECT_EQ(std::vector<std::string>{"tessal::algorithms::lp::Solution::getColumnValue: could not find column value "
                                       "for 'x9' -- defaulting to 0.0"},
              capture.texts(logging::Info));
}

// --- the format argument --------------------------------------------------------------------

namespace {

const LPSolver::Type kInstalled[] = {LPSolver::CBC_SOLVER, LPSolver::CLP_SOLVER, LPSolver::GLPK_SOLVER};

/// The worked example under `name` in `directory`, written by glpsol in the form of its option
/// `glpsolOption` ("--wfreemps", "--wmps", "--wglp"), or as the library writes it for "".
std::string exampleFile(const TemporaryDirectory& directory, const std::string& name, const std::string& glpsolOption)
{
    std::string path = directory.file(name);
    const std::string text = uniqueProblemFile("format " + name + " " + glpsolOption);
    if(glpsolOption.empty())
        tessal::utils::Filesystem::copy(text, path);
    else
        vardek::util::runProcess({"/usr/bin/glpsol", "--lp", text, glpsolOption, path});
    return path;
}

/// The private temporary directory's entries that are symbolic links.
size_t linksInPrivateDirectory()
{
    size_t links = 0;
    const boost::filesystem::path directory = boost::filesystem::path(LPSolver::getTempFilename("")).parent_path();
    for(const auto& entry : boost::filesystem::directory_iterator(directory))
        if(boost::filesystem::is_symlink(entry.symlink_status()))
            ++links;
    return links;
}

} // namespace

// cbc and clp choose their reader by the file's suffix: they get the problem under a name with
// the suffix of the format; glpsol is told the format.
TEST(CommandlineSolverFormats, TheFormatDecidesWhateverTheFileIsCalled)
{
    StandIns standIns;
    for(const char* program : {"cbc", "clp", "glpsol"})
        standIns.counting(program);
    TemporaryDirectory directory;
    struct Case
    {
        std::string name;
        std::string glpsolOption;
        LPSolver::ProblemFormat format;
    };
    const Case cases[] = {
        {"model.txt", "", LPSolver::CPLEX},       {"model", "", LPSolver::CPLEX},
        {"model.LP", "", LPSolver::CPLEX},        {"free.mps", "--wfreemps", LPSolver::MPS},
        {"fixed.txt", "--wmps", LPSolver::MPS},   {"free-mps.lp", "--wfreemps", LPSolver::MPS},
    };
    const size_t links = linksInPrivateDirectory();
    for(const Case& c : cases)
    {
        const std::string file = exampleFile(directory, c.name, c.glpsolOption);
        for(LPSolver::Type type : kInstalled)
        {
            auto solver = solverOf(type);
            const std::string what = c.name + " " + LPSolver::TypeTxt.at(type);
            EXPECT_EQ(LPSolver::STATUS_OPTIMAL, solver->run(file, c.format, false)) << what;
            EXPECT_EQ(4, solver->getObjectiveValue()) << what;
            EXPECT_EQ(2, solver->getVariableValueByColumnIdx(1)) << what;
            EXPECT_EQ(2, solver->getVariableValueByColumnIdx(3)) << what;
            EXPECT_EQ(file, solver->getProblemFile()) << what;
        }
    }
    // glpsol got each file itself with the format's option; cbc and clp got links with the
    // suffix, which are gone after the run.
    const std::vector<std::string> glpsolCalls = standIns.calls("glpsol");
    ASSERT_EQ(std::size(cases), glpsolCalls.size());
    for(size_t i = 0; i < std::size(cases); ++i)
    {
        const std::string option = cases[i].format == LPSolver::MPS ? "--freemps " : "--lp ";
        EXPECT_EQ(0u, glpsolCalls[i].find(option + directory.file(cases[i].name) + " -o ")) << glpsolCalls[i];
    }
    for(const char* program : {"cbc", "clp"})
    {
        const std::vector<std::string> calls = standIns.calls(program);
        ASSERT_EQ(std::size(cases), calls.size()) << program;
        for(size_t i = 0; i < std::size(cases); ++i)
        {
            const std::string given = calls[i].substr(0, calls[i].find(' '));
            const std::string suffix = cases[i].format == LPSolver::MPS ? ".mps" : ".lp";
            EXPECT_EQ(suffix, given.substr(given.size() - suffix.size())) << calls[i];
            if(cases[i].name == "free.mps")
                EXPECT_EQ(directory.file("free.mps"), given); // the suffix is right: no link
            else
                EXPECT_EQ(0u, given.find(boost::filesystem::path(LPSolver::getTempFilename("")).parent_path().string()))
                    << calls[i];
        }
    }
    EXPECT_EQ(links, linksInPrivateDirectory());
}

TEST(CommandlineSolverFormats, AFormatTheProgramCannotReadIsRefusedBeforeItRuns)
{
    StandIns standIns;
    standIns.scip(kScipOptimal);
    for(const char* program : {"cbc", "clp", "glpsol"})
        standIns.counting(program);
    TemporaryDirectory directory;
    const std::string glp = exampleFile(directory, "model.glpk", "--wglp");

    // glpsol reads GLPK's own format; cbc, clp and scip read none of it.
    lp::GLPKSolver glpsol;
    EXPECT_EQ(LPSolver::STATUS_OPTIMAL, glpsol.run(glp, LPSolver::GLPK, false));
    EXPECT_EQ(4, glpsol.getObjectiveValue());
    const std::string raw = glpsol.getSolutionFile().substr(0, glpsol.getSolutionFile().size() - 12) + "-raw.txt";
    EXPECT_EQ(std::vector<std::string>{"--glp " + glp + " -o " + glpsol.getSolutionFile() + " -w " + raw},
              standIns.calls("glpsol"));

    const std::pair<LPSolver::Type, std::string> refusing[] = {
        {LPSolver::CBC_SOLVER, "cbc"}, {LPSolver::CLP_SOLVER, "clp"}, {LPSolver::SCIP_SOLVER, "scip"}};
    for(const auto& c : refusing)
        for(bool caching : {false, true})
        {
            auto solver = solverOf(c.first);
            EXPECT_EQ("tessal::algorithms::lp::CommandlineSolver: " + c.second + " reads no problem in the format 'GLPK'",
                      thrownText<std::invalid_argument>([&] { solver->run(glp, LPSolver::GLPK, caching); }));
            EXPECT_EQ("", solver->getProblemFile()); // nothing was loaded
            // Loaded another way, the problem is refused by run() before anything changes.
            solver->loadProblem(glp, LPSolver::GLPK);
            EXPECT_THROW(solver->run(), std::invalid_argument);
            EXPECT_EQ("", solver->getSolutionFile());
        }
    for(LPSolver::Type type : {LPSolver::CBC_SOLVER, LPSolver::CLP_SOLVER, LPSolver::GLPK_SOLVER, LPSolver::SCIP_SOLVER})
    {
        auto solver = solverOf(type);
        EXPECT_EQ("tessal::algorithms::lp::CommandlineSolver: " + LPSolver::TypeTxt.at(type).substr(0, 0) +
                      std::string(type == LPSolver::CBC_SOLVER    ? "cbc"
                                  : type == LPSolver::CLP_SOLVER  ? "clp"
                                  : type == LPSolver::GLPK_SOLVER ? "glpsol"
                                                                  : "scip") +
                      " reads no problem in the format 'unknown problem format'",
                  thrownText<std::invalid_argument>(
                      [&] { solver->run(glp, LPSolver::UNKNOWN_PROBLEM_FORMAT, false); }));
        EXPECT_THROW(solver->run(glp, static_cast<LPSolver::ProblemFormat>(9), false), std::invalid_argument);
    }
    EXPECT_EQ(1u, standIns.calls("glpsol").size());
    EXPECT_TRUE(standIns.calls("cbc").empty());
    EXPECT_TRUE(standIns.calls("clp").empty());
    EXPECT_TRUE(standIns.calls("scip").empty());
}

// --- what a run tells of its program ----------------------------------------------------------

namespace {

/// The priority-3 log lines that start with the text of a failed run.
std::vector<std::string> failedRuns(const logging::ScopedCapture& capture)
{
    std::vector<std::string> runs;
    for(const std::string& text : capture.texts(logging::Warning))
        if(text.find("tessal::algorithms::lp::CommandlineSolver::run: ") == 0)
            runs.push_back(text);
    return runs;
}

} // namespace

// glpsol, cbc and clp complain on standard output: it goes to a file beside the solution file,
// and a run without a solution logs the program, how it ended and the end of that output.
TEST(CommandlineSolverFailures, AFailedRunLogsTheProgramHowItEndedAndItsOutput)
{
    TemporaryDirectory directory;
    const std::string broken = directory.file("broken.lp");
    writeFile(broken, "this is no problem\n");
    for(LPSolver::Type type : kInstalled)
    {
        auto solver = solverOf(type);
        logging::ScopedCapture capture;
        EXPECT_EQ(LPSolver::STATUS_UNKNOWN, solver->run(broken, LPSolver::CPLEX, false));
        const std::string solution = solver->getSolutionFile();
        const std::string output = solver->getOutputFile();
        EXPECT_EQ(solution.substr(0, solution.size() - 12) + "-output.txt", output);
        const std::string printed = readFile(output);
        const std::vector<std::string> runs = failedRuns(capture);
        ASSERT_EQ(1u, runs.size()) << LPSolver::TypeTxt.at(type);
        const std::string& text = runs[0];
        // NOLINTBEGIN(performance-inefficient-string-concatenation): the expected texts, once a case
        if(type == LPSolver::GLPK_SOLVER)
        {
            EXPECT_NE(std::string::npos, printed.find("'minimize' or 'maximize' keyword missing")) << printed;
            EXPECT_EQ(0u, text.find("tessal::algorithms::lp::CommandlineSolver::run: glpsol (" +
                                    tessal::utils::Filesystem::findProgram("glpsol") +
                                    ") exited with status 1; it wrote no solution file '" + solution + "'. Its output '" +
                                    output + "' (" + std::to_string(printed.size()) + " bytes):\n"))
                << text;
        }
        else
        {
            // cbc and clp end by a segmentation fault on this file (what they had printed is lost
            // in their buffers).
            const std::string program = type == LPSolver::CBC_SOLVER ? "cbc" : "clp";
            EXPECT_EQ(0u, text.find("tessal::algorithms::lp::CommandlineSolver::run: " + program + " (" +
                                    tessal::utils::Filesystem::findProgram(program) + ") was ended by signal " +
                                    std::to_string(SIGSEGV) + " (Segmentation fault" +
                                    "); it wrote no solution file '" + solution + "'. Its output '" + output + "' ("))
                << text;
        }
        // NOLINTEND(performance-inefficient-string-concatenation)
        EXPECT_NE(std::string::npos, text.find(printed)) << text;
    }

    // A run that solves logs nothing of the kind; its output is kept all the same.
    for(LPSolver::Type type : kInstalled)
    {
        auto solver = solverOf(type);
        logging::ScopedCapture capture;
        EXPECT_EQ(LPSolver::STATUS_OPTIMAL, solver->run(uniqueProblemFile("logs nothing"), LPSolver::CPLEX, false));
        EXPECT_TRUE(failedRuns(capture).empty());
        EXPECT_FALSE(readFile(solver->getOutputFile()).empty());
    }
}

// Where a real program cannot produce the case: much output, a solution file that does not
// read, a program that fails after writing a solution.
TEST(CommandlineSolverFailures, TheLogHoldsTheLast64KiBOfOutputAndOfErrorOutput)
{
    StandIns standIns;
    const std::string answer = standIns.file("answer");
    writeFile(standIns.file("cbc"), "#!/bin/sh\n"
                                    "echo FIRST-OUT; seq 1 40000; echo LAST-OUT\n"
                                    "echo FIRST-ERR >&2; seq 1 40000 >&2; echo LAST-ERR >&2\n"
                                    "for last; do :; done\n"
                                    "[ -f '" + answer + "' ] && cp '" + answer + "' \"$last\"\n"
                                    "exit 3\n", 0755);
    const std::string problem = uniqueProblemFile("much output");
    lp::CBCSolver solver;
    {
        StderrCapture errors;
        logging::ScopedCapture capture;
        EXPECT_EQ(LPSolver::STATUS_UNKNOWN, solver.run(problem, LPSolver::CPLEX, false));
        const std::string passedOn = errors.text();
        // All of the error output reached the process's standard error.
        EXPECT_EQ(0u, passedOn.find("FIRST-ERR\n1\n2\n"));
        EXPECT_NE(std::string::npos, passedOn.find("40000\nLAST-ERR\n"));
        const std::vector<std::string> runs = failedRuns(capture);
        ASSERT_EQ(1u, runs.size());
        const std::string& text = runs[0];
        const size_t outputSize = readFile(solver.getOutputFile()).size();
        EXPECT_NE(std::string::npos, text.find(") exited with status 3; it wrote no solution file")) << text;
        EXPECT_NE(std::string::npos, text.find("' (the last 65536 of " + std::to_string(outputSize) + " bytes):\n"));
        EXPECT_NE(std::string::npos, text.find("40000\nLAST-OUT\nIts error output (the last 65536 of " +
                                               std::to_string(passedOn.size()) + " bytes):\n"));
        EXPECT_EQ(std::string::npos, text.find("FIRST-OUT"));
        EXPECT_EQ(std::string::npos, text.find("FIRST-ERR"));
        EXPECT_EQ(text.size() - std::string("40000\nLAST-ERR\n").size(), text.rfind("40000\nLAST-ERR\n"));
    }
    // An optimal answer from a program that fails is kept, and the failure logged.
    writeFile(answer, workedExampleListing("2"));
    {
        StderrCapture errors;
        logging::ScopedCapture capture;
        EXPECT_EQ(LPSolver::STATUS_OPTIMAL, solver.run(problem, LPSolver::CPLEX, false));
        const std::vector<std::string> runs = failedRuns(capture);
        ASSERT_EQ(1u, runs.size());
        EXPECT_NE(std::string::npos, runs[0].find(") exited with status 3; its solution file '" +
                                                  solver.getSolutionFile() + "' reads as STATUS_OPTIMAL. Its output"));
    }
    // A solution file that does not read: the log, then the reader's error.
    writeFile(answer, workedExampleListing("two"));
    {
        StderrCapture errors;
        logging::ScopedCapture capture;
        EXPECT_THROW(solver.run(problem, LPSolver::CPLEX, false), std::bad_cast);
        const std::vector<std::string> runs = failedRuns(capture);
        ASSERT_EQ(1u, runs.size());
        EXPECT_NE(std::string::npos, runs[0].find("; its solution file '" + solver.getSolutionFile() +
                                                  "' does not read: bad lexical cast"))
            << runs[0];
    }
}

// A program that ends but leaves a child in the background, holding its error output, does not
// keep the run waiting for that child (it would touch its marker 20 seconds later).
TEST(CommandlineSolverFailures, TheRunWaitsForTheProgramNotForItsBackgroundChildren)
{
    StandIns standIns;
    const std::string marker = standIns.file("marker");
    writeFile(standIns.file("cbc"), "#!/bin/sh\n"
                                    "/usr/bin/cbc \"$@\"\n"
                                    "(sleep 20 & echo $! > '" + standIns.file("sleep.pid") + "'; wait; touch '" +
                                        marker + "') & echo $! > '" + standIns.file("job.pid") + "'\n", 0755);
    lp::CBCSolver solver;
    EXPECT_EQ(LPSolver::STATUS_OPTIMAL, solver.run(uniqueProblemFile("background child"), LPSolver::CPLEX, false));
    EXPECT_FALSE(boost::filesystem::exists(marker)) << "the run waited for the background child";
    EXPECT_EQ(2, solver.getVariableValueByColumnIdx(1));
    const pid_t sleeping = pidWrittenTo(standIns.file("sleep.pid"));
    const pid_t job = pidWrittenTo(standIns.file("job.pid"));
    ASSERT_GT(job, 0);
    ASSERT_GT(sleeping, 0);
    ::kill(job, SIGKILL);
    ::kill(sleeping, SIGKILL);
}

// --- the cache --------------------------------------------------------------------------------

TEST(CommandlineSolverCache, ASecondRunOfTheSameTextIsAnsweredFromTheCache)
{
    StandIns standIns;
    standIns.counting("glpsol");
    const std::string problem = uniqueProblemFile("cached");
    lp::GLPKSolver first;
    // The first run with caching has nothing to look up for this text, so it starts glpsol and
    // registers the answer.
    EXPECT_EQ(LPSolver::STATUS_OPTIMAL, first.run(problem, LPSolver::CPLEX, true));
    const std::string answered = first.getSolutionFile();

    // Another solver, and another file with the same text.
    TemporaryDirectory directory;
    // The copy has another path but the same text, which shows that the cache does not go by file
    // name.
    tessal::utils::Filesystem::copy(problem, directory.file("same.lp"));
    lp::GLPKSolver second;
    EXPECT_EQ(LPSolver::STATUS_OPTIMAL, second.run(directory.file("same.lp"), LPSolver::CPLEX, true));
    // Two runs have left one recorded call, so the second answer came without starting the
    // program.
    EXPECT_EQ(1u, standIns.calls("glpsol").size());
    EXPECT_EQ(4, second.getObjectiveValue());
    EXPECT_EQ(2, second.getVariableValueByColumnIdx(1));
    // The seven columns are x1 to x4 and the range columns ~r_1 to ~r_3, which the CPLEX text adds
    // for the rows y1 to y3.
    EXPECT_EQ(7u, second.getSolution().numberOfColumns);
    EXPECT_EQ(directory.file("same.lp"), second.getProblemFile());
    // The answering file is the solver's solution file now, so that it can be saved.
    EXPECT_EQ(answered, second.getSolutionFile());
    EXPECT_EQ(LPSolver::BASIC_SOLUTION, second.getSolutionType());
    second.saveSolution(directory.file("saved.solution"), LPSolver::BASIC_SOLUTION);
    EXPECT_EQ(readFile(answered), readFile(directory.file("saved.solution")));
}

TEST(CommandlineSolverCache, AnUnknownAnswerIsSolvedAgainAndReplaced)
{
    StandIns standIns;
    standIns.scip(kScipInterrupted);
    const std::string problem = uniqueProblemFile("unknown answer");
    lp::ScipSolver solver;
    EXPECT_EQ(LPSolver::STATUS_UNKNOWN, solver.run(problem, LPSolver::CPLEX, true));
    const std::string firstAnswer = solver.getSolutionFile();
    // Even an unknown answer is registered, together with its solution file; it is just not used
    // to answer a later run.
    EXPECT_EQ(firstAnswer, solver.getRegisteredSolution(problem).solutionFile);

    standIns.scip(kScipOptimal);
    // The entry found for this text is unknown, so the program runs a second time and the new file
    // and status replace the old ones.
    EXPECT_EQ(LPSolver::STATUS_OPTIMAL, solver.run(problem, LPSolver::CPLEX, true));
    EXPECT_EQ(2u, standIns.calls("scip").size());
    EXPECT_NE(firstAnswer, solver.getSolutionFile());
    const LPSolver::KnownSolution known = solver.getRegisteredSolution(problem);
    EXPECT_EQ(solver.getSolutionFile(), known.solutionFile);
    EXPECT_EQ(LPSolver::STATUS_OPTIMAL, known.status);

    // Now the registered status is optimal, so the third run is answered from the cache and the
    // count stays at 2.
    EXPECT_EQ(LPSolver::STATUS_OPTIMAL, solver.run(problem, LPSolver::CPLEX, true));
    EXPECT_EQ(2u, standIns.calls("scip").size());
}

TEST(CommandlineSolverCache, WithoutCachingTheProgramAlwaysRuns)
{
    StandIns standIns;
    standIns.counting("cbc");
    const std::string problem = uniqueProblemFile("uncached");
    lp::CBCSolver solver;
    // This is a copy of the map, taken because other tests of this process may already have
    // registered answers; only the growth in size counts.
    const LPSolver::KnownSolutionMap before = LPSolver::knownSolutions();
    for(int i = 0; i < 3; ++i)
        EXPECT_EQ(LPSolver::STATUS_OPTIMAL, solver.run(problem, LPSolver::CPLEX, false));
    EXPECT_EQ(3u, standIns.calls("cbc").size());
    EXPECT_EQ(before.size(), LPSolver::knownSolutions().size());
    // Asking for the registered solution of a text that was never cached throws and does not
    // return an empty entry.
    EXPECT_THROW(solver.getRegisteredSolution(problem), std::invalid_argument);

    // A cached answer is not used either.
    solver.run(problem, LPSolver::CPLEX, true);
    // Three uncached runs and this first cached one make 4 calls; the cached run finds no entry,
    // as the earlier ones registered nothing.
    EXPECT_EQ(4u, standIns.calls("cbc").size());
    // An answer is registered by now, yet with caching off the program starts again and the count
    // becomes 5.
    solver.run(problem, LPSolver::CPLEX, false);
    EXPECT_EQ(5u, standIns.calls("cbc").size());
}

// A cached answer whose file is gone or no longer reads is logged and solved again.
TEST(CommandlineSolverCache, AnAnswerThatCannotBeReadIsSolvedAgain)
{
    StandIns standIns;
    standIns.counting("cbc");
    const std::string problem = uniqueProblemFile("unreadable answer");
    lp::CBCSolver solver;
    ASSERT_EQ(LPSolver::STATUS_OPTIMAL, solver.run(problem, LPSolver::CPLEX, true));

    writeFile(solver.getSolutionFile(), workedExampleListing("two"));
    {
        logging::ScopedCapture capture;
        EXPECT_EQ(LPSolver::STATUS_OPTIMAL, solver.run(problem, LPSolver::CPLEX, true));
        ASSERT_EQ(2u, capture.texts(logging::Warning).size());
        EXPECT_EQ("Error loading problem file: bad lexical cast: source type value could not be interpreted as target",
                  capture.texts(logging::Warning)[1]);
    }
    EXPECT_EQ(2u, standIns.calls("cbc").size());
    EXPECT_EQ(2, solver.getVariableValueByColumnIdx(1));

    const std::string cached = solver.getSolutionFile();
    boost::filesystem::remove(cached);
    logging::ScopedCapture capture;
    EXPECT_EQ(LPSolver::STATUS_OPTIMAL, solver.run(problem, LPSolver::CPLEX, true));
    EXPECT_EQ(std::vector<std::string>{"Error loading problem file: the cached solution file '" + cached +
                                       "' no longer holds the cached answer"},
              capture.texts(logging::Warning));
    EXPECT_EQ(3u, standIns.calls("cbc").size());
    EXPECT_EQ(2, solver.getVariableValueByColumnIdx(1));
}

// An entry answers only solvers of the type that cached it: clp's relaxation (x1 = 0.5) is no
// answer for cbc or glpsol, whose integer optimum is x1 = 0.
TEST(CommandlineSolverCache, AnAnswerServesOnlySolversOfItsType)
{
    StandIns standIns;
    for(const char* program : {"cbc", "clp", "glpsol"})
        standIns.counting(program);
    const std::string problem =
        fractionalProblem("one answer per type " + LPSolver::getTempFilename("")).saveProblemToTempfile(LPSolver::CPLEX);
    lp::CLPSolver clp;
    EXPECT_EQ(LPSolver::STATUS_OPTIMAL, clp.run(problem, LPSolver::CPLEX, true));
    EXPECT_EQ(0.5, clp.getVariableValueByColumnIdx(1));
    for(LPSolver::Type type : {LPSolver::CBC_SOLVER, LPSolver::GLPK_SOLVER})
    {
        auto solver = solverOf(type);
        EXPECT_EQ(LPSolver::STATUS_OPTIMAL, solver->run(problem, LPSolver::CPLEX, true)) << LPSolver::TypeTxt.at(type);
        EXPECT_EQ(0, solver->getVariableValueByColumnIdx(1)) << LPSolver::TypeTxt.at(type);
        EXPECT_EQ(0, solver->getObjectiveValue()) << LPSolver::TypeTxt.at(type);
    }
    // Each program ran once; a second solver of each type takes its own type's answer.
    for(LPSolver::Type type : {LPSolver::CLP_SOLVER, LPSolver::CBC_SOLVER, LPSolver::GLPK_SOLVER})
    {
        auto solver = solverOf(type);
        EXPECT_EQ(LPSolver::STATUS_OPTIMAL, solver->run(problem, LPSolver::CPLEX, true));
        EXPECT_EQ(type == LPSolver::CLP_SOLVER ? 0.5 : 0.0, solver->getVariableValueByColumnIdx(1));
    }
    for(const char* program : {"cbc", "clp", "glpsol"})
        EXPECT_EQ(1u, standIns.calls(program).size()) << program;
    // Three entries for one text: the key is the solver type, the format and the digest.
    const std::string digest = tessal::utils::MD5Digest::md5Sum(problem);
    std::set<LPSolver::Type> types;
    for(const auto& entry : LPSolver::knownSolutions())
        if(entry.first.digest == digest)
        {
            EXPECT_EQ(LPSolver::CPLEX, entry.first.format);
            types.insert(entry.first.solverType);
        }
    EXPECT_EQ((std::set<LPSolver::Type>{LPSolver::CBC_SOLVER, LPSolver::CLP_SOLVER, LPSolver::GLPK_SOLVER}), types);
}
