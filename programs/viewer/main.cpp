// tessal-viewer: shows the main window on a new, empty graph and runs until it is closed. Qt takes
// its own options from the command line; the program has none.
#include "Viewer.hpp"

#include <QApplication>

#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    try
    {
        return tessal::viewer::run(application);
    }
    catch(const std::exception& e)
    {
        // Only building the window can fail this far out (its commands report their own
        // failures in the status bar): say why instead of ending through the exception.
        std::cerr << "tessal-viewer: " << e.what() << std::endl;
        return 1;
    }
}
