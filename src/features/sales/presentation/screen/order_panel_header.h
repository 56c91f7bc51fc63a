#pragma once

#include "features/sales/presentation/screen/sale_screen_context.h"

#include <QFrame>

class QLabel;
class SpinningIcon;

// The order's icon, unit count and title. Tapped it opens the summary on a
// small window, or the open tickets when the order is empty.
class OrderPanelHeader : public QFrame {
    Q_OBJECT
public:
    OrderPanelHeader(const SaleScreenContext& context, QWidget* parent = nullptr);

    static QString titleOf(const CurrentOrderState& state);
    // Units of unit lines plus one per weighed line.
    static qint64 unitCount(const QList<OrderItem>& lines);
    bool isBusy() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void render();
    void tapped();

    const SaleScreenContext& m_context;
    SpinningIcon* m_icon;
    QLabel* m_badge;
    QLabel* m_title;
};
