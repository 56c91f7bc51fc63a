/*
 * Watches a TCP connection through a duplicate of its descriptor and asks the Linux kernel about
 * it. The constructor makes the duplicate, the destructor closes it, and the two queries read
 * kernel state without consuming any data. With no duplicate, the byte count is none and the peer
 * counts as open.
 */
#include "platform/net/tcp_watch.h"

#ifdef Q_OS_LINUX
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

TcpWatch::TcpWatch(qintptr descriptor)
{
#ifdef Q_OS_LINUX
    if (descriptor >= 0)
        m_fd = ::dup(int(descriptor));
#else
    Q_UNUSED(descriptor);
#endif
}

TcpWatch::~TcpWatch()
{
#ifdef Q_OS_LINUX
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

std::optional<qint64> TcpWatch::unacknowledgedBytes() const
{
#ifdef Q_OS_LINUX
    int queued = 0;
    if (m_fd >= 0 && ::ioctl(m_fd, SIOCOUTQ, &queued) == 0)
        return queued;
#endif
    return std::nullopt;
}

TcpWatch::Peer TcpWatch::peer() const
{
#ifdef Q_OS_LINUX
    if (m_fd < 0)
        return Peer::open;
    tcp_info info{};
    socklen_t size = sizeof info;
    if (::getsockopt(m_fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0)
        return Peer::reset;
    switch (info.tcpi_state) {
    // In the two FIN_WAIT states this side closed first and the peer's FIN has not arrived.
    case TCP_ESTABLISHED:
    case TCP_FIN_WAIT1:
    case TCP_FIN_WAIT2:
        return Peer::open;
    // The peer's FIN arrived while this side still held the connection open.
    case TCP_CLOSE_WAIT:
    case TCP_LAST_ACK:
    case TCP_CLOSING:
    case TCP_TIME_WAIT:
        return Peer::closed;
    default:
        // Closed with this side still open: only a reset gets there.
        return Peer::reset;
    }
#else
    return Peer::open;
#endif
}
