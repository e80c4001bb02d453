// Uses the installed headers and library: prints the type name of a vertex.
#include <tessal/BaseGraph.hpp>

#include <iostream>

int main()
{
    auto vertex = std::make_shared<tessal::Vertex>();
    std::cout << vertex->toString() << "\n";
    return vertex->toString() == "tessal::Vertex" ? 0 : 1;
}
