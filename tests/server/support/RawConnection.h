#pragma once

#include <chrono>
#include <string>

namespace Vorn::Testing {

// A bare TCP connection to a loopback port, for clients no HTTP library would be: ones that
// send a byte at a time, send nothing, or pipeline.
class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return _fd >= 0; }
    // False once the peer has closed or reset the connection.
    bool Send(const std::string& bytes);
    // What arrives until the peer closes or `patience` passes.
    std::string ReadAll(std::chrono::milliseconds patience);
    // What arrives until `text` has arrived (answers it with what came before), the peer
    // closes or `patience` passes.
    std::string ReadUntil(const std::string& text, std::chrono::milliseconds patience);
    // Whether the peer closed (or reset) the connection within `patience`; what it sent is
    // thrown away.
    bool ClosedWithin(std::chrono::milliseconds patience);
    void Close();

private:
    int _fd = -1;
    bool _peerClosed = false;
};

}  // namespace Vorn::Testing
