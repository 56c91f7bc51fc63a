#pragma once

#include "model/cash/shift.h"
#include "model/catalog/payment_method.h"
#include "model/enums/status_enums.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

// The close-shift sheet: what the employee counted per payment method (in
// the configured methods' order) and the cash fund left in the drawer.
struct CloseShiftState {
    static inline const QString kFinalCashField = QStringLiteral("finalCash");

    SendFormStatus status = SendFormStatus::invalid;
    QList<QPair<PaymentMethod, double>> amounts;
    double finalCash = 0;
    bool printReport = false;
    QString message;
    Shift closedShift; // as the back office gave it back after the close
    // The message of each field whose text was refused (by method name, or
    // kFinalCashField); the close is not sent while one is left.
    QMap<QString, QString> fieldErrors;

    bool operator==(const CloseShiftState&) const = default;
};
