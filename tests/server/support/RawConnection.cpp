#include "server/support/RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace Vorn::Testing {

using Clock = std::chrono::steady_clock;

RawConnection::RawConnection(int port) {
    _fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_fd < 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int yes = 1;
    ::setsockopt(_fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    if (::connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) Close();
}

RawConnection::~RawConnection() { Close(); }

void RawConnection::Close() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
}

bool RawConnection::Send(const std::string& bytes) {
    size_t sent = 0;
    while (_fd >= 0 && sent < bytes.size()) {
        const ssize_t n = ::send(_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return _fd >= 0;
}

std::string RawConnection::ReadUntil(const std::string& text, std::chrono::milliseconds patience) {
    std::string out;
    const auto until = Clock::now() + patience;
    while (_fd >= 0 && !_peerClosed && (text.empty() || out.find(text) == std::string::npos)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) break;
        pollfd poll{_fd, POLLIN, 0};
        if (::poll(&poll, 1, static_cast<int>(left)) <= 0) continue;
        char buffer[16 * 1024];
        const ssize_t n = ::recv(_fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            _peerClosed = true;
            break;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    return out;
}

std::string RawConnection::ReadAll(std::chrono::milliseconds patience) { return ReadUntil("", patience); }

bool RawConnection::ClosedWithin(std::chrono::milliseconds patience) {
    ReadAll(patience);
    return _peerClosed;
}

}  // namespace Vorn::Testing
