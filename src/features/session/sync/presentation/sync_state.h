#pragma once

#include "model/enums/status_enums.h"

#include <QString>

#include <optional>

// The data download's progress.
struct SyncState {
    BlocDataStatus status = BlocDataStatus::initial;
    QString message;

    // Always sets the status; keeps the message unless a new one is given.
    SyncState copyWith(BlocDataStatus newStatus, std::optional<QString> newMessage = std::nullopt) const
    {
        return {newStatus, newMessage.value_or(message)};
    }

    bool operator==(const SyncState&) const = default;
};
