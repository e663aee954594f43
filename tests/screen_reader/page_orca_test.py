#!/usr/bin/env python3
"""The published page on a blind player's machine: Orca and Chromium on an X server
of their own with a window manager and the AT-SPI bus, as the windows' Orca test runs
them (orca_test.py), with Orca's speech on so that it presents the page's live
regions. The sample maze is played from the keyboard, and what Orca said after each
command is checked against the terminal player's transcript of the same commands:
the reply once, whole, its lines in order, never the echo of the command or the
prompt; the opening at the start and after the game is played again; earlier
replies again with Alt+Up and Alt+Down; the play-again question after the win."""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
import terminal_player  # noqa: E402
from orca_test import (WAIT_SECONDS, DesktopUnavailable, Failure, check, run_in_session,  # noqa: E402
                       session_main, spoken)

TITLE = "The sample maze"
TO_THE_EXIT = ["go east", "go south", "go south", "go east", "go south", "go east"]


def words(text):
    """A text as speech has it: its lines and blanks alike as single blanks, without the
    full stop Orca may put at the end of what it says."""
    return " ".join(text.split()).removesuffix(".")


class PagePlay:
    """The page in Chromium, and what Orca said for each thing done to it."""

    def __init__(self, session, chromium, page):
        self.session = session
        self.steps = [("the start", session.said_so_far())]  # what was done, where Orca's speech for it begins
        options = ["--no-first-run", "--no-default-browser-check", "--password-store=basic", "--disable-gpu",
                   "--disable-dev-shm-usage", "--force-renderer-accessibility", "--disable-background-networking",
                   "--disable-component-update", "--disable-sync",
                   "--user-data-dir=" + os.path.join(session.folder, "chromium")]
        if os.geteuid() == 0:
            options.append("--no-sandbox")
        errors = os.path.join(session.folder, "chromium.err")
        self.browser = session.start([chromium, *options, "file://" + page], stderr=open(errors, "w"))
        deadline = time.monotonic() + WAIT_SECONDS
        while session.active_window_name() != TITLE + " - Chromium":
            if self.browser.poll() is not None:
                with open(errors, encoding="utf-8", errors="replace") as text:
                    raise DesktopUnavailable("Chromium ended (status %s) before its window showed: %s"
                                             % (self.browser.returncode, text.read()[-600:]))
            if time.monotonic() > deadline:
                raise Failure("Chromium showed no window within %d s" % WAIT_SECONDS)
            time.sleep(0.1)

    def command(self, line):
        self.steps.append((line, self.session.said_so_far()))
        self.session.type_command(line)

    def key(self, name):
        self.steps.append((name, self.session.said_so_far()))
        self.session.xdotool("key", name)

    def wait_said(self, text):
        """Waits until Orca said text, as words, since the last thing done."""
        since = self.steps[-1][1]
        self.session.wait_for_speech(lambda said: any(words(text) in words(u) for u in said[since:]),
                                     'Orca to say "%s" after %s' % (text, self.steps[-1][0]))

    def said_for_each_step(self):
        said = spoken(self.session.log)
        ends = [start for _, start in self.steps[1:]] + [len(said)]
        return [(what, said[start:end]) for (what, start), end in zip(self.steps, ends)]


def check_replies(steps, commands, heard, replies):
    """Each step's utterances from the game (those holding one of its lines) are exactly
    the reply expected for it, once; no step's speech holds the prompt, nor a command's
    its echo."""
    lines = {line for reply in replies for line in reply.split("\n")}
    for (what, said), expected in zip(steps, heard):
        from_game = [u for u in said if any(words(line) in words(u) for line in lines)]
        check([words(u) for u in from_game] == [words(expected)],
              "after %s Orca said %r of the game, not %r once" % (what, from_game, expected))
        for text in [terminal_player.PROMPT.strip()] + ([what] if what in commands else []):
            check(not any(text in u for u in said), 'after %s Orca said "%s": %r' % (what, text, said))


def play(session, arguments):
    folder = os.path.join(session.folder, "play")
    os.makedirs(folder)
    shutil.copy(arguments.controls, os.path.join(folder, "Controls.txt"))
    page = os.path.join(folder, "sample.html")
    published = subprocess.run([arguments.roommap, "publish", arguments.map, page, "--controls", arguments.controls,
                                "--title", TITLE], capture_output=True, timeout=WAIT_SECONDS, check=False)
    check(published.returncode == 0, "roommap publish: %s" % published.stderr.decode())

    commands = ["go east", "go north", "go north", "dance", "help"]
    played = commands + TO_THE_EXIT + ["y", "go east"]
    transcript, _ = terminal_player.transcript(arguments.tty, folder, arguments.map, played)
    replies = terminal_player.replies_in(transcript)
    opening, first = replies[0], replies[1:len(commands) + 1]
    walk = replies[len(commands) + 1:len(commands) + 1 + len(TO_THE_EXIT)]
    check(replies[-2] == opening and len(replies) == len(played) + 1, "the terminal's replies: %r" % replies)

    play = PagePlay(session, arguments.chromium, page)
    play.wait_said(opening)
    heard = [opening]
    for line, reply in zip(commands, first):
        play.command(line)
        play.wait_said(reply)
        heard.append(reply)
    # Alt+Up: the newest reply again, then the one before it; Alt+Down the later one.
    for key, reply in (("alt+Up", first[4]), ("alt+Up", first[3]), ("alt+Down", first[4])):
        play.key(key)
        play.wait_said(reply)
        heard.append(reply)
    # A command at a time, as a player waits for each reply.
    for line, reply in zip(TO_THE_EXIT, walk):
        play.command(line)
        play.wait_said(reply)
        heard.append(reply)
    won = len(play.steps) - 1
    play.wait_said("Do you want to play again?")
    play.key("Return")
    play.wait_said(opening)
    heard.append(opening)
    play.command("go east")
    play.wait_said(replies[-1])
    heard.append(replies[-1])
    # Anything said late is said before the end.
    time.sleep(2)

    steps = play.said_for_each_step()
    check_replies(steps, commands + TO_THE_EXIT, heard, replies)
    said = steps[won][1]
    at = [i for i, u in enumerate(said) if words(walk[-1]) in words(u) or "Do you want to play again?" in u]
    check(len(at) >= 2 and words(walk[-1]) in words(said[at[0]]),
          "the way out was not spoken before the play-again question: %r" % said)


def run_inside(arguments):
    return run_in_session("quorrin-orca-page-", lambda session: play(session, arguments), speech=True)


def main():
    return session_main(__doc__, __file__, ["roommap", "tty", "map", "controls"], run_inside,
                        options=[("chromium", "/usr/bin/chromium")])


if __name__ == "__main__":
    sys.exit(main())
