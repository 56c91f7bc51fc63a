#pragma once

#include "features/kitchen/domain/kitchen_screen_link.h"

#include <chrono>

// Kitchen screens listen on TCP port 4040 of their address. Every message
// has a connection of its own, so a slow screen never holds up another.
class KitchenScreenClient : public KitchenScreenLink {
public:
    static constexpr quint16 kPort = 4040;
    // From the start of the connection to its close.
    static constexpr std::chrono::milliseconds kTimeLimit{5000};

    QCoro::Task<Result<Unit>> send(QString address, QByteArray message) override;
};
