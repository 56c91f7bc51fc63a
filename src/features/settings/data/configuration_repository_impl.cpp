/*
 * Combines the local store and the back office, and wraps the work of each method in guardedAsync
 * with a CatchPattern so that callers get a Result. Settings, payment methods and getPrinters use
 * the local store alone. Refreshed printers and printing groups are fetched, stored and read back
 * from the store. Changes to a printer go to the back office first and reach the local copy only
 * after that succeeded.
 */
#include "features/settings/data/configuration_repository_impl.h"

#include "core/result/catch_pattern.h"

// Each guarded task is returned, never built inside a co_await expression:
// GCC 12 destroys a temporary lambda there twice.

QCoro::Task<Result<std::optional<AppSettings>>> ConfigurationRepositoryImpl::getSettings()
{
    // The lambda holds its own copy of the shared pointer and not this, as do the others below, so
    // the work does not depend on the repository staying alive.
    return guardedAsync<std::optional<AppSettings>>(CatchPattern::AE, [local = m_local] { return local->readSettings(); });
}

QCoro::Task<Result<Unit>> ConfigurationRepositoryImpl::saveSettings(AppSettings settings)
{
    return guardedAsync<Unit>(CatchPattern::AE, [local = m_local, settings]() -> QCoro::Task<Unit> {
        co_await local->saveSettings(settings);
        co_return Unit{};
    });
}

QCoro::Task<Result<QList<Printer>>> ConfigurationRepositoryImpl::getPrinters()
{
    return guardedAsync<QList<Printer>>(CatchPattern::AE, [local = m_local] { return local->readPrinters(); });
}

// A refusal carries the back office's text, anything else its own.
QCoro::Task<Result<QList<Printer>>> ConfigurationRepositoryImpl::refreshPrinters(qint64 tpvId)
{
    return guardedAsync<QList<Printer>>(
        CatchPattern::SA, [local = m_local, remote = m_remote, tpvId]() -> QCoro::Task<QList<Printer>> {
            // The list is gathered in full before anything is stored, so a fetch that throws
            // halfway leaves the printers stored earlier untouched.
            QList<Printer> printers;
            for (qint64 id : co_await remote->fetchPrinterIds(tpvId))
                printers.append(co_await remote->fetchPrinter(id));
            co_await local->savePrinters(std::move(printers));
            // Returns what the store now holds, the same list a later getPrinters reads.
            co_return co_await local->readPrinters();
        });
}

QCoro::Task<Result<QList<PaymentMethod>>> ConfigurationRepositoryImpl::getPaymentMethods()
{
    return guardedAsync<QList<PaymentMethod>>(CatchPattern::AE,
                                              [local = m_local] { return local->readPaymentMethods(); });
}

QCoro::Task<Result<QList<PrintingGroup>>> ConfigurationRepositoryImpl::getPrintingGroups()
{
    return guardedAsync<QList<PrintingGroup>>(
        CatchPattern::S, [local = m_local, remote = m_remote]() -> QCoro::Task<QList<PrintingGroup>> {
            // There is no fallback to the stored groups: if the fetch throws, they are neither
            // read nor replaced.
            QList<PrintingGroup> groups = co_await remote->fetchPrintingGroups();
            co_await local->savePrintingGroups(std::move(groups));
            co_return co_await local->readPrintingGroups();
        });
}

// A refusal carries the back office's text; any other error its own, so
// that the operator is never shown an empty message. After a lost answer, a
// printer of the terminal it did not hold before, with the draft's name and
// address, is the one created.
QCoro::Task<Result<Unit>> ConfigurationRepositoryImpl::createPrinter(PrinterDraft draft)
{
    // Describes the write in parts: a text naming it, the request itself, a reading of the ids
    // held before, and a search for the new printer. For terminal 4, name Bar and address usb1 the
    // text is "POST /tpv/printers/4 Bar usb1". Name and address are filled in by one arg call, so
    // a "%3" typed in the name stays as it is.
    UnsureWrites::Addition<Printer> write{
        QStringLiteral("POST /tpv/printers/%1 %2 %3").arg(draft.tpvId).arg(draft.name, draft.connectionData.address),
        [remote = m_remote, draft] { return remote->createPrinter(draft); },
        [remote = m_remote, tpvId = draft.tpvId]() -> QCoro::Task<QSet<qint64>> {
            // As a set, since the search below looks up each listed id in it.
            const QList<qint64> ids = co_await remote->fetchPrinterIds(tpvId);
            co_return QSet<qint64>(ids.begin(), ids.end());
        },
        [remote = m_remote, draft](QSet<qint64> before) -> QCoro::Task<std::optional<Printer>> {
            for (qint64 id : co_await remote->fetchPrinterIds(draft.tpvId)) {
                // Skips printers the terminal already had, so an older one with the same name and
                // address is not mistaken for the new one.
                if (before.contains(id))
                    continue;
                Printer printer = co_await remote->fetchPrinter(id);
                // The new id was in the answer that got lost, so the draft's own values have to
                // identify the printer. The first match is taken.
                if (printer.name == draft.name && printer.connectionData.address == draft.connectionData.address)
                    co_return printer;
            }
            co_return std::nullopt;
        }};
    // Needs mutable because write is moved out of the closure, which also means the closure can do
    // its work only once.
    return guardedAsync<Unit>(CatchPattern::SA, [local = m_local, unsure = m_unsure, draft,
                                                 write = std::move(write)]() mutable -> QCoro::Task<Unit> {
        Printer created = co_await unsure.add(std::move(write));
        // The local copy takes its printing groups from the draft, not from the printer that add
        // returned.
        co_await local->addPrinter(created.withPrintingGroups(draft.storedGroups()));
        co_return Unit{};
    });
}

QCoro::Task<Result<Unit>> ConfigurationRepositoryImpl::updatePrinter(qint64 id, PrinterDraft draft)
{
    return guardedAsync<Unit>(CatchPattern::SA,
                              [local = m_local, remote = m_remote, id, draft]() -> QCoro::Task<Unit> {
                                  Printer updated = co_await remote->updatePrinter(id, draft);
                                  // A printer missing from the local store is not added here, and
                                  // the update still counts as a success.
                                  co_await local->replacePrinter(std::move(updated));
                                  co_return Unit{};
                              });
}

// After a lost answer the printer went when the terminal no longer lists it.
QCoro::Task<Result<Unit>> ConfigurationRepositoryImpl::deletePrinter(qint64 id, qint64 tpvId)
{
    // The last part answers whether the printer is still there: true while the terminal lists its
    // id. This is why deletePrinter needs tpvId although the request itself uses only the
    // printer's id.
    UnsureWrites::Removal removal{QStringLiteral("DELETE /tpv/printers/%1").arg(id),
                                  [remote = m_remote, id] { return remote->deletePrinter(id); },
                                  [remote = m_remote, id, tpvId]() -> QCoro::Task<bool> {
                                      co_return (co_await remote->fetchPrinterIds(tpvId)).contains(id);
                                  }};
    return guardedAsync<Unit>(CatchPattern::AC, [local = m_local, unsure = m_unsure, id,
                                                 removal = std::move(removal)]() mutable -> QCoro::Task<Unit> {
        // Comes before the local removal, so that if it throws, the printer stays in the local
        // list.
        co_await unsure.remove(std::move(removal));
        co_await local->removePrinter(id);
        co_return Unit{};
    });
}
