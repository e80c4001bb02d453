#!/usr/bin/python3
"""Times NetworkX's write_gexf and read_gexf on the graph of gexf_io_bench: 1e5 vertices "v<i>"
and 1e6 edges "e<i>" between vertices drawn by the same generator, each element with a class and
a label attribute. Run with Debian's /usr/bin/python3 (python3-networkx); prints the seconds."""
import os
import sys
import tempfile
import time

import networkx as nx

VERTICES = 100000
EDGES = 1000000


def build():
    graph = nx.MultiDiGraph()
    for i in range(VERTICES):
        graph.add_node(i, label="v%d" % i, **{"class": "tessal::Vertex"})
    state = 42
    mask = (1 << 64) - 1

    def draw():
        nonlocal state
        state = (state * 6364136223846793005 + 1442695040888963407) & mask
        return (state >> 33) % VERTICES

    for i in range(EDGES):
        source = draw()
        graph.add_edge(source, draw(), id=str(i), label="e%d" % i, **{"class": "tessal::Edge"})
    return graph


def main():
    repetitions = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    graph = build()
    with tempfile.TemporaryDirectory(prefix="networkx-gexf-") as directory:
        path = os.path.join(directory, "big.gexf")
        for _ in range(repetitions):
            start = time.perf_counter()
            nx.write_gexf(graph, path)
            written = time.perf_counter()
            read = nx.read_gexf(path)
            done = time.perf_counter()
            if read.number_of_edges() != EDGES:
                raise SystemExit("wrong edge count: %d" % read.number_of_edges())
            print("networkx %s write_gexf %.2f s, read_gexf %.2f s, %.1f MB"
                  % (nx.__version__, written - start, done - written, os.path.getsize(path) / 1e6))


if __name__ == "__main__":
    main()
