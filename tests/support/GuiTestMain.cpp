// The main of every GUI test program: one QApplication in the prepared surroundings, the guard
// against unexpected modal dialogs, then GoogleTest.
#include "GuiTestEnvironment.hpp"
#include "ModalDialogDriver.hpp"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (CTest's discovery) needs no application and no display.
    if(GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    tessal::test::GuiTestEnvironment::prepareProcess();
    int result = 0;
    {
        QApplication application(argc, argv);
        tessal::test::GuiTestEnvironment::prepareApplication(application);
        ::testing::UnitTest::GetInstance()->listeners().Append(new tessal::test::GuiTestEnvironment);
        tessal::test::ModalDialogDriver::installGuard();
        result = RUN_ALL_TESTS();
    }
    tessal::test::GuiTestEnvironment::finishProcess();
    return result;
}
