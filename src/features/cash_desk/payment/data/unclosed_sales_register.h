#pragma once

#include "core/cash/unclosed_sales.h"

#include <memory>

class LocalStore;

// The unclosed sales as the local store holds them, read again whenever
// they change. A list that cannot be read counts as one unreadable entry,
// never as none.
class UnclosedSalesRegister : public UnclosedSales {
    Q_OBJECT
public:
    explicit UnclosedSalesRegister(std::shared_ptr<LocalStore> store, QObject* parent = nullptr);

    int count() const override { return int(m_names.size()); }
    QStringList names() const override { return m_names; }
    QCoro::Task<void> reload() override;

private:
    std::shared_ptr<LocalStore> m_store;
    QStringList m_names;
};
