#!/usr/bin/env python3
"""Holds the build to the layers of scripts/layers.txt.

Usage: check_layers.py [ROOT]   (default: the project's top folder)

1. Every celunova_* library that a src/LIB/CMakeLists.txt links (DEPS and
   TEST_DEPS of celunova_library) must be one the table lets LIB link.
2. Every #include "OTHER/..." of a source file must name its own library or
   one its folder really links, directly or through those it links: the
   library's DEPS for its code, DEPS and TEST_DEPS for its tests, benchmarks,
   fuzz targets and test helpers. Folders of tools/ and tests/ may include
   what their CMakeLists.txt links; src/main.cpp what the program links.

Prints one line per fault and exits 1 when there is any.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([A-Za-z0-9_]+)/')
LINKED = re.compile(r"\bcelunova_([A-Za-z0-9_]+)\b")
TEST_FILE = re.compile(r"(_test|_bench|_fuzz)\.cpp$|(test_support|_fixture)\.h$|/(test|fake)_[^/]*\.h$")


def read_table(path):
    table = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if words:
                table[words[0]] = set(words[1:])
    return table


def library_links(cmake_text):
    """The DEPS and TEST_DEPS library names of the celunova_library call."""
    call = re.search(r"celunova_library\(\s*(\w+)(.*?)\)", cmake_text, re.S)
    if not call:
        return None, set(), set()
    deps, test_deps, part = set(), set(), None
    for word in call.group(2).split():
        if word in ("DEPS", "TEST_DEPS"):
            part = word
            continue
        name = LINKED.fullmatch(word)
        if name and part == "DEPS":
            deps.add(name.group(1))
        elif name and part == "TEST_DEPS":
            test_deps.add(name.group(1))
    return call.group(1), deps, test_deps


def closure(direct, links):
    seen, todo = set(), list(direct)
    while todo:
        name = todo.pop()
        if name not in seen:
            seen.add(name)
            todo.extend(links.get(name, ()))
    return seen


def sources(folder):
    for here, _, files in os.walk(folder):
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                yield os.path.join(here, name)


def check_includes(path, allowed, libraries, root, faults):
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if match and match.group(1) in libraries and match.group(1) not in allowed:
                where = os.path.relpath(path, root)
                faults.append(f"{where}:{number}: includes {match.group(1)}/, which its folder "
                              f"does not link")


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), ".."))
    table = read_table(os.path.join(root, "scripts", "layers.txt"))
    faults = []
    src = os.path.join(root, "src")
    deps, test_deps = {}, {}
    for name in sorted(os.listdir(src)):
        cmake = os.path.join(src, name, "CMakeLists.txt")
        if not os.path.isfile(cmake):
            continue
        with open(cmake, encoding="utf-8") as f:
            declared, deps[name], test_deps[name] = library_links(f.read())
        if declared != name:
            faults.append(f"src/{name}/CMakeLists.txt: no celunova_library({name} ...)")
        if name not in table:
            faults.append(f"src/{name}: not in scripts/layers.txt")
            continue
        for linked in sorted((deps[name] | test_deps[name]) - table[name]):
            faults.append(f"src/{name}/CMakeLists.txt: links {linked}, which the layers do not "
                          f"let {name} link")
    libraries = set(deps)
    for name in sorted(libraries):
        code = closure({name} | deps[name], deps)
        tests = closure({name} | deps[name] | test_deps[name], deps)
        for path in sources(os.path.join(src, name)):
            allowed = tests if TEST_FILE.search(path.replace(os.sep, "/")) else code
            check_includes(path, allowed, libraries, root, faults)

    with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as f:
        program = re.search(r"target_link_libraries\(celunova\s+PRIVATE([^)]*)\)", f.read())
    program_links = set(LINKED.findall(program.group(1))) if program else set()
    main_cpp = os.path.join(src, "main.cpp")
    if os.path.isfile(main_cpp):
        check_includes(main_cpp, closure(program_links, deps), libraries, root, faults)

    for top in ("tools", "tests"):
        for here, _, files in os.walk(os.path.join(root, top)):
            if "CMakeLists.txt" not in files:
                continue
            with open(os.path.join(here, "CMakeLists.txt"), encoding="utf-8") as f:
                linked = set(LINKED.findall(f.read())) & libraries
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    check_includes(os.path.join(here, name), closure(linked, deps), libraries,
                                   root, faults)

    for fault in faults:
        print(f"layers: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
