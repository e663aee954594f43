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

import terminal_player
from browser import WAIT, Browser
from terminal_player import replies_in

ARGS = None

# The sample maze from the gatehouse to the hillside, with a help, an unknown
# command, a wall and a look on the way.
WALK_TO_THE_EXIT = ["help", "dance", "go north", "go east", "look", "go east", "go south",
                    "go south", "go east", "go south", "go east"]


def run(command, stdin="", cwd=None):
    return subprocess.run(command, input=stdin.encode(), cwd=cwd, capture_output=True, timeout=60, check=False)


def tty_transcript(folder, map_file, lines, restore=None, fresh=True):
    return terminal_player.transcript(ARGS.tty, folder, map_file, lines, restore, fresh)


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


def build_map(json_text, map_file):
    source = map_file + ".json"
    with open(source, "w", encoding="utf-8") as data:
        data.write(json_text)
    result = run([ARGS.roommap, "build", source, "-o", map_file])
    assert result.returncode == 0, result.stderr.decode()


# Records, for the page's next question, what it showed when the question came:
# the log's text, what the reader was told last, whether the menus were closed, and
# how many frames were drawn since the page last changed (a box asked inside the
# handler that changed it comes before any). The question is answered answer.
RECORD_THE_QUESTION = """
    window.asked = null;
    const answer = arguments[0];
    let frames = 0, changedAt = 0;
    const changes = new MutationObserver(() => { changedAt = frames; });
    changes.observe(document.body, {childList: true, subtree: true, characterData: true, attributes: true});
    (function tick() { frames += 1; requestAnimationFrame(tick); })();
    window.confirm = (question) => {
        if (changes.takeRecords().length) changedAt = frames;
        window.asked = {question, log: window.quorrinLogText(),
                        told: document.getElementById('lblReply').textContent.trimEnd(),
                        menusClosed: document.querySelectorAll('[role=menu]:not([hidden])').length === 0,
                        framesSinceChange: frames - changedAt};
        return answer;
    };"""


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

    def test_save_transcript_downloads_the_terminals_transcript_of_the_whole_visit(self):
        # A game won and played again, then a game quit and started again: two runs of the
        # terminal player, appending to one transcript.
        again = WALK_TO_THE_EXIT[:4] + ["quit"]
        for line in WALK_TO_THE_EXIT:
            self.browser.type(line)
        self.assertEqual(self.browser.answer(yes=True), "Do you want to play again?")
        for line in again:
            self.browser.type(line)
        self.browser.driver.find_element(By.ID, "btnStartAgain").send_keys(Keys.ENTER)
        self.browser.type("look")
        self.browser.menu_item("mnuGame", "itmSaveTranscript")
        saved = self.browser.downloaded("the-sample-maze-transcript.txt").decode("utf-8")
        tty_transcript(self.folder, ARGS.map, WALK_TO_THE_EXIT + ["y"] + again)
        expected, _ = tty_transcript(self.folder, ARGS.map, ["look"], fresh=False)
        self.assertEqual(expected.count("-- New game --"), 3)
        self.assertEqual(saved, expected)
        self.assertEqual(self.browser.focus_settles_on("txtCommand"), "txtCommand")

    def test_save_transcript_replays_as_a_walkthrough(self):
        """What the page saves is a walkthrough: the Exit answered No, and the Yes to play again as
        the last input, included."""
        self.browser.menu_item("mnuGame", "itmExit")
        self.assertEqual(self.browser.answer(yes=False), "Do you want to quit game?")
        for line in WALK_TO_THE_EXIT:
            self.browser.type(line)
        self.assertEqual(self.browser.answer(yes=True), "Do you want to play again?")
        earlier = os.path.join(self.browser.downloads, "the-sample-maze-transcript.txt")
        if os.path.exists(earlier):
            os.remove(earlier)
        self.browser.menu_item("mnuGame", "itmSaveTranscript")
        walk = os.path.join(self.folder, "page-walk.txt")
        with open(walk, "wb") as saved:
            saved.write(self.browser.downloaded("the-sample-maze-transcript.txt"))
        result = run([ARGS.roommap, "test", ARGS.map, walk, "--controls", ARGS.controls])
        self.assertEqual(result.stdout.decode(), "ok " + walk + " (12 commands)\n", result.stderr.decode())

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

    def test_hints_are_replies_in_the_log_as_the_terminal_players(self):
        self.browser.type("go east")
        for _ in range(3):
            self.browser.menu_item("mnuGame", "itmHint")
        expected, _ = tty_transcript(self.folder, ARGS.map, ["go east", "\\hint", "\\hint", "\\hint"])
        # The transcript's own line for each hint, which a replay needs and the log does not show.
        expected = without_fresh_transcript_mark(expected, "Quorrin V1.0").replace("-- Hint --\n", "")
        self.assertIn("The whole way out: ", expected)
        self.assertEqual(self.browser.log_text(), expected)
        self.assertEqual(self.browser.focus_settles_on("txtCommand"), "txtCommand")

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

    def test_the_reader_is_told_each_reply_once_whole_without_the_echo(self):
        # The log itself is no live region; one that shows nothing is told the replies.
        live = self.browser.driver.execute_script("""
            return Array.from(document.querySelectorAll('[aria-live]'))
              .filter((element) => element.getAttribute('aria-live') !== 'off').map((element) => element.id);""")
        self.assertEqual(live, ["lblReply"])
        self.assertEqual(self.browser.driver.find_element(By.ID, "memStatus").get_attribute("aria-live"), "off")
        # What a screen reader is told: the text of each element added to the live region,
        # from the first command on.
        WebDriverWait(self.browser.driver, WAIT).until(
            lambda d: d.execute_script("return document.getElementById('lblReply').textContent !== ''"))
        self.browser.driver.execute_script("""
            window.told = [];
            new MutationObserver((changes) => changes.forEach((change) =>
                change.addedNodes.forEach((node) => window.told.push(node.textContent))))
              .observe(document.getElementById('lblReply'), {childList: true, subtree: true, characterData: true});""")
        # A blank at the end, every other time, is not heard.
        told = lambda: [text.rstrip(" ") for text in self.browser.driver.execute_script("return window.told")]
        commands = ["go east", "go north", "go north", "dance", "help"]
        for line in commands:
            self.browser.type(line)
        expected, _ = tty_transcript(self.folder, ARGS.map, commands)
        self.assertEqual(told(), replies_in(expected)[1:])
        self.assertEqual(told()[1], told()[2])
        for text in ("Waiting for command", "go east", "dance"):
            self.assertNotIn(text, "".join(told()))
        # Alt+Up and Alt+Down tell the replies again, from the newest back and forth.
        for key in (Keys.ARROW_UP, Keys.ARROW_UP, Keys.ARROW_UP, Keys.ARROW_DOWN):
            self.browser.box().send_keys(Keys.ALT, key)
        self.assertEqual(told()[len(commands):], [told()[4], told()[3], told()[2], told()[3]])
        self.assertEqual(self.browser.box().get_attribute("value"), "")
        # New Game tells the first room, once the focus is back in the box.
        self.browser.menu_item("mnuGame", "itmNewGame")
        WebDriverWait(self.browser.driver, WAIT).until(lambda d: len(told()) == len(commands) + 5)
        self.assertEqual(told()[-1], replies_in(expected)[0])
        self.assertEqual(self.browser.focus_settles_on("txtCommand"), "txtCommand")

    def test_questions_come_once_the_reply_before_them_is_shown(self):
        cases = [("won", WALK_TO_THE_EXIT, None, "Do you want to play again?"),
                 ("exit", ["go east"], ("mnuGame", "itmExit"), "Do you want to quit game?")]
        for name, commands, menu_item, question in cases:
            with self.subTest(name):
                self.browser.open(self.page)
                self.browser.driver.execute_script(RECORD_THE_QUESTION, False)
                for line in commands:
                    self.browser.type(line)
                if menu_item:
                    self.browser.menu_item(*menu_item)
                WebDriverWait(self.browser.driver, WAIT).until(lambda d: d.execute_script("return window.asked"))
                asked = self.browser.driver.execute_script("return window.asked")
                expected, _ = tty_transcript(self.folder, ARGS.map, commands)
                self.assertEqual(asked["question"], question)
                self.assertEqual(asked["log"], without_fresh_transcript_mark(expected, "Quorrin V1.0"))
                self.assertEqual(asked["told"], replies_in(expected)[-1])
                self.assertTrue(asked["menusClosed"])
                self.assertGreaterEqual(asked["framesSinceChange"], 2)

    def test_exit_answered_yes_ends_the_game_as_quit_does(self):
        self.browser.type("go east")
        self.browser.menu_item("mnuGame", "itmExit")
        self.assertEqual(self.browser.answer(yes=True), "Do you want to quit game?")
        ended = self.browser.driver.find_element(By.ID, "pnlEnded")
        WebDriverWait(self.browser.driver, WAIT).until(lambda d: ended.is_displayed())
        self.assertFalse(self.browser.box().is_displayed())
        self.assertEqual(self.browser.focus_settles_on("btnStartAgain"), "btnStartAgain")
        # The game is played again from the start, and ends as any game does.
        self.browser.driver.find_element(By.ID, "btnStartAgain").send_keys(Keys.ENTER)
        self.assertTrue(self.browser.log_text().startswith("Quorrin V1.0"))
        self.browser.menu_item("mnuGame", "itmExit")
        self.assertEqual(self.browser.answer(yes=False), "Do you want to quit game?")
        self.browser.type("quit")
        self.assertTrue(ended.is_displayed())

    def test_copied_text_keeps_blank_lines_and_tabs(self):
        folder = os.path.join(self.folder, "gaps")
        os.makedirs(folder)
        shutil.copy(ARGS.controls, os.path.join(folder, "Controls.txt"))
        map_file = os.path.join(folder, "Sobe")
        build_map('{"rooms": [{"description": "Two\\tcolumns\\r\\n\\r\\nafter a blank line", "east": 2},'
                  ' {"description": "Out"}]}', map_file)
        page = os.path.join(folder, "gaps.html")
        publish(map_file, page, ARGS.controls)
        self.browser.open(page)
        self.browser.type("look")
        expected, _ = tty_transcript(folder, map_file, ["look"])
        expected = without_fresh_transcript_mark(expected, "Quorrin V1.0")
        self.assertIn("Two\tcolumns\n\nafter a blank line\n", expected)
        # The whole log selected and copied, as Ctrl+C copies it, and read from the clipboard.
        self.browser.driver.execute_cdp_cmd("Browser.grantPermissions", {"permissions": ["clipboardReadWrite"]})
        inner_text = self.browser.driver.execute_script("""
            const log = document.getElementById('memStatus');
            const range = document.createRange();
            range.selectNodeContents(log);
            window.getSelection().removeAllRanges();
            window.getSelection().addRange(range);
            document.execCommand('copy');
            return log.innerText;""")
        copied = self.browser.driver.execute_async_script("navigator.clipboard.readText().then(arguments[0])")
        self.assertEqual(inner_text, expected)
        # A selection ends where its last line does, before that line's line feed.
        self.assertEqual(copied + "\n", expected)

    def test_download_names_keep_the_letters_of_the_title(self):
        cases = [("latin", "Čarobna šuma", "čarobna-šuma"), ("cyrillic", "Замак", "замак"),
                 ("no_letters", "*** ***", "quorrin")]
        for name, title, stem in cases:
            with self.subTest(name):
                page = os.path.join(self.folder, name + ".html")
                publish(ARGS.map, page, ARGS.controls, "--title", title)
                self.browser.open(page)
                self.browser.menu_item("mnuGame", "itmSaveGame")
                self.assertEqual(self.browser.downloaded(stem + ".sav"), (1).to_bytes(8, "little"))
                self.browser.menu_item("mnuGame", "itmSaveTranscript")
                self.assertIn("Quorrin V1.0", self.browser.downloaded(stem + "-transcript.txt").decode("utf-8"))

    def test_an_upload_named_like_a_file_of_the_page_leaves_the_pages_files_alone(self):
        uploads = os.path.join(self.folder, "uploads")
        os.makedirs(uploads, exist_ok=True)
        before = self.browser.log_text()
        # A folder of the page's own: the game cannot read it, and says so as it does for a folder.
        folder_upload = os.path.join(uploads, "Fajl")
        with open(folder_upload, "wb") as data:
            data.write((3).to_bytes(8, "little"))
        self.browser.driver.find_element(By.ID, "dlgOpen").send_keys(folder_upload)
        message = self.browser.answer(yes=True)
        os.makedirs(os.path.join(self.folder, "a-folder"), exist_ok=True)
        a_folder = os.path.join(self.folder, "a-folder")
        _, terminal = tty_transcript(self.folder, ARGS.map, ["\\open " + a_folder])
        said = terminal.stderr.decode().strip().removeprefix("quorrin-tty: ")
        self.assertEqual(message.rstrip("."), said.replace(a_folder, "/Fajl").rstrip("."))
        self.assertEqual(self.browser.log_text(), before)
        # The page's keyword file: the upload is read, and the keywords stay as they were.
        keywords_upload = os.path.join(uploads, "Controls.txt")
        with open(keywords_upload, "wb") as data:
            data.write((3).to_bytes(8, "little"))
        self.browser.driver.find_element(By.ID, "dlgOpen").send_keys(keywords_upload)
        WebDriverWait(self.browser.driver, WAIT).until(lambda d: "A dry well" in self.browser.log_text())
        self.browser.type("go west")
        self.assertIn("A hall whose roof fell long ago", self.browser.log_text())
        self.browser.menu_item("mnuOptions", "Controls1")
        self.assertEqual(self.browser.driver.find_element(By.ID, "edtGo").get_attribute("value"), "GO")

    def test_a_large_keyword_file_is_kept_with_the_page(self):
        # A keyword of 600,000 characters: far more than one call's arguments hold, and a
        # line the game reads whole.
        self.browser.menu_item("mnuOptions", "Controls1")
        self.browser.driver.execute_script("document.getElementById('edtHelp').value = arguments[0]", "h" * 600000)
        self.browser.driver.find_element(By.ID, "btnOk").click()
        self.assertEqual(self.browser.focus_settles_on("txtCommand"), "txtCommand")
        self.assertFalse(self.browser.driver.execute_script("return document.getElementById('ControlsForm').open"))
        self.browser.open(self.page)
        self.browser.menu_item("mnuOptions", "Controls1")
        self.assertEqual(self.browser.driver.find_element(By.ID, "edtHelp").get_attribute("value"), "H" * 600000)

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
