// A tiny example: builds two edges and shows their elements and how they meet.
#include <tessal/Edge.hpp>

#include <boost/uuid/uuid_io.hpp>
#include <iostream>

int main()
{
    using namespace tessal;
    Vertex::Ptr a = std::make_shared<Vertex>("a");
    Vertex::Ptr b = std::make_shared<Vertex>("b");
    Vertex::Ptr c = std::make_shared<Vertex>("c");
    Edge::Ptr ab = std::make_shared<Edge>(a, b, "a->b");
    // Both edges are built on the same b object, giving the queries below a shared vertex; this
    // one passes no label.
    Edge::Ptr bc = std::make_shared<Edge>(b, c);

    // The braced list holds copies of the shared pointers and lives until the loop ends, so v can
    // be a reference.
    for(const Vertex::Ptr& v : {a, b, c})
        std::cout << "Vertex: " << v->toString() << ", class: " << v->getClassName()
                  << ", uuid: " << v->getUuid() << "\n";
    std::cout << "Edge: " << ab->toString() << ", Edge: " << bc->toString() << "\n";
    std::cout << "involved:";
    for(const Vertex::Ptr& v : Edge::getInvolvedVertices(ab, bc))
        std::cout << " " << v->toString();
    std::cout << "\nmeeting: " << (Edge::areMeeting(ab, bc) ? "yes" : "no") << "\n";
    return 0;
}
