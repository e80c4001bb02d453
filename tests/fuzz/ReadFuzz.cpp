// Fuzz target: one graph file format's reader on arbitrary bytes. It must either fill the graph or
// throw a standard exception; a crash, a leak or undefined behaviour is a bug. The format is
// chosen at build time (TESSAL_FUZZ_FORMAT, TESSAL_FUZZ_SUFFIX).
#include "FuzzSupport.hpp"

#include <tessal/GraphIO.hpp>

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tessal;
    const std::string path = fuzz::writeInput("input." TESSAL_FUZZ_SUFFIX, data, size);
    BaseGraph::Ptr graph = BaseGraph::getInstance(BaseGraph::LEMON_DIRECTED_GRAPH);
    try
    {
        io::GraphIO::read(path, graph, representation::TESSAL_FUZZ_FORMAT);
    }
    catch(const std::exception&)
    {
        // A refused file is a correct answer.
    }
    // Whatever was read must be a consistent graph.
    size_t vertices = graph->getVertexCount();
    size_t edges = 0;
    for(const Edge::Ptr& edge : graph->edges())
    {
        if(!graph->contains(edge->getSourceVertex()) || !graph->contains(edge->getTargetVertex()))
            __builtin_trap();
        ++edges;
    }
    if(vertices == 0 && edges != 0)
        __builtin_trap();
    return 0;
}
