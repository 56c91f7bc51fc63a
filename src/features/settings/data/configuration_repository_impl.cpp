#include "features/settings/data/configuration_repository_impl.h"

#include "core/result/catch_pattern.h"

QCoro::Task<Result<std::optional<AppSettings>>> ConfigurationRepositoryImpl::getSettings()
{
    co_return co_await guardedAsync<std::optional<AppSettings>>(CatchPattern::AE,
        [this] { return m_local->readSettings(); });
}

QCoro::Task<Result<Unit>> ConfigurationRepositoryImpl::saveSettings(AppSettings settings)
{
    co_return co_await guardedAsync<Unit>(CatchPattern::AE, [this, settings]() -> QCoro::Task<Unit> {
        co_await m_local->saveSettings(settings);
        co_return Unit{};
    });
}

QCoro::Task<Result<QList<Printer>>> ConfigurationRepositoryImpl::getPrinters()
{
    co_return co_await guardedAsync<QList<Printer>>(CatchPattern::AE, [this] { return m_local->readPrinters(); });
}

QCoro::Task<Result<QList<PaymentMethod>>> ConfigurationRepositoryImpl::getPaymentMethods()
{
    co_return co_await guardedAsync<QList<PaymentMethod>>(CatchPattern::AE,
        [this] { return m_local->readPaymentMethods(); });
}

QCoro::Task<Result<QList<PrintingGroup>>> ConfigurationRepositoryImpl::getPrintingGroups()
{
    co_return co_await guardedAsync<QList<PrintingGroup>>(CatchPattern::S, [this]() -> QCoro::Task<QList<PrintingGroup>> {
        QList<PrintingGroup> groups = co_await m_remote->fetchPrintingGroups();
        co_await m_local->savePrintingGroups(std::move(groups));
        co_return co_await m_local->readPrintingGroups();
    });
}
