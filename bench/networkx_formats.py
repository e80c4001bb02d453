#!/usr/bin/python3
"""Times NetworkX and igraph on graph files of format_bench's shapes, and compares with format_bench.

The graphs have the shape of format_bench's: E edges between random vertices of E / 10 vertices
(self-loops and parallel edges included), every vertex and edge carrying the texts that Tessal
writes for it (class and label; GraphML also a uuid). Run with Debian's NetworkX:

  /usr/bin/python3 bench/networkx_formats.py [--edges 10000 100000 1000000] [--formats gexf graphml]
                                             [--tessal build/bin/format_bench]

With --tessal, format_bench runs too (same sizes) and a Markdown table of both and their ratio is
printed; without it, only NetworkX's figures. With --tessal, igraph's Read_GraphML (Debian's
python3-igraph) also reads the very GraphML files that format_bench writes and reads, and a second
table compares the two readers on them.
"""

import argparse
import json
import os
import random
import subprocess
import tempfile
import time
import uuid

import networkx as nx


def make_graph(edges, with_uuid):
    vertices = max(1, edges // 10)
    rng = random.Random(20240601)
    graph = nx.MultiDiGraph()
    for v in range(vertices):
        data = {"class": "tessal::Vertex", "label": "v%d" % v}
        if with_uuid:
            data["uuid"] = str(uuid.UUID(int=rng.getrandbits(128), version=4))
        graph.add_node(v, **data)
    for e in range(edges):
        data = {"class": "tessal::Edge", "label": "e%d" % e}
        if with_uuid:
            data["uuid"] = str(uuid.UUID(int=rng.getrandbits(128), version=4))
        graph.add_edge(rng.randrange(vertices), rng.randrange(vertices), **data)
    return graph


def time_networkx(fmt, edges, directory):
    writers = {"graphml": nx.write_graphml, "gexf": nx.write_gexf}
    readers = {"graphml": lambda path: nx.read_graphml(path, force_multigraph=True), "gexf": nx.read_gexf}
    graph = make_graph(edges, with_uuid=(fmt == "graphml"))
    path = os.path.join(directory, "graph-%d.%s" % (edges, fmt))
    start = time.perf_counter()
    writers[fmt](graph, path)
    written = time.perf_counter() - start
    start = time.perf_counter()
    back = readers[fmt](path)
    read = time.perf_counter() - start
    if back.number_of_edges() != edges:
        raise RuntimeError("networkx read %d edges of %d" % (back.number_of_edges(), edges))
    os.unlink(path)
    return written, read


def time_igraph(path, edges):
    """igraph's Read_GraphML on a file that format_bench wrote (labels, classes and uuids)."""
    import igraph
    start = time.perf_counter()
    graph = igraph.Graph.Read_GraphML(path)
    read = time.perf_counter() - start
    if graph.ecount() != edges:
        raise RuntimeError("igraph read %d edges of %d" % (graph.ecount(), edges))
    return read


def time_tessal(binary, edges_list, directory):
    """Runs format_bench; its files stay in `directory` (graph-<edges>.<suffix>)."""
    sizes = "|".join(str(e) for e in edges_list)
    environment = dict(os.environ, TESSAL_BENCH_DIR=directory)
    output = subprocess.run([binary, "--benchmark_format=json", "--benchmark_filter=/(%s)/" % sizes],
                            check=True, capture_output=True, text=True, env=environment).stdout
    seconds = {}
    for run in json.loads(output)["benchmarks"]:
        operation, variant, edges = run["name"].split("/")[:3]
        scale = {"ms": 1e-3, "s": 1.0, "us": 1e-6, "ns": 1e-9}[run["time_unit"]]
        seconds[(variant, int(edges), operation)] = run["real_time"] * scale
    return seconds


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--edges", type=int, nargs="+", default=[10000, 100000, 1000000])
    parser.add_argument("--formats", nargs="+", default=["gexf", "graphml"], choices=["gexf", "graphml"])
    parser.add_argument("--tessal", help="path of format_bench, to compare with")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="tessal-networkx-bench-") as directory:
        networkx = {(f, e): time_networkx(f, e, directory) for f in args.formats for e in args.edges}

    if not args.tessal:
        for (fmt, edges), (written, read) in sorted(networkx.items()):
            print("networkx %s %d edges: write %.3f s, read %.3f s" % (fmt, edges, written, read))
        return

    with tempfile.TemporaryDirectory(prefix="tessal-format-bench-") as directory:
        tessal = time_tessal(args.tessal, args.edges, directory)
        igraph_read = {}
        if "graphml" in args.formats:
            for edges in args.edges:
                igraph_read[edges] = time_igraph(os.path.join(directory, "graph-%d.graphml" % edges), edges)

    print("| format | edges | NetworkX write | NetworkX read | Tessal write | Tessal read | "
          "write+read: NetworkX / Tessal |")
    print("|---|---|---|---|---|---|---|")
    for fmt in args.formats:
        variants = [fmt, fmt + "_without_xmllint"] if fmt == "gexf" else [fmt]
        for edges in args.edges:
            nx_write, nx_read = networkx[(fmt, edges)]
            read = tessal[(fmt, edges, "BM_Read")]
            for variant in variants:
                write = tessal[(variant, edges, "BM_Write")]
                label = fmt.upper() + (" (no xmllint)" if variant.endswith("without_xmllint") else "")
                print("| %s | %d | %.3f s | %.3f s | %.3f s | %.3f s | %.1fx |" %
                      (label, edges, nx_write, nx_read, write, read, (nx_write + nx_read) / (write + read)))

    if igraph_read:
        print()
        print("| GraphML file of | igraph Read_GraphML | Tessal read | igraph / Tessal |")
        print("|---|---|---|---|")
        for edges in args.edges:
            read = tessal[("graphml", edges, "BM_Read")]
            print("| %d edges | %.3f s | %.3f s | %.2fx |" % (edges, igraph_read[edges], read, igraph_read[edges] / read))


if __name__ == "__main__":
    main()
