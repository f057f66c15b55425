"""Tests of scripts/check_includes on small trees written for each case."""

import contextlib
import importlib.machinery
import importlib.util
import io
import pathlib
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check_includes"
loader = importlib.machinery.SourceFileLoader("check_includes", str(SCRIPT))
spec = importlib.util.spec_from_loader("check_includes", loader)
check_includes = importlib.util.module_from_spec(spec)
loader.exec_module(check_includes)

# A table shaped like the real one: a nested row that its parent's users must not reach
# (engine/sdl), a nested row with a narrower rule than its parent (board/rules), and one row of
# two paths.
TABLE = """# Layers

| folder | library | may use | holds |
|---|---|---|---|
| `src/app/`, `src/main.cpp` | app | `src/board/`, `src/frame/`, `src/engine/`, `src/engine/sdl/` | app |
| `src/board/` | board | `src/board/rules/`, `src/frame/`, `src/engine/` | board |
| `src/board/rules/` | rules | `src/frame/`, `src/engine/base/` | rules |
| `src/frame/` | frame | `src/engine/` | frame |
| `src/util/` | util | standard library only | util |
| `src/engine/sdl/` | sdl | `src/engine/` | sdl |
| `src/engine/` | engine | its own folders only | engine |
"""

# Every include here keeps to the table.
GOOD_TREE = {
    "src/main.cpp": '#include "app/run.h"\n#include <vector>\n',
    "src/app/run.h": '#include "board/scene/view.h"\n#include "engine/sdl/window.h"\n',
    "src/board/scene/view.h": (
        '#include "board/rules/state.h"\n#include "board/effects/pool.h"\n'
        '#include "engine/scene/node.h"\n'
    ),
    "src/board/effects/pool.h": '#include "frame/host.h"\n',
    "src/board/rules/state.h": '#include "frame/host.h"\n#include "engine/base/log.h"\n',
    "src/board/rules/state.cpp": '#include "state.h"\n',
    "src/frame/host.h": '#include "engine/scene/node.h"\n',
    "src/util/text.h": "#include <string>\n",
    "src/engine/base/log.h": "#include <cstdio>\n",
    "src/engine/base/crypto.cpp": "#include <openssl/evp.h>\n",
    "src/engine/storage/store.cpp": "#include <sqlite3.h>\n",
    "src/engine/scene/node.h": '#include "engine/base/log.h"\n',
    "src/engine/sdl/window.h": '#include <SDL.h>\n#include "engine/scene/node.h"\n',
}

# (what goes wrong, file written over the good tree, its text, what the report must say)
BAD_CASES = [
    ("a layer reaches up", "src/frame/host.h",
     '#include "engine/base/log.h"\n#include "board/scene/view.h"\n',
     'src/frame/host.h:2: src/frame/ may not use src/board/ ("board/scene/view.h")'),
    ("a folder does not cover the rows nested in it", "src/board/effects/pool.h",
     '#include "engine/sdl/window.h"\n',
     "src/board/effects/pool.h:1: src/board/ may not use src/engine/sdl/"),
    ("a nested row does not inherit its parent's rights", "src/board/rules/state.h",
     '#include "board/scene/view.h"\n',
     "src/board/rules/state.h:1: src/board/rules/ may not use src/board/"),
    ("a subfolder grant stops at that subfolder", "src/board/rules/state.h",
     '#include "engine/scene/node.h"\n',
     "src/board/rules/state.h:1: src/board/rules/ may not use src/engine/"),
    ("util uses nothing of ours", "src/util/text.h", '#include "engine/base/log.h"\n',
     "src/util/text.h:1: src/util/ may not use src/engine/"),
    ("the engine does not reach its SDL files", "src/engine/scene/node.h",
     '#include "engine/sdl/window.h"\n',
     "src/engine/scene/node.h:1: src/engine/ may not use src/engine/sdl/"),
    ("an include outside every row", "src/frame/host.h", '#include "tools/generator.h"\n',
     'src/frame/host.h:1: "tools/generator.h" is not under any row'),
    ("a file outside every row", "src/tools/gen.cpp", "",
     "src/tools/gen.cpp: no row of the layer table holds this file"),
    ("SDL outside engine/sdl", "src/engine/scene/node.h", "#include <SDL2/SDL.h>\n",
     "src/engine/scene/node.h:1: SDL header <SDL2/SDL.h> belongs only in"),
    ("SDL_image in the game", "src/board/effects/pool.h", "#include <SDL_image.h>\n",
     "src/board/effects/pool.h:1: SDL header"),
    ("SQLite above the engine", "src/frame/host.h", "#include <sqlite3.h>\n",
     "src/frame/host.h:1: SQLite header"),
    ("OpenSSL above the engine", "src/app/run.h", "#include <openssl/evp.h>\n",
     "src/app/run.h:1: OpenSSL header"),
    ("curl above the engine", "src/board/rules/state.h", "#include <curl/curl.h>\n",
     "src/board/rules/state.h:1: curl header"),
    ("the PNG writer outside engine/sdl", "src/board/effects/pool.h",
     "#include <stb_image_write.h>\n", "src/board/effects/pool.h:1: the stb image library header"),
]


class CheckIncludesTest(unittest.TestCase):
    def write_tree(self, root, overrides):
        (root / "docs").mkdir()
        (root / "docs" / "ARCHITECTURE.md").write_text(TABLE)
        for path, text in {**GOOD_TREE, **overrides}.items():
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text(text)

    def run_checker(self, overrides):
        with tempfile.TemporaryDirectory() as directory:
            root = pathlib.Path(directory)
            self.write_tree(root, overrides)
            out = io.StringIO()
            with contextlib.redirect_stdout(out), contextlib.redirect_stderr(out):
                code = check_includes.main(["--root", str(root)])
            return code, out.getvalue()

    def test_a_tree_that_keeps_to_the_table_passes(self):
        code, out = self.run_checker({})
        self.assertEqual((code, out), (0, ""))

    def test_each_broken_rule_is_reported_with_its_line(self):
        for what, path, text, expected in BAD_CASES:
            with self.subTest(what):
                code, out = self.run_checker({path: text})
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)
                self.assertEqual(len(out.strip().splitlines()), 2, out)

    def test_every_offending_include_is_listed(self):
        code, out = self.run_checker({
            "src/frame/host.h": '#include "board/scene/view.h"\n#include "app/run.h"\n',
            "src/util/text.h": '#include "frame/host.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertIn("src/frame/host.h:1:", out)
        self.assertIn("src/frame/host.h:2:", out)
        self.assertIn("src/util/text.h:1:", out)
        self.assertIn("3 include(s)", out)

    def test_a_table_that_cannot_be_read_stops_the_check(self):
        tables = [
            ("no may-use column", "| folder | holds |\n|---|---|\n| `src/util/` | util |\n"),
            ("a use no row holds", "| folder | may use |\n|---|---|\n| `src/a/` | `src/b/` |\n"),
            ("no table", "# Layers\n"),
        ]
        for what, table in tables:
            with self.subTest(what), self.assertRaises(check_includes.TableError):
                check_includes.read_table(table)

    def test_the_table_below_the_first_one_is_not_read(self):
        rows = check_includes.read_table(TABLE + "\n| folder | may use |\n|---|---|\n"
                                         "| `src/extra/` | `src/util/` |\n")
        self.assertNotIn("src/extra/", rows)
        self.assertEqual(rows["src/main.cpp"][0], "src/app/")


if __name__ == "__main__":
    unittest.main()
