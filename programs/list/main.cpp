// tessal-list: reads one graph file into a LEMON-backed graph and prints one line per vertex.
#include <tessal/GraphIO.hpp>

#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    using namespace tessal;
    if(argc < 2)
    {
        std::cout << "usage: " << (argc > 0 && argv[0] ? argv[0] : "tessal-list") << " <filename>" << std::endl;
        return 1;
    }
    const std::string filename = argv[1];

    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    try
    {
        io::GraphIO::read(filename, graph, representation::UNKNOWN);
    }
    catch(const std::exception& e)
    {
        // The library's message is the whole diagnostic; nothing has been listed yet.
        std::cerr << e.what() << std::endl;
        return 1;
    }

    VertexIterator::Ptr it = graph->getVertexIterator();
    while(it->next())
    {
        const Vertex::Ptr& vertex = it->current();
        std::cout << "Vertex: id: " << vertex->getId(graph->getId()) << ", label: " << vertex->getLabel()
                  << ", class: " << vertex->getClassName() << std::endl;
    }
    return 0;
}
