#!/usr/bin/python3
"""Every include of the project's code keeps its folder's "May use:" line.

Each folder's CMakeLists.txt says in a comment line "May use: ..." which of the
project's folders its code may use. A file belongs to the nearest folder above
it with such a line; an include rooted at the project ("rooms/room.h") names
the folder of the header, and that folder must be the file's own, one of the
folders its line names, or inside one of them. Other libraries' headers
(<QString>, "ui_main_form.h") are not the project's and are not checked here.
"""
import argparse
import os
import re
import shutil
import sys
import tempfile
import unittest

SOURCES = (".cpp", ".h")
SKIPPED = ("tests", ".git")  # the tests use what they test
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
FOLDER = re.compile(r"(?<![\w/.])([a-z_]+(?:/[a-z_]+)*)/(?![\w])")

ROOT = None


def may_use_line(cmake_file):
    """The text of a CMakeLists.txt's "May use:" comment, with the comment lines that go on with it."""
    with open(cmake_file, encoding="utf-8") as cmake:
        lines = cmake.read().splitlines()
    for index, line in enumerate(lines):
        if line.startswith("# May use:"):
            text = line[len("# May use:"):]
            while not text.rstrip().endswith(".") and index + 1 < len(lines) and lines[index + 1].startswith("# "):
                index += 1
                text += " " + lines[index][2:]
            return text
    return None


def folders_with_lines(root):
    """{folder relative to root: the folders its line allows}"""
    found = {}
    for folder, subfolders, files in os.walk(root):
        relative = os.path.relpath(folder, root)
        subfolders[:] = [name for name in subfolders
                         if not (relative == "." and (name in SKIPPED or name.startswith("build")))]
        if "CMakeLists.txt" in files and relative != ".":
            line = may_use_line(os.path.join(folder, "CMakeLists.txt"))
            if line is not None:
                found[relative] = set(FOLDER.findall(line))
    return found


def owner(path, parts):
    """The nearest folder with a line above a file or header, or None."""
    folder = os.path.dirname(path)
    while folder:
        if folder in parts:
            return folder
        folder = os.path.dirname(folder)
    return None


def violations(root):
    """Each include that a folder's line does not allow: (file, included header, the file's folder)."""
    parts = folders_with_lines(root)
    found = []
    for part in sorted(parts):
        for folder, _, files in os.walk(os.path.join(root, part)):
            for name in sorted(files):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root)
                if owner(path, parts) != part:
                    continue  # a deeper folder's, with a line of its own
                with open(os.path.join(root, path), encoding="utf-8") as source:
                    included = INCLUDE.findall(source.read())
                for header in included:
                    used = owner(header, parts)
                    if used is None or used == part:
                        continue
                    if not any(used == allowed or used.startswith(allowed + "/") for allowed in parts[part]):
                        found.append((path, header, part))
    return found


class IncludesTest(unittest.TestCase):
    def test_every_include_keeps_its_folders_line(self):
        found = violations(ROOT)
        self.assertEqual([f"{path} includes {header}, which {part}'s May use: line does not allow"
                          for path, header, part in found], [])

    def test_the_lines_name_the_folders_of_the_parts(self):
        parts = folders_with_lines(ROOT)
        self.assertIn("game/core", parts)
        self.assertEqual(parts["rooms"], {"runtime"})
        for part, allowed in parts.items():
            for folder in allowed:
                self.assertTrue(os.path.isdir(os.path.join(ROOT, folder)), f"{part} names {folder}/, which is no folder")

    def test_a_planted_include_that_breaks_a_line_fails(self):
        scratch = tempfile.mkdtemp(prefix="quorrin-includes-")
        try:
            for part in ["rooms", "runtime", "game/core"]:
                shutil.copytree(os.path.join(ROOT, part), os.path.join(scratch, part))
            self.assertEqual(violations(scratch), [])
            with open(os.path.join(scratch, "rooms", "room.cpp"), "a", encoding="utf-8") as planted:
                planted.write('#include "game/core/game.h"\n')
            self.assertEqual(violations(scratch), [("rooms/room.cpp", "game/core/game.h", "rooms")])
        finally:
            shutil.rmtree(scratch, ignore_errors=True)


def main():
    global ROOT
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    arguments, rest = parser.parse_known_args()
    ROOT = os.path.abspath(arguments.root)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
