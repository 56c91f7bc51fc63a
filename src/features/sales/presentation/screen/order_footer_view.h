#pragma once

#include "features/sales/presentation/screen/sale_screen_context.h"

#include <QWidget>

class QProgressBar;
class QPushButton;
class RequestHold;

// "Guardar" and "Cobrar": the order saved as an open ticket, or taken to
// payment.
class OrderFooterView : public QWidget {
    Q_OBJECT
public:
    static inline const QString kNoOrderType = QStringLiteral("Debes seleccionar un tipo de orden");

    OrderFooterView(const SaleScreenContext& context, QWidget* parent = nullptr);

private:
    void render();
    void save();
    void charge();
    void pushPayment();
    // False, after the toast, when no order type is chosen.
    bool hasOrderType();

    const SaleScreenContext& m_context;
    QPushButton* m_save;
    QProgressBar* m_saving;
    QPushButton* m_charge;
    RequestHold* m_hold;
};
