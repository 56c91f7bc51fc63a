/*
 * Keeps a SyncState that goes to loading and then to success or failure as syncTerminalData runs.
 * The returned task carries no result, so listeners learn the outcome from the state.
 */
#pragma once

#include "core/state/controller.h"
#include "features/session/sync/presentation/sync_state.h"

#include <QCoro/QCoroTask>

#include <memory>

class SyncTerminalData;

// Runs the download of the terminal's data.
class SyncController : public Controller<SyncState> {
    Q_OBJECT
public:
    explicit SyncController(std::shared_ptr<SyncTerminalData> syncTerminalData, QObject* parent = nullptr);

    QCoro::Task<void> syncTerminalData(qint64 restaurantId, qint64 tpvId);

private:
    std::shared_ptr<SyncTerminalData> m_syncTerminalData;
};
