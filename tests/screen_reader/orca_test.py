#!/usr/bin/env python3
"""The game and the editor on a blind player's machine: Orca, Debian's screen
reader, on an X server of its own (Xvfb) with a window manager (openbox), a
private D-Bus session and the AT-SPI bus. Keys go in through xdotool; what Orca
spoke is read from its debug log, where each utterance is a line
"SPEECH OUTPUT: '...'", also with speech itself switched off. The log is a
pseudo-terminal, which Orca writes line by line rather than in blocks, copied
into a file as it comes.

Orca replaces any other Orca of the same user (--replace), so the session runs
in a PID namespace of its own where it can, and sees no Orca but its own.
Every wait is bounded; a failure prints what Orca said."""

import argparse
import os
import random
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import tty

# The whole session, and any one wait for Orca or a window.
SESSION_SECONDS = 240
WAIT_SECONDS = 30
DISPLAY_TRIES = 5

ATSPI_BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
TOOLS = ["Xvfb", "openbox", "dbus-run-session", "orca", "xdotool", ATSPI_BUS_LAUNCHER]

# A continued line of Orca's debug log is indented by 18 blanks; the voice after the
# text is one, or a list of them.
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(?: voice=\S+)?\[?\{", re.DOTALL)


class Failure(Exception):
    pass


class DesktopUnavailable(Failure):
    """The X server or Orca could not be brought up here at all: nothing about the
    programs was tried, so the test is skipped with the reason, not failed."""


def spoken(log_path):
    """What Orca spoke so far, in order; line breaks inside an utterance as \\n."""
    try:
        with open(log_path, encoding="utf-8", errors="replace") as log:
            text = log.read()
    except FileNotFoundError:
        return []
    return [match.group(1).replace("\n" + " " * 18, "\n") for match in UTTERANCE.finditer(text)]


def read_line(descriptor):
    """The first line written into a pipe, whole (the writer may write it in pieces and
    fail if the pipe is closed before its end), or what came before its end; None when
    nothing came within WAIT_SECONDS."""
    data = b""
    deadline = time.monotonic() + WAIT_SECONDS
    while b"\n" not in data:
        ready, _, _ = select.select([descriptor], [], [], max(0, deadline - time.monotonic()))
        if not ready:
            return data.decode().strip() if data else None
        piece = os.read(descriptor, 64)
        if not piece:
            break
        data += piece
    return data.decode().strip()


class LogCopy:
    """A pseudo-terminal for Orca's debug log, copied into a file as it comes."""

    def __init__(self, path):
        self.path = path
        self.master, self.terminal = os.openpty()
        tty.setraw(self.terminal)
        self.name = os.ttyname(self.terminal)
        self.stopping = threading.Event()
        self.thread = threading.Thread(target=self.copy, daemon=True)
        self.thread.start()

    def copy(self):
        with open(self.path, "ab") as log:
            while True:
                ready, _, _ = select.select([self.master], [], [], 0.1)
                if not ready:
                    if self.stopping.is_set():
                        return
                    continue
                try:
                    data = os.read(self.master, 65536)
                except OSError:
                    return
                log.write(data)
                log.flush()

    def stop(self):
        self.stopping.set()
        self.thread.join(WAIT_SECONDS)
        os.close(self.terminal)
        os.close(self.master)


class Session:
    """The processes of one screen reader session, ended in reverse order."""

    def __init__(self, folder):
        self.folder = folder
        self.log = os.path.join(folder, "orca-debug.log")
        self.log_copy = LogCopy(self.log)
        self.processes = []
        self.env = dict(os.environ)
        home = os.path.join(folder, "home")
        runtime = os.path.join(folder, "runtime")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        # Orca, dconf and Qt keep their settings and sockets here, not in the user's own.
        self.env.update(HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                        XDG_CACHE_HOME=os.path.join(home, ".cache"),
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8")
        for name in ("WAYLAND_DISPLAY", "QT_ACCESSIBILITY", "NO_AT_BRIDGE", "GTK_MODULES"):
            self.env.pop(name, None)

    def start(self, command, cwd=None, **options):
        process = subprocess.Popen(command, env=self.env, cwd=cwd or self.folder, stdin=subprocess.DEVNULL,
                                   stdout=options.pop("stdout", subprocess.DEVNULL),
                                   stderr=options.pop("stderr", subprocess.DEVNULL), **options)
        self.processes.append(process)
        return process

    def start_display(self):
        """An X server that takes clients, on a display number drawn at random, as other
        sessions draw theirs: the first free one would be every session's, and across PID
        namespaces an X server takes another session's lock file for a stale one."""
        errors_path = os.path.join(self.folder, "xvfb.err")
        errors = open(errors_path, "w")
        for _ in range(DISPLAY_TRIES):
            number = str(random.randint(100, 29999))
            read_end, write_end = os.pipe()
            # -noreset: the server would start afresh whenever its last client leaves.
            server = self.start(["Xvfb", ":" + number, "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp", "-noreset"], pass_fds=[write_end], stderr=errors)
            os.close(write_end)
            said = read_line(read_end)
            os.close(read_end)
            if said is None:
                raise DesktopUnavailable("Xvfb gave no display number within %d s" % WAIT_SECONDS)
            # Otherwise it ended: its display was taken.
            self.env["DISPLAY"] = ":" + number
            if said == number and self.takes_clients(server):
                return
        with open(errors_path, encoding="utf-8", errors="replace") as text:
            reason = text.read().strip().splitlines()[-1:]
        raise DesktopUnavailable("Xvfb served none of %d displays %s" % (DISPLAY_TRIES, reason))

    def takes_clients(self, server):
        deadline = time.monotonic() + WAIT_SECONDS
        while subprocess.run(["xdotool", "getdisplaygeometry"], env=self.env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, timeout=WAIT_SECONDS).returncode != 0:
            if server.poll() is not None:
                return False
            if time.monotonic() > deadline:
                raise DesktopUnavailable("the X server took no client within %d s" % WAIT_SECONDS)
            time.sleep(0.1)
        return True

    def start_desktop(self, speech=False):
        """The X server, the window manager, the AT-SPI bus and Orca. With speech, Orca
        speaks to a speech dispatcher that is nowhere (an address and a command to start
        one that do not exist), so nothing is heard and each utterance is still logged:
        Orca presents a web page's live regions only while its speech is on."""
        if speech:
            self.env.update(SPEECHD_ADDRESS="unix_socket:" + os.path.join(self.folder, "no-speech-dispatcher"),
                            SPEECHD_CMD=os.path.join(self.folder, "no-speech-dispatcher-command"))
        self.start_display()
        self.start(["openbox", "--sm-disable"])
        self.start([ATSPI_BUS_LAUNCHER, "--launch-immediately"])
        self.orca = self.start(["orca", "--replace", "--disable=braille", "--debug-file=" + self.log_copy.name]
                               + ([] if speech else ["--disable=speech"]), stdout=open(os.path.join(self.folder, "orca.out"), "w"), stderr=subprocess.STDOUT)
        self.wait_for_speech(lambda said: self.orca_log_has("ORCA: Starting registry"), "Orca to start")

    def orca_log_has(self, text):
        # The log holds more than what was spoken.
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                return text in log.read()
        except FileNotFoundError:
            return False

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=self.env, check=True, timeout=WAIT_SECONDS,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def active_window_name(self):
        result = subprocess.run(["xdotool", "getactivewindow", "getwindowname"], env=self.env, timeout=WAIT_SECONDS,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        return result.stdout.strip() if result.returncode == 0 else ""

    def wait_for_window(self, name):
        deadline = time.monotonic() + WAIT_SECONDS
        while self.active_window_name() != name:
            if time.monotonic() > deadline:
                raise Failure('no window "%s" had the focus within %d s' % (name, WAIT_SECONDS))
            time.sleep(0.1)

    def wait_for_speech(self, condition, what):
        """Waits until condition holds for what Orca said so far."""
        deadline = time.monotonic() + WAIT_SECONDS
        while not condition(spoken(self.log)):
            if self.orca.poll() is not None:
                if not spoken(self.log):
                    raise DesktopUnavailable("Orca ended (status %s) before it said anything" % self.orca.returncode)
                raise Failure("Orca ended (status %s) while waiting for %s" % (self.orca.returncode, what))
            if time.monotonic() > deadline:
                raise Failure("waited %d s for %s" % (WAIT_SECONDS, what))
            time.sleep(0.1)

    def wait_said(self, text, times=1, since=0):
        """Waits until Orca said text, times times in all, or after its first since utterances."""
        self.wait_for_speech(lambda said: sum(text in u for u in said[since:]) >= times,
                             'Orca to say "%s" %s' % (text, "once" if times == 1 else "%d times" % times))

    def said_within(self, text, seconds, since=0):
        """Whether Orca says text, after its first since utterances, within seconds."""
        deadline = time.monotonic() + seconds
        while not any(text in u for u in spoken(self.log)[since:]):
            if time.monotonic() > deadline:
                return False
            time.sleep(0.1)
        return True

    def said_so_far(self):
        return len(spoken(self.log))

    def chord(self, modifier, key):
        """The key with the modifier held, each step apart: on a busy machine a
        chord sent at once can reach the window as the modifier alone."""
        self.xdotool("keydown", modifier)
        time.sleep(0.15)
        self.xdotool("key", key)
        time.sleep(0.15)
        self.xdotool("keyup", modifier)

    def type_command(self, line):
        self.xdotool("type", "--delay", "40", line)
        self.xdotool("key", "Return")


    def end(self):
        self.log_copy.stop()
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def check(condition, message):
    if not condition:
        raise Failure(message)


def play_the_game(session, game, map_file, controls):
    """The sample maze: replies after each command, the review keys, the quit
    question, the way out and the play-again question."""
    play = os.path.join(session.folder, "play")
    os.makedirs(os.path.join(play, "Game"))
    os.makedirs(os.path.join(play, "Fajl"))
    # The game reads Fajl/Sobe beside the folder that holds it.
    shutil.copy(game, os.path.join(play, "Game", "Game"))
    shutil.copy(map_file, os.path.join(play, "Fajl", "Sobe"))
    shutil.copy(controls, os.path.join(play, "Controls.txt"))
    process = session.start([os.path.join(play, "Game", "Game")], cwd=play)
    session.wait_for_window("Quorrin")
    session.wait_said("You stand in a ruined gatehouse.")

    session.type_command("go east")
    session.wait_said("A hall whose roof fell long ago.")
    session.type_command("go north")
    session.wait_said("You can't go to the north.")
    session.chord("alt", "Up")
    session.wait_said("You can't go to the north.", times=2)
    session.chord("alt", "Up")
    session.wait_said("A hall whose roof fell long ago.", times=2)
    session.type_command("dance")
    session.wait_said("Unknown command DANCE. Type HELP for command list.")

    session.chord("alt", "F4")
    session.wait_said("Do you want to quit game?")
    session.xdotool("key", "Escape")
    session.wait_said("QUIT - canceled!")

    # A command at a time, as a player waits for each reply: Orca drops notifications
    # from a queue flooded by keys typed ahead.
    for direction, room in (("east", "A dry well sinks"), ("south", "A stair of worn steps"),
                            ("south", "You land in a cave of roots."), ("east", "A long gallery"),
                            ("south", "A hall ends at an iron door"), ("east", "You have found the exit!")):
        session.type_command("go " + direction)
        session.wait_said(room)
    session.wait_said("Do you want to play again?")
    session.xdotool("key", "Escape")
    try:
        process.wait(WAIT_SECONDS)
    except subprocess.TimeoutExpired:
        raise Failure("the game did not end within %d s of the answer No" % WAIT_SECONDS)


def game_error_box(session, game, map_file):
    """A start without Controls.txt: the error box is spoken."""
    play = os.path.join(session.folder, "no-keywords")
    os.makedirs(os.path.join(play, "Game"))
    os.makedirs(os.path.join(play, "Fajl"))
    shutil.copy(game, os.path.join(play, "Game", "Game"))
    shutil.copy(map_file, os.path.join(play, "Fajl", "Sobe"))
    process = session.start([os.path.join(play, "Game", "Game")], cwd=play)
    session.wait_said("File not found")
    session.xdotool("key", "Return")
    session.wait_for_window("Quorrin")
    process.terminate()
    process.wait(WAIT_SECONDS)


def edit_a_map(session, editor):
    """Roomsmith from the keyboard: a message box after Potvrdi, and the compass
    of each room shown, by Dodaj and by the room chooser."""
    process = session.start([editor])
    session.wait_for_window("Form1")
    session.wait_said("Dodaj push button")
    # Potvrdi before any room is shown: the exits are no numbers yet.
    for _ in range(6):
        session.xdotool("key", "Tab")
    session.wait_said("Potvrdi push button")
    session.xdotool("key", "space")
    # The box, then its message: that no room is shown, or that an exit is no number.
    session.wait_for_speech(lambda said: any(u == "alert Roomsmith." for u in said[:-1]), "Potvrdi's message box")
    said = spoken(session.log)
    message = said[said.index("alert Roomsmith.") + 1]
    check(message == "Nije izabrana nijedna soba!!!" or message.endswith("is not a valid integer value."),
          'Potvrdi\'s box said "%s"' % message)
    session.xdotool("key", "Return")
    session.wait_said("Potvrdi push button", times=2)
    for _ in range(6):
        session.xdotool("key", "shift+Tab")
    session.wait_said("Dodaj push button", times=2)
    session.xdotool("key", "space")
    session.wait_said("Room 1. north 0, west 0, south 0, east 0.")
    session.xdotool("key", "space")
    session.wait_said("Room 2. north 0, west 0, south 0, east 0.")
    session.xdotool("key", "Tab")
    session.xdotool("key", "Tab")
    session.wait_said("Room chooser")
    session.xdotool("type", "1")
    session.wait_said("Room 1. north 0, west 0, south 0, east 0.", times=2)
    process.terminate()
    process.wait(WAIT_SECONDS)


def open_from_mapa(session, item):
    """An item of the menu Mapa, from the keyboard: Alt to the menu bar, across
    to Mapa, and down to the item (0 Proveri mapu, 1 Prikazi mapu)."""
    since = session.said_so_far()
    # Alt alone opens the menu bar; on a busy machine a press can come before the
    # window takes it, and is pressed again.
    for _ in range(3):
        session.xdotool("key", "alt")
        if session.said_within("Fajl", 8, since=since):
            break
    session.wait_said("Fajl", since=since)
    for _ in range(2):
        session.xdotool("key", "Right")
    session.wait_said("Mapa", since=since)
    session.xdotool("key", "Down")
    session.wait_said("Proveri mapu", since=since)
    for _ in range(item):
        session.xdotool("key", "Down")
    session.xdotool("key", "Return")


def start_on_map(session, editor, map_file):
    """Roomsmith on a map, its window and first button spoken; returns the
    process and where its speech begins."""
    since = session.said_so_far()
    process = session.start([editor, map_file])
    session.wait_for_window("Form1")
    session.wait_said("Dodaj push button", since=since)
    return process, since


def check_and_walk(session, editor, map_file):
    """Roomsmith on the sample map: the check's findings are read as text, and
    the one chosen says the room now shown; from there the map picture's arrows
    walk the exits, each room spoken in words, a way with no exit says so, and
    Return shows the room selected."""
    process, since = start_on_map(session, editor, map_file)
    open_from_mapa(session, 0)
    session.wait_for_window("Provera mape")
    # The first finding as the list takes the focus, the next one below it, and back.
    session.wait_said("warning: room 6 south: one-way exit to room 9", since=since)
    session.xdotool("key", "Down")
    session.wait_said("summary: the shortest walk from room 1", since=since)
    session.xdotool("key", "Up")
    session.wait_said("warning: room 6 south: one-way exit to room 9", times=2, since=since)
    session.xdotool("key", "Return")
    session.wait_said("Room 6. north 3, west 5, south 9, east 0.", since=since)

    closed = session.said_so_far()
    session.chord("alt", "F4")
    session.wait_for_window("Form1")
    # Keys go on only once the window's own focus is back.
    session.wait_said("Dodaj push button", since=closed)
    open_from_mapa(session, 1)
    session.wait_for_window("Mapa")
    # The picture takes the focus where the room shown stands.
    session.wait_said("Room 6. A stair of worn steps spirals down into the dark. To the\u2026 north 3, west 5, south 9, "
                      "east 0.", since=since)
    for key, text in (("Up", "Room 3. A dry well sinks into the floor of this round chamber. Cold\u2026 north 0, west 2, "
                             "south 6, east 0."),
                      ("Left", "Room 2. A hall whose roof fell long ago. Ivy has swallowed the\u2026 north 0, west 1, "
                               "south 0, east 3."),
                      ("Up", "No exit north."),
                      ("Right", "Room 3. A dry well sinks into the floor of this round chamber. Cold\u2026 north 0, "
                                "west 2, south 6, east 0."),
                      ("Return", "Room 3. north 0, west 2, south 6, east 0.")):
        session.xdotool("key", key)
        session.wait_said(text, times=2 if key == "Right" else 1, since=since)
    process.terminate()
    process.wait(WAIT_SECONDS)


def exits_described(session, editor, map_file):
    """Roomsmith on the sample map: an exit chooser tells the exit of the room
    the compass shows, whatever entry it still displays."""
    process, since = start_on_map(session, editor, map_file)
    for _ in range(2):
        session.xdotool("key", "Tab")
    session.wait_said("Room chooser", since=since)
    session.xdotool("type", "1")
    session.wait_said("Room 1. north 0, west 0, south 4, east 2.", since=since)
    # From the room chooser the keys go west, then south.
    session.xdotool("key", "Tab")
    session.wait_said("west exit of room 1: none", since=since)
    session.xdotool("key", "Tab")
    session.wait_said("south exit of room 1: room 4", since=since)
    process.terminate()
    process.wait(WAIT_SECONDS)


def play_test_speaks(session, editor, map_file):
    """Roomsmith's play-test speaks its first room as the game does: from room 1
    (F5), with the note that the sample keywords are played, and from the room
    shown (Shift+F5)."""
    process, since = start_on_map(session, editor, map_file)
    session.xdotool("key", "F5")
    session.wait_for_window("Quorrin")
    session.wait_said("You stand in a ruined gatehouse.", since=since)
    session.wait_said("playing with the sample keywords", since=since)
    session.chord("alt", "F4")
    session.wait_said("Do you want to quit game?", since=since)
    session.xdotool("key", "Return")
    session.wait_for_window("Form1")
    # The room shown after the map was loaded is its last, the way out.
    shown = session.said_so_far()
    session.chord("shift", "F5")
    session.wait_for_window("Quorrin")
    session.wait_said("You step out onto", since=shown)
    process.terminate()
    process.wait(WAIT_SECONDS)


def check_game_speech(said):
    def count(text):
        return sum(text in utterance for utterance in said)

    opening = next((i for i, u in enumerate(said) if "You stand in a ruined gatehouse." in u), None)
    focus = next((i for i, u in enumerate(said) if u.startswith("Command line")), None)
    check(focus is not None and opening is not None and focus < opening,
          "the first room was not spoken after the window and its command line")
    # Each reply once for its command, and once more for each review key.
    for text, times in [("You stand in a ruined gatehouse.", 1), ("A hall whose roof fell long ago.", 2),
                        ("You can't go to the north.", 2), ("Unknown command DANCE.", 1),
                        ("QUIT - canceled!", 1), ("You have found the exit!", 1),
                        ("Do you want to quit game?", 1), ("Do you want to play again?", 1)]:
        check(count(text) == times, '"%s" was spoken %d times, not %d' % (text, count(text), times))
    # Not the echo, not the prompt, not the whole log again.
    for text in ("Waiting for command", "go east", "go north", "dance", "Quorrin V1.0\nQuorrin V1.0"):
        check(count(text) == 0, '"%s" was spoken' % text)
    won = next(i for i, u in enumerate(said) if "You have found the exit!" in u)
    asked = next(i for i, u in enumerate(said) if "Do you want to play again?" in u)
    check(won < asked, "the way out was not spoken before the play-again question")


def run_inside(arguments):
    return run_in_session("quorrin-orca-", lambda session: play_and_edit(session, arguments))


def play_and_edit(session, arguments):
    play_the_game(session, arguments.game, arguments.map, arguments.controls)
    game_error_box(session, arguments.game, arguments.map)
    # Everything waited for has been spoken and copied. The editor's rooms of
    # the same map are not the game's.
    game_said = spoken(session.log)
    edit_a_map(session, arguments.editor)
    check_and_walk(session, arguments.editor, arguments.map)
    exits_described(session, arguments.editor, arguments.map)
    play_test_speaks(session, arguments.editor, arguments.map)
    check_game_speech(game_said)


def run_in_session(prefix, scenario, speech=False):
    """Runs scenario(session) on a desktop of its own and prints what Orca said: 0 when
    it passed, 77 when the desktop could not be brought up, 1 when it failed."""
    folder = tempfile.mkdtemp(prefix=prefix)
    session = Session(folder)
    passed = skipped = False
    try:
        session.start_desktop(speech)
        scenario(session)
        passed = True
    except DesktopUnavailable as reason:
        print("skipped: %s" % reason)
        skipped = True
    except (Failure, subprocess.SubprocessError, OSError) as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
    finally:
        session.end()
        print("Orca said:")
        for utterance in spoken(session.log):
            print("  " + repr(utterance))
        if passed:
            shutil.rmtree(folder, ignore_errors=True)
        else:
            print("Orca's debug log is kept in %s" % session.log, file=sys.stderr)
    return 0 if passed else 77 if skipped else 1


def isolation():
    """A PID namespace with its own /proc, when this user may make one: as root,
    in a chroot (whose root is no mount point, so only /proc is made private
    before a /proc of the namespace is mounted on it), or in a user namespace.
    A network namespace too, so that the X server's socket is the session's own:
    an X server of another session, which the lock files of /tmp cannot tell
    from a stale one across PID namespaces, never answers this one's clients."""
    remount_proc = ["sh", "-c", 'mount --make-private /proc && mount -t proc proc /proc && exec "$@"', "isolated"]
    for command in (["unshare", "--pid", "--net", "--fork", "--mount-proc", "--kill-child"],
                    ["unshare", "--pid", "--net", "--fork", "--kill-child", "--mount", "--propagation", "unchanged"]
                    + remount_proc,
                    ["unshare", "--user", "--map-root-user", "--pid", "--net", "--fork", "--mount-proc",
                     "--kill-child"]):
        try:
            if subprocess.run(command + ["true"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              timeout=WAIT_SECONDS).returncode == 0:
                return command
        except (OSError, subprocess.SubprocessError):
            pass
    return []


def main():
    return session_main(__doc__, __file__, ["game", "editor", "map", "controls"], run_inside)


def session_main(doc, script, paths, run_inside, tools=TOOLS, options=()):
    """The command line of a screen reader test: the files it is given (made absolute)
    and its options, (name, default) pairs whose values are programs it needs besides
    tools, go on into the session, where run_inside(arguments) runs."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    for name in paths:
        parser.add_argument("--" + name, required=True)
    for name, default in options:
        parser.add_argument("--" + name, default=default)
    parser.add_argument("--inside", action="store_true", help=argparse.SUPPRESS)
    arguments = parser.parse_args()
    for name in paths:
        setattr(arguments, name, os.path.abspath(getattr(arguments, name)))
    if arguments.inside:
        return run_inside(arguments)
    given = list(paths) + [name for name, _ in options]
    return run_isolated(script, [part for name in given for part in ("--" + name, getattr(arguments, name))],
                        list(tools) + [getattr(arguments, name) for name, _ in options])


def run_isolated(script, arguments, tools=TOOLS):
    """Runs script --inside with arguments in a D-Bus session of its own, isolated where
    it can be, within SESSION_SECONDS; its status, or 1."""
    missing = [tool for tool in tools if not shutil.which(tool)]
    if missing:
        print("FAILED: missing %s (./quorrin test installs them)" % ", ".join(missing), file=sys.stderr)
        return 1
    inner = isolation() + ["dbus-run-session", "--", sys.executable, os.path.abspath(script), "--inside"] + arguments
    process = subprocess.Popen(inner, start_new_session=True)
    try:
        return process.wait(SESSION_SECONDS)
    except subprocess.TimeoutExpired:
        print("FAILED: the session took more than %d s" % SESSION_SECONDS, file=sys.stderr)
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
        return 1


if __name__ == "__main__":
    sys.exit(main())
