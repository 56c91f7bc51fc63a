/*
 * Moves the address and the bytes on to the link and returns its task. It keeps nothing, so a
 * repeat needs both again.
 */
#pragma once

#include "features/kitchen/domain/kitchen_screen_link.h"

#include <memory>

class SendToKitchenDevice {
public:
    explicit SendToKitchenDevice(std::shared_ptr<KitchenScreenLink> link) : m_link(std::move(link)) {}
    QCoro::Task<Result<Unit>> operator()(QString address, QByteArray message) const
    {
        return m_link->send(std::move(address), std::move(message));
    }

private:
    std::shared_ptr<KitchenScreenLink> m_link;
};
