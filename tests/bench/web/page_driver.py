#!/usr/bin/python3
"""The browser's side of the web benchmark: reads one request a line on standard
input and answers each with one line of milliseconds measured inside the page.

  open PAGE      opens the page's file; answers the time from navigation to its first room
  command LINE   enters a command line; answers the time the page took to answer it
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web"))
from browser import Browser  # noqa: E402


def main():
    with tempfile.TemporaryDirectory(prefix="quorrin-web-bench-") as folder:
        browser = Browser(folder)
        try:
            # One line at a time: the benchmark waits for each answer before its next request.
            for request in iter(sys.stdin.readline, ""):
                verb, _, argument = request.rstrip("\n").partition(" ")
                if verb == "open":
                    browser.open(argument)
                    figure = browser.milliseconds_to_first_room()
                elif verb == "command":
                    figure = browser.timed_command(argument)
                else:
                    figure = -1
                print(f"{figure:.3f}", flush=True)
        finally:
            browser.quit()


if __name__ == "__main__":
    main()
