/*
 * Backs the domain's silent printers with the local store; load waits for its read, while keep
 * returns without waiting for the write.
 */
#pragma once

#include "features/printing/domain/silent_printers.h"

#include <memory>

class LocalStore;

// The silent printers in the local store, under "silentPrinters".
class StoredSilentPrinters final : public SilentPrinters {
public:
    static inline const QString kKey = QStringLiteral("silentPrinters");

    explicit StoredSilentPrinters(std::shared_ptr<LocalStore> store) : m_store(std::move(store)) {}

    QCoro::Task<QStringList> load() override;
    void keep(QStringList printers) override;

private:
    std::shared_ptr<LocalStore> m_store;
};
