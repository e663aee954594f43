#include "game/tty/interrupt.h"

#include <cerrno>
#include <csignal>
#include <poll.h>

namespace game::tty {

namespace {

constexpr int InterruptedStatus = 128 + SIGINT;

// A signal handler can reach nothing else.
volatile std::sig_atomic_t reading = 0;
volatile std::sig_atomic_t interrupted = 0;

void SetAction(void (*handler)(int))
{
    struct sigaction action{};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: the read in progress must end.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
}

void OnInterrupt(int)
{
    if (reading) {
        interrupted = 1;
        return;
    }
    SetAction(SIG_DFL);
    raise(SIGINT);
}

} // namespace

void CatchInterruptsWhileReading()
{
    struct sigaction before{};
    if (sigaction(SIGINT, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
        SetAction(OnInterrupt);
}

bool Interrupted()
{
    return interrupted != 0;
}

ReadingALine::ReadingALine()
{
    reading = 1;
}

ReadingALine::~ReadingALine()
{
    reading = 0;
}

bool WaitForInput(int descriptor)
{
    // Held back until ppoll waits, so that a Ctrl+C just before cannot leave it waiting.
    sigset_t blocked;
    sigset_t during;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGINT);
    pthread_sigmask(SIG_BLOCK, &blocked, &during);
    pollfd ready{descriptor, POLLIN, 0};
    while (!interrupted && ppoll(&ready, 1, nullptr, &during) < 0 && errno == EINTR) {
    }
    pthread_sigmask(SIG_SETMASK, &during, nullptr);
    return !interrupted;
}

int StatusAfterInterrupt(int status)
{
    if (!interrupted)
        return status;
    SetAction(SIG_DFL);
    raise(SIGINT);
    return InterruptedStatus;
}

} // namespace game::tty
