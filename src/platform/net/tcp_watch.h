#pragma once

#include <QtGlobal>

#include <optional>

// A second look at a connected TCP socket, through a descriptor of its own:
// how many written bytes the peer has not acknowledged yet, and whether the
// peer closed or reset the connection. It keeps answering after the socket
// that owns the connection has closed its descriptor.
class TcpWatch {
public:
    enum class Peer { open, closed, reset };

    explicit TcpWatch(qintptr descriptor);
    ~TcpWatch();
    TcpWatch(const TcpWatch&) = delete;
    TcpWatch& operator=(const TcpWatch&) = delete;

    bool isValid() const { return m_fd >= 0; }
    // Bytes written but not yet acknowledged by the peer (sent or not);
    // none where the system cannot tell.
    std::optional<qint64> unacknowledgedBytes() const;
    // open while this side has not seen the peer close; closed after an
    // orderly close; reset after a reset or any other failure of the
    // connection.
    Peer peer() const;

private:
    int m_fd = -1;
};
