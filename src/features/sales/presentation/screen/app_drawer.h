#pragma once

#include "features/sales/presentation/screen/sale_screen_context.h"
#include "ui/theme/icon_font.h"

#include <QFrame>

class QLabel;

// The sale screen's drawer: who works on which terminal, the lock, and the
// way to the receipts, shift, settings and support screens.
class AppDrawer : public QFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 350;
    static constexpr int kWaveHeight = 60;
    static constexpr int kVersionGap = 16;

    AppDrawer(const SaleScreenContext& context, QWidget* parent = nullptr);

    // Re-reads the employee, the restaurant and the terminal.
    void refresh();

private:
    class QPushButton* addEntry(AppIcon icon, const QString& text, const QString& objectName,
                                std::function<void()> action);
    void pushGuarded(const QString& route, RolePermission permission);
    void push(const QString& route);

    const SaleScreenContext& m_context;
    QLabel* m_employee;
    QLabel* m_tpv;
    QLabel* m_restaurant;
    QLabel* m_version;
    class QPushButton* m_unclosed = nullptr;
    class QVBoxLayout* m_entries;
};
