#pragma once
// Ctrl+C while the player is asked for a line (a command, an answer) ends the
// game as the end of input does, so that the last game is kept; the program
// then ends as an interrupted one. At any other moment it ends the program at
// once, as it always has.

namespace game::tty {

// Catches Ctrl+C from now on, unless the program was started with it ignored
// (a background job's).
void CatchInterruptsWhileReading();

// Whether Ctrl+C ended a read.
bool Interrupted();

// A read of a line is in progress while it lives: Ctrl+C ends the read instead
// of the program. One at a time.
class ReadingALine {
public:
    ReadingALine();
    ~ReadingALine();
    ReadingALine(const ReadingALine&) = delete;
    ReadingALine& operator=(const ReadingALine&) = delete;
};

// Waits until descriptor can be read without blocking; false when Ctrl+C came
// first, also before the wait began.
bool WaitForInput(int descriptor);

// After an interrupted read, ends the program as the interrupt would have
// (SIGINT raised again, so that a shell sees it), with 130 should that return;
// otherwise returns status.
int StatusAfterInterrupt(int status);

} // namespace game::tty
