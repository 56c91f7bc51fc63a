#pragma once

#include "features/sales/presentation/screen/sale_screen_context.h"
#include "ui/theme/icon_font.h"

#include <QFrame>

class QLabel;
class QPushButton;

// The sale screen's drawer: who works on which terminal, the lock, and the
// way to the receipts, shift, settings and support screens, and to the
// failed prints while any wait (with their number).
class AppDrawer : public QFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 350;
    static constexpr int kWaveHeight = 60;
    static constexpr int kVersionGap = 16;
    // The failed prints' entry, by their number.
    static inline const QString kFailedPrints = QStringLiteral("Impresiones fallidas (%1)");

    AppDrawer(const SaleScreenContext& context, QWidget* parent = nullptr);

    // Re-reads the employee, the restaurant and the terminal.
    void refresh();

private:
    QPushButton* addEntry(AppIcon icon, const QString& text, const QString& objectName,
                          std::function<void()> action);
    void showFailedPrints();
    void pushGuarded(const QString& route, RolePermission permission);
    void push(const QString& route);

    const SaleScreenContext& m_context;
    QLabel* m_employee;
    QLabel* m_tpv;
    QLabel* m_restaurant;
    QLabel* m_version;
    QPushButton* m_unclosed = nullptr;
    QPushButton* m_failedPrints;
    class QVBoxLayout* m_entries;
};
