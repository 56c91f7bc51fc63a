/*
 * Declares the interface to the locally kept configuration and its implementation over a
 * LocalStore. Callers meet two kinds of printer access: savePrinters sets the whole list, while
 * add, replace and remove change one entry, found by its id. All calls are coroutines and report
 * trouble by throwing, not through a result value.
 */
#pragma once

#include "model/catalog/payment_method.h"
#include "model/printing/printer.h"
#include "model/printing/printing_group.h"
#include "model/staff/app_settings.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>
#include <optional>

class LocalStore;

// The configuration kept in the local store. Reads of a list whose key is
// absent throw CacheException.
class ConfigurationLocalDataSource {
public:
    virtual ~ConfigurationLocalDataSource() = default;
    // Gives nullopt when no settings were saved, and throws CacheException when the saved ones
    // cannot be converted.
    virtual QCoro::Task<std::optional<AppSettings>> readSettings() = 0;
    virtual QCoro::Task<void> saveSettings(AppSettings settings) = 0;
    virtual QCoro::Task<QList<Printer>> readPrinters() = 0;
    virtual QCoro::Task<QList<PaymentMethod>> readPaymentMethods() = 0;
    virtual QCoro::Task<void> savePrintingGroups(QList<PrintingGroup> groups) = 0;
    virtual QCoro::Task<QList<PrintingGroup>> readPrintingGroups() = 0;
    // Read-modify-write of the stored printers.
    virtual QCoro::Task<void> addPrinter(Printer printer) = 0;
    // Does nothing when no stored printer has this id, so it cannot be used to add one.
    virtual QCoro::Task<void> replacePrinter(Printer printer) = 0;
    // An id that is not stored is no error.
    virtual QCoro::Task<void> removePrinter(qint64 id) = 0;
    // Replaces the stored printers.
    virtual QCoro::Task<void> savePrinters(QList<Printer> printers) = 0;
};

class ConfigurationLocalDataSourceImpl : public ConfigurationLocalDataSource {
public:
    explicit ConfigurationLocalDataSourceImpl(std::shared_ptr<LocalStore> store) : m_store(std::move(store)) {}

    QCoro::Task<std::optional<AppSettings>> readSettings() override;
    QCoro::Task<void> saveSettings(AppSettings settings) override;
    QCoro::Task<QList<Printer>> readPrinters() override;
    QCoro::Task<QList<PaymentMethod>> readPaymentMethods() override;
    QCoro::Task<void> savePrintingGroups(QList<PrintingGroup> groups) override;
    QCoro::Task<QList<PrintingGroup>> readPrintingGroups() override;
    QCoro::Task<void> addPrinter(Printer printer) override;
    QCoro::Task<void> replacePrinter(Printer printer) override;
    QCoro::Task<void> removePrinter(qint64 id) override;
    QCoro::Task<void> savePrinters(QList<Printer> printers) override;

private:
    // The stored printers; none stored yet is an empty list here.
    QCoro::Task<QList<Printer>> storedPrinters();

    // Defined in the .cpp, so it can be instantiated only there, where the record types are
    // included. Throws for an absent key, unlike storedPrinters.
    template <typename R>
    QCoro::Task<QList<typename R::Entity>> readList(QString key);

    std::shared_ptr<LocalStore> m_store;
};
