/*
 * Runs the local read inside guardedAsync, which hands its outcome back as a Result.
 */
#include "features/printing/data/printers_repository_impl.h"

#include "core/result/catch_pattern.h"

QCoro::Task<Result<QList<Printer>>> PrintersRepositoryImpl::getPrinters()
{
    return guardedAsync<QList<Printer>>(CatchPattern::AE, [local = m_local] { return local->readPrinters(); });
}
