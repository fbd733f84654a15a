#!/usr/bin/env python3
"""scripts/check_layers.py over small made-up trees: each case writes a tree
and names the faults the check must report (none: it must pass)."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                     "check_layers.py")

LAYERS = "low\nmid low\nhigh mid\nside low mid\n"
BASE = {
    "scripts/layers.txt": LAYERS,
    "CMakeLists.txt": "target_link_libraries(celunova PRIVATE celunova_high)\n",
    "src/low/CMakeLists.txt": "celunova_library(low)\n",
    "src/low/low.h": "#pragma once\n",
    "src/mid/CMakeLists.txt": "celunova_library(mid DEPS celunova_low)\n",
    "src/mid/mid.cpp": '#include "mid/mid.h"\n#include "low/low.h"\n',
    "src/high/CMakeLists.txt": "celunova_library(high DEPS celunova_mid)\n",
    "src/high/high.cpp": '#include "low/low.h"\n',
    "src/side/CMakeLists.txt": "celunova_library(side DEPS celunova_low\n  TEST_DEPS celunova_mid)\n",
    "src/main.cpp": '#include "high/high.h"\n#include "low/low.h"\n',
    "tools/gen/CMakeLists.txt": "target_link_libraries(gen PRIVATE celunova_low)\n",
    "tools/gen/gen.cpp": '#include "low/low.h"\n#include "gen_local.h"\n',
}

CASES = [
    ("the layers as drawn", {}, []),
    ("an include of a higher library", {"src/low/low.cpp": '#include "mid/mid.h"\n'},
     ["src/low/low.cpp:1: includes mid/"]),
    ("an include of an unrelated library", {"src/side/side.cpp": '#include "mid/mid.h"\n'},
     ["src/side/side.cpp:1: includes mid/"]),
    ("a test may include what its tests link",
     {"src/side/side_test.cpp": '#include "mid/mid.h"\n',
      "src/side/side_test_support.h": '#include "mid/mid.h"\n'}, []),
    ("a tool includes beyond its links", {"tools/gen/gen.cpp": '#include "mid/mid.h"\n'},
     ["tools/gen/gen.cpp:1: includes mid/"]),
    ("main includes beyond the program's links", {"src/main.cpp": '#include "side/side.h"\n'},
     ["src/main.cpp:1: includes side/"]),
    ("a link the layers forbid",
     {"src/low/CMakeLists.txt": "celunova_library(low DEPS celunova_high)\n"},
     ["src/low/CMakeLists.txt: links high"]),
    ("a library missing from the table",
     {"src/extra/CMakeLists.txt": "celunova_library(extra)\n"}, ["src/extra: not in"]),
]


class CheckLayers(unittest.TestCase):
    def test_cases(self):
        for title, changes, faults in CASES:
            with self.subTest(title), tempfile.TemporaryDirectory() as root:
                for path, text in {**BASE, **changes}.items():
                    os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                    with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                        f.write(text)
                run = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
                lines = run.stdout.splitlines()
                self.assertEqual(run.returncode, 1 if faults else 0, run.stdout)
                self.assertEqual(len(lines), len(faults), run.stdout)
                for fault in faults:
                    self.assertTrue(any(fault in line for line in lines), run.stdout)


if __name__ == "__main__":
    unittest.main()
