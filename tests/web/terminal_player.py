"""The terminal player as the page's tests compare with it: what quorrin-tty's
--transcript writes for some input lines, and the replies a screen reader hears."""
import os
import subprocess

PROMPT = "Waiting for command: "
NEW_GAME = "-- New game --"


def transcript(tty, folder, map_file, lines, restore=None, fresh=True):
    """What quorrin-tty's --transcript writes for these input lines, in folder (which holds
    Controls.txt), and the run itself; unless fresh, after what the runs before wrote into
    the same transcript."""
    path = os.path.join(folder, "tty-transcript.txt")
    if fresh and os.path.exists(path):
        os.remove(path)
    command = [tty, map_file, "--transcript", path] + (["--restore", restore] if restore else [])
    result = subprocess.run(command, input="".join(line + "\n" for line in lines).encode(), cwd=folder,
                            capture_output=True, timeout=60, check=False)
    with open(path, encoding="utf-8") as text:
        return text.read(), result


def replies_in(text):
    """The replies of a transcript as a screen reader hears them: the opening, then what the
    game wrote after each command's echo, without its blank lines and the prompt that follows,
    lines joined by line feeds."""
    replies, current = [], []
    for line in text.split("\n") + [PROMPT]:
        # A prompt ends a reply, and so does a fresh game after the won one.
        if line.startswith(PROMPT) or line == NEW_GAME:
            if current:
                replies.append("\n".join(current))
            current = []
        # The transcript's own lines (an answer, an undone move) are not the game's.
        elif line.strip() and not (line.startswith("-- ") and line.endswith(" --")):
            current.append(line)
    return replies
