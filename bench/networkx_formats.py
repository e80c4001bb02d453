#!/usr/bin/python3
"""Times NetworkX writing and reading a random directed multigraph as GraphML (default) or GEXF.

The graph has the shape of the graph_bench graphs: 1e5 vertices and 1e6 edges between random
vertices (self-loops and parallel edges included), and every vertex and edge carries the three
texts that Tessal writes for it (class, label, uuid).

usage: /usr/bin/python3 bench/networkx_formats.py [graphml|gexf] [--vertices N] [--edges M]
"""

import argparse
import os
import random
import tempfile
import time
import uuid

import networkx as nx


def make_graph(vertices, edges):
    rng = random.Random(20240601)
    graph = nx.MultiDiGraph()
    for v in range(vertices):
        graph.add_node(v, **{"class": "tessal::Vertex", "label": "v%d" % v,
                             "uuid": str(uuid.UUID(int=rng.getrandbits(128), version=4))})
    for e in range(edges):
        graph.add_edge(rng.randrange(vertices), rng.randrange(vertices),
                       **{"class": "tessal::Edge", "label": "e%d" % e,
                          "uuid": str(uuid.UUID(int=rng.getrandbits(128), version=4))})
    return graph


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("format", nargs="?", default="graphml", choices=["graphml", "gexf"])
    parser.add_argument("--vertices", type=int, default=100000)
    parser.add_argument("--edges", type=int, default=1000000)
    args = parser.parse_args()

    writers = {"graphml": nx.write_graphml, "gexf": nx.write_gexf}
    readers = {"graphml": lambda path: nx.read_graphml(path, force_multigraph=True),
               "gexf": nx.read_gexf}

    graph = make_graph(args.vertices, args.edges)
    with tempfile.TemporaryDirectory(prefix="tessal-networkx-bench-") as directory:
        path = os.path.join(directory, "graph." + args.format)

        start = time.perf_counter()
        writers[args.format](graph, path)
        written = time.perf_counter() - start
        size = os.path.getsize(path)

        start = time.perf_counter()
        back = readers[args.format](path)
        read = time.perf_counter() - start

    print("networkx %s: %d vertices, %d edges, file %.1f MB" %
          (args.format, back.number_of_nodes(), back.number_of_edges(), size / 1e6))
    print("networkx %s write: %.2f s" % (args.format, written))
    print("networkx %s read:  %.2f s" % (args.format, read))


if __name__ == "__main__":
    main()
