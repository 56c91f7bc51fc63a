#pragma once

#include "model/cash/cash_flow.h"

#include <QWidget>

class QPushButton;

// One cash flow: its time, kind, comments and amount. A cancelled one is
// struck through; an active one slides from its end side to uncover
// "Eliminar" over half its width.
class CashFlowTile : public QWidget {
    Q_OBJECT
public:
    CashFlowTile(const CashFlow& cashFlow, bool deleting, QWidget* parent = nullptr);

    const CashFlow& cashFlow() const { return m_cashFlow; }
    bool isSlidOpen() const;
    void setSlidOpen(bool open);

Q_SIGNALS:
    void deleteRequested(const CashFlow& cashFlow);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CashFlow m_cashFlow;
    QPushButton* m_delete = nullptr;
    int m_pressX = -1;
};
