#pragma once
// Whether a display that the environment names can be reached, with no display
// library: a connection to its socket is all that is tried.

namespace widgets {

// True when WAYLAND_DISPLAY names a compositor's socket or DISPLAY an X server
// (its local socket, or TCP for a host) that takes a connection.
bool NamedDisplayAnswers();

} // namespace widgets
