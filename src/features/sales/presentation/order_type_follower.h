#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class CurrentOrderController;
class SaleDataController;
struct SaleDataState;

// Keeps the order type in step with the sale data: a new sale screen starts
// at the restaurant's default delivery method, and each later load of the
// sale data keeps the type the employee chose, unless that method is gone.
class OrderTypeFollower : public QObject {
    Q_OBJECT
public:
    OrderTypeFollower(SaleDataController& saleData, CurrentOrderController& order, QObject* parent = nullptr);

    // The order type to set after this sale data, or none to keep the
    // current one: the first default method when no type is chosen or the
    // chosen one no longer exists (no type when there is no default).
    static std::optional<QString> orderTypeAfter(const SaleDataState& data, const QString& current);

private:
    void follow();

    QPointer<SaleDataController> m_saleData;
    QPointer<CurrentOrderController> m_order;
};
