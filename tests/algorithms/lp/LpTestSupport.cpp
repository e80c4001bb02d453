// Running glpsol and cbc on problem files for the tests.
#include "LpTestSupport.hpp"

#include "support/TestSupport.hpp"

#include <vardek/util/Process.hpp>

#include <boost/filesystem.hpp>
#include <limits>
#include <memory>
#include <gtest/gtest.h>
#include <sstream>

namespace tessal {
namespace test {

namespace {

/// Points TMPDIR at a scratch directory for the whole test program and removes it at the end:
/// the solvers never delete their problem and solution files.
class ScratchTemporaryDirectory : public ::testing::Environment
{
public:
    // The search for a temporary directory itself consults TMPDIR, so the scratch path is worked
    // out before the variable is changed. The random digits filled in for the percent signs keep
    // parallel test runs apart.
    void SetUp() override
    {
        mPath = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("tessal-lp-test-%%%%-%%%%");
        boost::filesystem::create_directories(mPath);
        mEnvironment = std::make_unique<ScopedEnvironment>();
        mEnvironment->set("TMPDIR", mPath.string());
    }
    void TearDown() override
    {
        // The environment object is destroyed before the directory goes. The error_code overload
        // of remove_all reports failure through its argument instead of throwing, so a leftover
        // file can't fail the test run.
        mEnvironment.reset();
        boost::system::error_code ignored;
        boost::filesystem::remove_all(mPath, ignored);
    }

private:
    boost::filesystem::path mPath;
    std::unique_ptr<ScopedEnvironment> mEnvironment;
};

// The initialiser runs the registration during static initialisation, before main starts the
// tests. GoogleTest takes ownership of the object, so it must not be deleted here; the pointer is
// otherwise unused, hence the attribute.
[[maybe_unused]] ::testing::Environment* const scratch = ::testing::AddGlobalTestEnvironment(new ScratchTemporaryDirectory);

} // namespace

using namespace algorithms::lp;

// The equality rows leave one feasible point: y4 fixes x1 at 2, y6 carries it to x3, and y5 and y8
// hold x2 and x4 at 0. The objective is then 1*2 + 2*0 + 1*2 + 1*0 = 4. Names, order and numbers
// here must stay in step with kWorkedExampleText.
algorithms::lp::Problem workedExample()
{
    Problem problem("multicommodity worked example", MINIMIZE);
    problem.addColumn(Column("x1", Bounds(0, 5, DOUBLE_BOUNDED), 1), false);
    problem.addColumn(Column("x2", Bounds(0, 0, FIXED_BOUND), 2), false);
    problem.addColumn(Column("x3", Bounds(0, 3, DOUBLE_BOUNDED), 1), false);
    problem.addColumn(Column("x4", Bounds(0, 3, DOUBLE_BOUNDED), 1), false);
    auto add = [&problem](const std::string& name, const Bounds& bounds, const std::vector<MatrixEntry>& entries) {
        Row row(name, bounds);
        row.entries = entries;
        problem.addRow(row);
    };
    add("y1", Bounds(0, 10, DOUBLE_BOUNDED), {{"x1", 1}, {"x2", 1}});  // bundle of e1
    add("y2", Bounds(0, 6, DOUBLE_BOUNDED), {{"x3", 1}, {"x4", 1}});   // bundle of e2
    add("y3", Bounds(0, 2, DOUBLE_BOUNDED), {{"x4", 1}});              // commodity 1 on e2
    add("y4", Bounds(2, 2, FIXED_BOUND), {{"x1", 1}});                 // balance a, 0
    add("y5", Bounds(0, 0, FIXED_BOUND), {{"x2", 1}});                 // balance a, 1
    add("y6", Bounds(0, 0, FIXED_BOUND), {{"x1", -1}, {"x3", 1}});     // balance b, 0
    // For a one-sided bound only the matching number counts: this row is x1 >= 1, and the 0 is a
    // filler.
    add("y7", Bounds(1, 0, LOWER_BOUNDED), {{"x1", 1}});               // trans-flow b, 0
    add("y8", Bounds(0, 0, FIXED_BOUND), {{"x2", -1}, {"x4", 1}});     // balance b, 1
    add("y9", Bounds(-2, -2, FIXED_BOUND), {{"x3", -1}});              // balance c, 0
    add("y10", Bounds(0, 0, FIXED_BOUND), {{"x4", -1}});               // balance c, 1
    return problem;
}

// The exact text expected for workedExample(). A double-bounded row turns into an equality with a
// range variable that carries the limits: 0 <= x1 + x2 <= 10 is written as x1 + x2 - ~r_1 = 0 with
// 0 <= ~r_1 <= 10. Fixed and one-sided rows need no such variable. The fixed column x2 still gets
// a two-sided bound, and the columns added with false are listed under Generals.
const char* const kWorkedExampleText = "\\* Problem: multicommodity worked example *\\\n"
                                       "Minimize\n"
                                       " obj: + x1 + 2 x2 + x3 + x4\n"
                                       "\n"
                                       "Subject To\n"
                                       " y1: + x1 + x2 - ~r_1 = 0\n"
                                       " y2: + x3 + x4 - ~r_2 = 0\n"
                                       " y3: + x4 - ~r_3 = 0\n"
                                       " y4: + x1 = 2\n"
                                       " y5: + x2 = 0\n"
                                       " y6: - 1 x1 + x3 = 0\n"
                                       " y7: + x1 >= 1\n"
                                       " y8: - 1 x2 + x4 = 0\n"
                                       " y9: - 1 x3 = -2\n"
                                       " y10: - 1 x4 = 0\n"
                                       "\n"
                                       "Bounds\n"
                                       " 0 <= ~r_1 <= 10\n"
                                       " 0 <= ~r_2 <= 6\n"
                                       " 0 <= ~r_3 <= 2\n"
                                       " 0 <= x1 <= 5\n"
                                       " 0 <= x2 <= 0\n"
                                       " 0 <= x3 <= 3\n"
                                       " 0 <= x4 <= 3\n"
                                       "\n"
                                       "Generals\n"
                                       " x1\n"
                                       " x2\n"
                                       " x3\n"
                                       " x4\n"
                                       "\n"
                                       "End\n";

namespace {

Problem twoColumns(const std::string& name, const Column& first, const Column& second)
{
    Problem problem(name, MINIMIZE);
    problem.addColumn(first, true);
    problem.addColumn(second, true);
    return problem;
}

void addRow(Problem& problem, const std::string& name, const Bounds& bounds, const std::vector<MatrixEntry>& entries)
{
    Row row(name, bounds);
    row.entries = entries;
    problem.addRow(row);
}

} // namespace

// Each row can be met alone, but together they ask for x1 + x2 >= 5 and x1 + x2 <= 3. The column
// bounds cause no conflict, so infeasibility comes from the rows only.
Problem infeasibleProblem(const std::string& name)
{
    Problem problem = twoColumns(name, Column("x1", Bounds(0, 10, DOUBLE_BOUNDED), 1),
                                 Column("x2", Bounds(0, 10, DOUBLE_BOUNDED), 1));
    addRow(problem, "y1", Bounds(5, 0, LOWER_BOUNDED), {{"x1", 1}, {"x2", 1}});
    addRow(problem, "y2", Bounds(0, 3, UPPER_BOUNDED), {{"x1", 1}, {"x2", 1}});
    return problem;
}

// Minimises x1 * -1 + x2. With x2 at 0, the row only asks for x1 >= 1, and every further unit of
// x1 lowers the objective by one. Nothing but the 1e300 limit stops it, so the problem is
// unbounded for a solver that takes that limit as infinite.
Problem unboundedProblem(const std::string& name)
{
    Problem problem = twoColumns(name, Column("x1", Bounds(0, 1e300, DOUBLE_BOUNDED), -1),
                                 Column("x2", Bounds(0, 1e300, DOUBLE_BOUNDED), 1));
    addRow(problem, "y1", Bounds(1, 0, LOWER_BOUNDED), {{"x1", 1}, {"x2", -1}});
    return problem;
}

// Covers negative bounds, a zero upper bound and a nine-digit number, which formatting with six
// significant digits would alter. The row x1 >= -10 is looser than the column's own -5, so the
// optimum is x1 = -5, x2 = 123456789, with objective -123456794.
Problem signedProblem(const std::string& name)
{
    Problem problem = twoColumns(name, Column("x1", Bounds(-5, 0, DOUBLE_BOUNDED), 1),
                                 Column("x2", Bounds(0, 123456789, DOUBLE_BOUNDED), -1));
    addRow(problem, "y1", Bounds(-10, 0, LOWER_BOUNDED), {{"x1", 1}});
    return problem;
}

// The row 2 x1 <= 1 puts the optimum at x1 = 0.5 with objective -0.5. Restricted to whole numbers,
// x1 would have to be 0, so the result shows whether the column was treated as continuous.
Problem fractionalProblem(const std::string& name)
{
    Problem problem(name, MINIMIZE);
    problem.addColumn(Column("x1", Bounds(0, 10, DOUBLE_BOUNDED), -1), true);
    addRow(problem, "y1", Bounds(0, 1, UPPER_BOUNDED), {{"x1", 2}});
    return problem;
}

StandIns::StandIns() : mPath((mDirectory.path() + ":/usr/bin:/bin").c_str()) {}

// Gives the opening of a script, to which callers append the behaviour. Each run appends one line
// with its arguments joined by spaces, which is what calls() reads back.
std::string StandIns::recordingScript(const std::string& program) const
{
    return "#!/bin/sh\necho \"$@\" >> '" + file(program + ".calls") + "'\n";
}

// The script walks its arguments and, on -l, copies the prepared answer to the path that follows
// and notes that path for scipSolution(). The note is overwritten each time, so only the latest
// one remains. Keeping the answer in its own file avoids quoting it for the shell.
void StandIns::scip(const std::string& answer)
{
    writeFile(file("scip.answer"), answer);
    std::string script = recordingScript("scip");
    script += "while [ $# -gt 0 ]; do\n";
    script += "  if [ \"$1\" = -l ]; then cp '" + file("scip.answer") + "' \"$2\"; echo \"$2\" > '" +
              file("scip.solution") + "'; fi\n";
    script += "  shift\n";
    script += "done\n";
    writeFile(file("scip"), script, 0755);
}

void StandIns::cbc(const std::string& answer)
{
    writeFile(file("cbc.answer"), answer);
    std::string script = recordingScript("cbc");
    // An empty loop over the arguments leaves the last one in the variable; that is where the
    // answer is copied.
    script += "for last; do :; done\n";
    script += "cp '" + file("cbc.answer") + "' \"$last\"\n";
    writeFile(file("cbc"), script, 0755);
}

void StandIns::failingGlpsol()
{
    writeFile(file("glpsol"), recordingScript("glpsol") + "exit 1\n", 0755);
}

// The absolute path keeps the script from finding itself again through the search path. Since exec
// replaces the shell, the caller gets the real program's output and exit status unchanged.
void StandIns::counting(const std::string& program)
{
    writeFile(file(program), recordingScript(program) + "exec /usr/bin/" + program + " \"$@\"\n", 0755);
}

std::vector<std::string> StandIns::calls(const std::string& program) const
{
    // A program that was never called has no record.
    const std::string record = file(program + ".calls");
    return boost::filesystem::exists(record) ? readLines(record) : std::vector<std::string>();
}

// Returns the path scip was given, not the file's contents, and cuts off the newline added by
// echo. It needs an earlier scip run with -l.
std::string StandIns::scipSolution() const
{
    const std::string text = readFile(file("scip.solution"));
    return text.substr(0, text.find('\n'));
}

// With --check glpsol reads the problem without solving it. The exit status alone decides:
// messages about an accepted file are dropped, and an empty result means acceptance.
std::string glpsolComplaints(const std::string& path)
{
    const vardek::util::ProcessResult result = vardek::util::runProcess({"glpsol", "--check", "--lp", path});
    return result.succeeded() ? std::string() : result.output + result.errorOutput;
}

std::string cbcComplaints(const std::string& path)
{
    const vardek::util::ProcessResult result = vardek::util::runProcess({"cbc", path});
    std::istringstream lines(result.output + result.errorOutput);
    std::string complaints;
    std::string line;
    // Cutting off the first letter matches both spellings, as in "Invalid" and "invalid"; the
    // search is otherwise case-sensitive, so "ERROR" is listed separately.
    while(std::getline(lines, line))
        if(line.find("nvalid") != std::string::npos || line.find("illegal") != std::string::npos ||
           line.find("ERROR") != std::string::npos || line.find("rror") != std::string::npos)
            complaints += line + "\n";
    if(!result.succeeded())
        complaints += "cbc exit status " + std::to_string(result.exitStatus) + "\n";
    return complaints;
}

// Reads the answer from the solution file, not from the exit status. A status of several words is
// joined with single spaces, as in "INTEGER OPTIMAL". From "Objective:  obj = 4 (MINimum)" the
// name and equals sign are skipped and 4 is kept. Fields whose line is absent keep their initial
// values.
GlpsolAnswer solveWithGlpsol(const std::string& path)
{
    TemporaryDirectory directory;
    const std::string output = directory.file("glpsol.out");
    vardek::util::runProcess({"glpsol", "--lp", path, "-o", output});
    GlpsolAnswer answer;
    std::istringstream lines(readFile(output));
    std::string line;
    while(std::getline(lines, line))
    {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if(key == "Status:")
        {
            std::string word;
            while(words >> word)
                answer.status += (answer.status.empty() ? "" : " ") + word;
        }
        else if(key == "Objective:")
        {
            std::string name, equals;
            words >> name >> equals >> answer.objective;
        }
    }
    return answer;
}

// Expects a program that takes cbc's command words. A first line of "Optimal - objective value
// 4.00000000" yields 4; an empty file or another outcome yields NaN. NaN equals nothing, itself
// included, so callers must test for it with std::isnan.
double coinObjective(const std::string& program, const std::string& path)
{
    TemporaryDirectory directory;
    const std::string output = directory.file("coin.out");
    vardek::util::ProcessOptions quiet;
    quiet.stdoutFile = "/dev/null";
    vardek::util::runProcess({program, path, "solve", "solu", output}, quiet);
    const std::vector<std::string> lines = readLines(output);
    const std::string marker = "Optimal - objective value ";
    if(lines.empty() || lines[0].compare(0, marker.size(), marker) != 0)
        return std::numeric_limits<double>::quiet_NaN();
    return std::stod(lines[0].substr(marker.size()));
}

} // namespace test
} // namespace tessal
