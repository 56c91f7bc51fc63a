#include "features/session/sync/presentation/sync_controller.h"

#include "features/session/sync/domain/usecases/sync_terminal_data.h"
#include "platform/memory/free_memory.h"

#include <QPointer>

SyncController::SyncController(std::shared_ptr<SyncTerminalData> syncTerminalData, QObject* parent)
    : Controller<SyncState>({}, parent), m_syncTerminalData(std::move(syncTerminalData))
{
}

QCoro::Task<void> SyncController::syncTerminalData(qint64 restaurantId, qint64 tpvId)
{
    // One download at a time, however often it is asked for.
    if (state().status == BlocDataStatus::loading)
        co_return;
    QPointer<SyncController> self(this);
    auto useCase = m_syncTerminalData;
    emitState(state().copyWith(BlocDataStatus::loading));
    const Result<Unit> result = co_await (*useCase)(restaurantId, tpvId);
    if (!self)
        co_return;
    // The answer was parsed and the catalogue written on worker threads, and
    // freed there: given back, or it would stay resident in their arenas.
    giveBackFreeMemory();
    if (result.isValue())
        emitState(state().copyWith(BlocDataStatus::success));
    else
        emitState(state().copyWith(BlocDataStatus::failure, result.failure().message()));
}
