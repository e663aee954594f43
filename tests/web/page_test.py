#!/usr/bin/python3
"""The published web page in a real browser (headless Chromium through chromedriver).

The page is compared with the terminal player run on the same map, keywords and
command lines: what the page's log holds must be what quorrin-tty's --transcript
writes, so whatever rules the terminal player's transcript follows, the page must too.
"""
import argparse
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from browser import WAIT, Browser

ARGS = None

# The sample maze from the gatehouse to the hillside, with a help, an unknown
# command, a wall and a look on the way.
WALK_TO_THE_EXIT = ["help", "dance", "go north", "go east", "look", "go east", "go south",
                    "go south", "go east", "go south", "go east"]


def run(command, stdin="", cwd=None):
    return subprocess.run(command, input=stdin.encode(), cwd=cwd, capture_output=True, timeout=60, check=False)


def tty_transcript(folder, map_file, lines, restore=None):
    """What quorrin-tty's --transcript writes for these input lines, in folder (which holds Controls.txt)."""
    transcript = os.path.join(folder, "tty-transcript.txt")
    if os.path.exists(transcript):
        os.remove(transcript)
    command = [ARGS.tty, map_file, "--transcript", transcript] + (["--restore", restore] if restore else [])
    result = run(command, "".join(line + "\n" for line in lines), cwd=folder)
    with open(transcript, encoding="utf-8") as text:
        return text.read(), result


def without_fresh_transcript_mark(transcript, first_line):
    """The terminal player marks the start of each fresh transcript with a line of its own,
    and a game opened in another room than the first with one more; the page's log starts
    at the game's first line."""
    start = transcript.index(first_line)
    mark = transcript[:start]
    assert all(line.startswith("-- ") and line.endswith(" --") for line in mark.splitlines()), repr(mark)
    return transcript[start:]


def publish(map_file, page, controls, *extra):
    result = run([ARGS.roommap, "publish", map_file, page, "--controls", controls, *extra])
    assert result.returncode == 0, result.stderr.decode()


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="quorrin-web-test-")
        shutil.copy(ARGS.controls, os.path.join(cls.folder, "Controls.txt"))
        cls.page = os.path.join(cls.folder, "sample.html")
        publish(ARGS.map, cls.page, ARGS.controls, "--title", "The sample maze")
        cls.browser = Browser(cls.folder, ARGS.chromium, ARGS.chromedriver)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        self.browser.open(self.page)
        self.browser.driver.execute_script("localStorage.clear()")
        self.browser.open(self.page)

    def test_a_game_to_the_exit_reads_as_the_terminal_players_transcript(self):
        for line in WALK_TO_THE_EXIT:
            self.browser.type(line)
        self.assertEqual(self.browser.answer(yes=False), "Do you want to play again?")
        expected, _ = tty_transcript(self.folder, ARGS.map, WALK_TO_THE_EXIT + ["n"])
        expected = without_fresh_transcript_mark(expected, "Quorrin V1.0")
        self.assertIn("You have found the exit!", expected)
        self.assertEqual(self.browser.log_text(), expected)
        # The game has ended, as the program would; the page offers a new start.
        self.assertTrue(self.browser.driver.find_element(By.ID, "pnlEnded").is_displayed())
        self.assertFalse(self.browser.box().is_displayed())

    def test_save_transcript_downloads_the_games_text(self):
        walk = WALK_TO_THE_EXIT[:4]
        for line in walk:
            self.browser.type(line)
        self.browser.menu_item("mnuGame", "itmSaveTranscript")
        saved = self.browser.downloaded("the-sample-maze-transcript.txt").decode("utf-8")
        expected, _ = tty_transcript(self.folder, ARGS.map, walk)
        self.assertEqual(saved, without_fresh_transcript_mark(expected, "Quorrin V1.0"))
        self.assertEqual(self.browser.focus_settles_on("txtCommand"), "txtCommand")

    def test_save_transcript_replays_as_a_walkthrough(self):
        """What the page saves is a walkthrough, the Exit answered No included."""
        self.browser.type("go east")
        self.browser.menu_item("mnuGame", "itmExit")
        self.assertEqual(self.browser.answer(yes=False), "Do you want to quit game?")
        self.browser.type("go east")
        earlier = os.path.join(self.browser.downloads, "the-sample-maze-transcript.txt")
        if os.path.exists(earlier):
            os.remove(earlier)
        self.browser.menu_item("mnuGame", "itmSaveTranscript")
        walk = os.path.join(self.folder, "page-walk.txt")
        with open(walk, "wb") as saved:
            saved.write(self.browser.downloaded("the-sample-maze-transcript.txt"))
        result = run([ARGS.roommap, "test", ARGS.map, walk, "--controls", ARGS.controls])
        self.assertEqual(result.stdout.decode(), "ok " + walk + " (3 commands)\n", result.stderr.decode())

    def test_a_saved_game_opens_again_from_the_browser_and_from_its_file(self):
        for line in ["go east", "go east"]:
            self.browser.type(line)
        self.browser.menu_item("mnuGame", "itmSaveGame")
        saved = self.browser.downloaded("the-sample-maze.sav")
        self.assertEqual(saved, (3).to_bytes(8, "little"))
        saved_file = os.path.join(self.folder, "room3.sav")
        with open(saved_file, "wb") as data:
            data.write(saved)
        restored, _ = tty_transcript(self.folder, ARGS.map, [], restore=saved_file)
        restored = without_fresh_transcript_mark(restored, "Quorrin V1.0")

        self.browser.menu_item("mnuGame", "itmNewGame")
        self.assertNotEqual(self.browser.log_text(), restored)
        self.browser.menu_item("mnuGame", "itmOpenKeptGame")
        self.assertEqual(self.browser.log_text(), restored)

        self.browser.open(self.page)  # kept across visits of the page
        self.browser.menu_item("mnuGame", "itmOpenKeptGame")
        self.assertEqual(self.browser.log_text(), restored)

        self.browser.menu_item("mnuGame", "itmNewGame")
        self.browser.driver.find_element(By.ID, "dlgOpen").send_keys(saved_file)
        WebDriverWait(self.browser.driver, WAIT).until(lambda d: self.browser.log_text() == restored)

    def test_a_bad_saved_game_upload_is_refused_as_the_game_refuses_it(self):
        cases = [("short", b"\x02\x00\x00"), ("no_such_room", (99).to_bytes(8, "little"))]
        for name, data in cases:
            with self.subTest(name):
                self.browser.open(self.page)
                self.browser.type("go east")
                bad = os.path.join(self.folder, name + ".sav")
                with open(bad, "wb") as file:
                    file.write(data)
                self.browser.driver.find_element(By.ID, "dlgOpen").send_keys(bad)
                WebDriverWait(self.browser.driver, WAIT).until(lambda d: "not a saved game" in self.browser.log_text())
                expected, _ = tty_transcript(self.folder, ARGS.map, ["go east", "\\open " + bad])
                expected = without_fresh_transcript_mark(expected, "Quorrin V1.0")
                # The page's files live in its own root folder.
                self.assertEqual(self.browser.log_text(), expected.replace(bad, "/" + name + ".sav"))

    def test_a_damaged_map_gives_the_games_lines(self):
        with open(ARGS.map, "rb") as data:
            whole = data.read()
        cases = [("ends_early", whole[:-10]), ("no_rooms", (0).to_bytes(8, "little"))]
        for name, data in cases:
            with self.subTest(name):
                folder = os.path.join(self.folder, name)
                os.makedirs(os.path.join(folder, "Fajl"))
                shutil.copy(ARGS.controls, os.path.join(folder, "Controls.txt"))
                damaged = os.path.join(folder, "Fajl", "Sobe")
                with open(damaged, "wb") as file:
                    file.write(data)
                page = os.path.join(folder, "damaged.html")
                publish(damaged, page, ARGS.controls)
                self.browser.open(page)
                expected, _ = tty_transcript(folder, damaged, [])
                self.assertIn("There is no game to play", expected)
                # The page reads its map from Fajl/Sobe in its own root folder.
                expected = expected.replace(folder, "")
                self.assertTrue(expected.endswith(self.browser.log_text()), (expected, self.browser.log_text()))
                self.assertIn("There is no game to play", self.browser.log_text())
                # Every command is answered by the same line, as in the game's window.
                first = self.browser.log_text()
                self.browser.type("look")
                self.assertEqual(self.browser.log_text(), first * 2)

    def test_the_live_region_gets_the_reply_once_without_the_echo(self):
        log = self.browser.driver.find_element(By.ID, "memStatus")
        self.assertEqual((log.get_attribute("role"), log.get_attribute("aria-live"), log.get_attribute("aria-relevant")),
                         ("log", "polite", "additions"))
        before = self.browser.log_text()
        # What a screen reader is told: the text of the nodes added to the live region.
        self.browser.driver.execute_script("""
            window.spoken = [];
            new MutationObserver((changes) => changes.forEach((change) =>
                change.addedNodes.forEach((node) => window.spoken.push(node.textContent))))
              .observe(document.getElementById('memStatus'), {childList: true, subtree: true});""")
        self.browser.type("go east")
        after = self.browser.log_text()
        self.assertTrue(after.startswith(before.rstrip("\n")))
        reply = after[after.index("go east\n") + len("go east\n"):]
        spoken = self.browser.driver.execute_script("return window.spoken")
        self.assertEqual("\n".join(spoken) + "\n", reply)
        self.assertNotIn("go east", "".join(spoken))
        self.assertEqual(self.browser.focus_settles_on("txtCommand"), "txtCommand")
        self.assertEqual(self.browser.box().get_attribute("value"), "")

    def test_every_control_is_named(self):
        unnamed = self.browser.driver.execute_script("""
            return Array.from(document.querySelectorAll('button, input:not([type=file]), [role=log]'))
              .filter((element) => !(element.labels && element.labels.length) && !element.getAttribute('aria-label')
                      && !element.textContent.trim())
              .map((element) => element.id);""")
        self.assertEqual(unnamed, [])

    def test_up_and_down_walk_the_typed_lines(self):
        for line in ["go east", "look"]:
            self.browser.type(line)
        box = self.browser.box()
        box.send_keys("go")
        steps = [(Keys.ARROW_UP, "look"), (Keys.ARROW_UP, "go east"), (Keys.ARROW_UP, "go east"),
                 (Keys.ARROW_DOWN, "look"), (Keys.ARROW_DOWN, "go")]
        for key, shown in steps:
            box.send_keys(key)
            self.assertEqual(box.get_attribute("value"), shown)

    def test_changed_keywords_take_effect_and_stay_with_the_page(self):
        self.browser.menu_item("mnuOptions", "Controls1")
        go = self.browser.driver.find_element(By.ID, "edtGo")
        self.assertEqual(go.get_attribute("value"), "GO")
        go.clear()
        go.send_keys("walk" + Keys.ENTER)  # Enter in an edit is Ok; stored in capitals
        self.assertEqual(self.browser.focus_settles_on("txtCommand"), "txtCommand")
        self.browser.type("walk east")
        self.assertIn("A hall whose roof fell long ago", self.browser.log_text())
        self.browser.open(self.page)
        self.browser.type("walk east")
        self.assertIn("A hall whose roof fell long ago", self.browser.log_text())

    def test_quitting_asks_first(self):
        self.browser.menu_item("mnuGame", "itmExit")
        self.assertEqual(self.browser.answer(yes=False), "Do you want to quit game?")
        self.assertTrue(self.browser.log_text().endswith("QUIT - canceled!\n\nWaiting for command: \n"),
                        self.browser.log_text())
        self.browser.type("quit")
        self.assertTrue(self.browser.driver.find_element(By.ID, "pnlEnded").is_displayed())
        self.browser.driver.find_element(By.ID, "btnStartAgain").send_keys(Keys.ENTER)
        self.assertTrue(self.browser.log_text().startswith("Quorrin V1.0"))
        self.assertEqual(self.browser.focus_settles_on("txtCommand"), "txtCommand")

    def test_the_page_makes_no_network_request(self):
        self.browser.requests()  # what came before this test
        self.browser.open(self.page)
        for line in ["go east", "look"]:
            self.browser.type(line)
        self.browser.menu_item("mnuGame", "itmSaveGame")
        self.browser.downloaded("the-sample-maze.sav")
        schemes = {url.split(":", 1)[0] for url in self.browser.requests()}
        self.assertEqual(schemes - {"file", "data", "blob"}, set())
        self.assertIn("file", schemes)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    for option in ["roommap", "tty", "map", "controls"]:
        parser.add_argument("--" + option, required=True)
    parser.add_argument("--chromium", default="/usr/bin/chromium")
    parser.add_argument("--chromedriver", default="/usr/bin/chromedriver")
    ARGS, rest = parser.parse_known_args()
    # chromedriver and Chromium find each other as "localhost"; a bare system
    # without /etc/hosts has no such name, and no browser can be driven there.
    try:
        socket.getaddrinfo("localhost", None)
    except OSError as error:
        print(f"skipped: the name localhost does not resolve ({error}), so chromedriver cannot reach Chromium")
        sys.exit(77)
    for option in ["roommap", "tty", "map", "controls"]:
        setattr(ARGS, option, os.path.abspath(getattr(ARGS, option)))
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
