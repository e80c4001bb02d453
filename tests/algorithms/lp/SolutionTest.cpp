// The solution record: look-ups that default to 0.0, and its report.
#include <tessal/algorithms/lp/Solution.hpp>
#include <vardek/logging/Logger.hpp>

#include <gtest/gtest.h>

using tessal::algorithms::LPSolver;
using tessal::algorithms::lp::Solution;
namespace logging = vardek::logging;

TEST(LpSolution, StartsEmptyAndUnknown)
{
    const Solution solution;
    EXPECT_TRUE(solution.columnValues.empty());
    EXPECT_EQ(0.0, solution.objectiveValue);
    EXPECT_EQ(LPSolver::STATUS_UNKNOWN, solution.status);
    EXPECT_EQ(0u, solution.numberOfRows);
    EXPECT_EQ(0u, solution.numberOfColumns);
    EXPECT_EQ(0u, solution.numberOfNonZeros);
}

TEST(LpSolution, MissingColumnsReadAsZeroWithANotice)
{
    Solution solution;
    solution.columnValues["x9"] = 3.0;
    {
        // The block ends this capture before the next one starts. A column that is present must
        // log nothing at any level.
        logging::ScopedCapture capture;
        EXPECT_EQ(3.0, solution.getColumnValue("x9"));
        EXPECT_TRUE(capture.records().empty());
    }
    logging::ScopedCapture capture;
    EXPECT_EQ(0.0, solution.getColumnValue("x90"));
    EXPECT_EQ(std::vector<std::string>{"tessal::algorithms::lp::Solution::getColumnValue: could not find column value "
                                       "for 'x90' -- defaulting to 0.0"},
              capture.texts(logging::Info));
    // The check above covers the Info texts; this one makes sure that no other level received a
    // message.
    EXPECT_EQ(1u, capture.records().size());
}

TEST(LpSolution, ReportListsTheColumnsInByteOrder)
{
    Solution solution;
    solution.status = LPSolver::STATUS_OPTIMAL;
    solution.objectiveValue = 12.5;
    solution.numberOfRows = 3;
    solution.numberOfColumns = 7;
    solution.numberOfNonZeros = 12;
    // Added out of order on purpose. Byte order puts x10 before x2, since '1' sorts before '2'.
    solution.columnValues["x10"] = 0;
    solution.columnValues["x1"] = 1;
    solution.columnValues["x2"] = 1234567.0;
    solution.columnValues["a_long_column_name"] = -0.25;
    // Names and values are each right-aligned to ten characters and neither is cut. The long name
    // pushes its value to the right, and 1.23457e+06, at eleven characters, leaves no gap after
    // x2.
    EXPECT_EQ("Problem:\n"
              "Rows:       3\n"
              "Columns:    7\n"
              "Non-zeros:  12\n"
              "Status:     STATUS_OPTIMAL\n"
              "Objective:  12.5\n"
              "\n"
              "Column      Activity\n"
              "a_long_column_name     -0.25\n"
              "        x1         1\n"
              "       x10         0\n"
              "        x21.23457e+06\n",
              solution.toString());

    solution.columnValues = {{"x1", 1}};
    // A value outside the enumeration leaves the status text empty instead of failing. With an
    // indentation of 4, the blank line stays empty.
    solution.status = static_cast<LPSolver::Status>(99); // no text
    EXPECT_EQ("    Problem:\n"
              "    Rows:       3\n"
              "    Columns:    7\n"
              "    Non-zeros:  12\n"
              "    Status:     \n"
              "    Objective:  12.5\n"
              "\n"
              "    Column      Activity\n"
              "            x1         1\n",
              solution.toString(4));
}
