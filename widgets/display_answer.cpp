/*
 * Finds out whether a display named in the environment accepts a connection, which is closed again
 * without a byte sent. The Wayland name is tried first, and DISPLAY only if that gives no answer.
 * Both end in LocalSocketAnswers, except an X display on another host, which goes through
 * TcpAnswers. Failures of any kind along the way simply count as no answer.
 */
#include "widgets/display_answer.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace widgets {

namespace {

// Applies to each address in turn, so a host with three silent addresses can take six seconds.
constexpr int TcpWaitMilliseconds = 2000;

// A socket that closes with its scope.
class Socket {
public:
    Socket(int family, int type) : descriptor_(::socket(family, type | SOCK_CLOEXEC, 0)) {}
    ~Socket()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    // A copy would close the same descriptor twice.
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

// path may start with a NUL byte: a name in the abstract namespace.
bool LocalSocketAnswers(const std::string& path)
{
    sockaddr_un address{};
    // Equal size is refused too, which leaves room for the closing NUL; an empty path must stop
    // here because path[0] is read below.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    const Socket socket(AF_UNIX, SOCK_STREAM);
    // A file path counts its closing NUL, already there from the zeroed address. An abstract name
    // must not, since every counted byte is part of the name.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + (path[0] ? 1 : 0));
    return socket.Descriptor() >= 0
        && ::connect(socket.Descriptor(), reinterpret_cast<const sockaddr*>(&address), length) == 0;
}

// A connection that takes longer than the wait counts as none: a host that drops packets.
bool TcpAnswers(const std::string& host, int port)
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return false;
    bool answered = false;
    for (const addrinfo* candidate = found; candidate && !answered; candidate = candidate->ai_next) {
        // Non-blocking, so that connect returns at once and poll sets the limit on the wait.
        const Socket socket(candidate->ai_family, SOCK_STREAM | SOCK_NONBLOCK);
        if (socket.Descriptor() < 0)
            continue;
        if (::connect(socket.Descriptor(), candidate->ai_addr, candidate->ai_addrlen) == 0) {
            answered = true;
            break;
        }
        if (errno != EINPROGRESS)
            continue;
        pollfd waiting{socket.Descriptor(), POLLOUT, 0};
        int failure = 0;
        socklen_t size = sizeof failure;
        // Writable only means the attempt is over; SO_ERROR tells whether it succeeded.
        answered = ::poll(&waiting, 1, TcpWaitMilliseconds) == 1
            && ::getsockopt(socket.Descriptor(), SOL_SOCKET, SO_ERROR, &failure, &size) == 0 && failure == 0;
    }
    ::freeaddrinfo(found);
    return answered;
}

bool WaylandAnswers(const std::string& name)
{
    if (name.starts_with('/'))
        return LocalSocketAnswers(name);
    const char* runtimeFolder = std::getenv("XDG_RUNTIME_DIR");
    return runtimeFolder && *runtimeFolder && LocalSocketAnswers(std::string(runtimeFolder) + "/" + name);
}

// DISPLAY is [host]:number[.screen]; no host, or "unix", is this machine's socket.
bool XServerAnswers(const std::string& display)
{
    // The last colon, so that a host containing colons stays whole.
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos)
        return false;
    const std::string host = display.substr(0, colon);
    // In "host:10.0" the colon is at 4 and the dot at 7, so two characters are taken: "10".
    // Without a dot the count runs past the end and substr stops there.
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    // At most five digits, which std::stoi below can always hold.
    if (number.empty() || number.size() > 5 || number.find_first_not_of("0123456789") != std::string::npos)
        return false;
    if (host.empty() || host == "unix") {
        const std::string socket = "/tmp/.X11-unix/X" + number;
        return LocalSocketAnswers(std::string(1, '\0') + socket) || LocalSocketAnswers(socket);
    }
    // X display n listens on TCP port 6000 + n, so "host:10" means port 6010.
    return TcpAnswers(host, 6000 + std::stoi(number));
}

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

bool NamedDisplayAnswers()
{
    const std::string wayland = Variable("WAYLAND_DISPLAY");
    const std::string x11 = Variable("DISPLAY");
    return (!wayland.empty() && WaylandAnswers(wayland)) || (!x11.empty() && XServerAnswers(x11));
}

} // namespace widgets
