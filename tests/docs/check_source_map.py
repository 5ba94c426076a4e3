#!/usr/bin/env python3
"""Fails when the target table of docs/source-map.md differs from what the build links.

Usage: check_source_map.py SOURCE_MAP LINK_GRAPH
The link graph is the build's own (cmake/LinkGraph.cmake writes it at configure time): one line
per target under src/, with its folder, kind and what it links. The map's table "Targets and what
they may use" must name every such target once, in its folder, with exactly what it links.
"""
import re
import sys

HEADING = "## Targets and what they may use"


def read_map(path):
    rows = {}
    in_table = False
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("## "):
                in_table = line.strip() == HEADING
                continue
            if not in_table or not line.startswith("|") or set(line) <= set("|- "):
                continue
            cells = [c.strip() for c in line.strip("|").split("|")]
            if len(cells) != 4 or cells[0] == "target":
                continue
            names = re.findall(r"`([^`]+)`", cells[0])
            if len(names) != 1:
                sys.exit(f"source map: a row names no single target: {line}")
            folder = re.findall(r"`([^`]+)`", cells[1])
            uses = set(re.findall(r"`([^`]+)`", cells[3]))
            if names[0] in rows:
                sys.exit(f"source map: {names[0]} has two rows")
            rows[names[0]] = (folder[0].rstrip("/") if folder else "", uses)
    if not rows:
        sys.exit(f"source map: no table under '{HEADING}'")
    return rows


def read_graph(path):
    graph = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) != 4 or parts[2] == "OBJECT_LIBRARY":
                continue  # Qt's generated resource objects are part of their library
            folder, target, _kind, links = parts
            graph[target] = (folder, {l for l in links.split(";") if l})
    return graph


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    documented = read_map(sys.argv[1])
    built = read_graph(sys.argv[2])
    problems = []
    for target, (folder, links) in sorted(built.items()):
        if target not in documented:
            problems.append(f"{target} ({folder}) is built but has no row")
            continue
        doc_folder, uses = documented[target]
        if doc_folder != folder:
            problems.append(f"{target}: the map says `{doc_folder}/`, the build has it in {folder}/")
        for extra in sorted(links - uses):
            problems.append(f"{target} links {extra}, which the map does not allow")
        for missing in sorted(uses - links):
            problems.append(f"{target}: the map allows {missing}, which it does not link")
    for target in sorted(set(documented) - set(built)):
        problems.append(f"{target} has a row but is not built")
    if problems:
        print("docs/source-map.md and the build disagree (change the map, or the link):")
        for p in problems:
            print("  " + p)
        return 1
    print(f"source map: {len(built)} targets, each as the build links it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
