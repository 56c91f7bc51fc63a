#pragma once

#include "features/sales/presentation/screen/sale_screen_context.h"
#include "features/sales/presentation/screen/save_completion_watch.h"

#include <QPointer>
#include <QWidget>

class OrderLinesView;
class QBoxLayout;
class OrderTotalView;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;
class RequestHold;
template <typename T>
class DropdownField;

// The order's type, lines and total: the sale screen's second column, or
// a dialog opened from the order header on small windows.
class OrderSummaryView : public QWidget {
    Q_OBJECT
public:
    OrderSummaryView(const SaleScreenContext& context, bool inDialog, QWidget* parent = nullptr);

    // The first delivery method marked default, if any.
    static std::optional<QString> defaultOrderType(const SaleScreenContext& context);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    // Side by side on wide, short windows; stacked otherwise.
    void arrangeParts();
    void clearAsked();

    const SaleScreenContext& m_context;
    bool m_inDialog;
    QWidget* m_loading;
    QWidget* m_body;
    QBoxLayout* m_parts;
    QPointer<QWidget> m_watchedWindow;
    QPushButton* m_clear;
    QToolButton* m_customer;
    DropdownField<QString>* m_orderType;
    QLabel* m_empty;
    OrderLinesView* m_lines;
    OrderTotalView* m_total;
    RequestHold* m_hold;
    SaveCompletionWatch m_saves;
};
