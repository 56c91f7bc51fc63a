#pragma once

#include "features/sales/presentation/screen/sale_screen_context.h"

#include <QFrame>

class QStackedWidget;
class QWidget;

// A line already on the open ticket: read-only. Sliding it aside uncovers
// "Eliminar", which deletes it from the ticket (asking for the permission
// when the employee lacks it).
class SentOrderLineTile : public QFrame {
    Q_OBJECT
public:
    // deleting: a sent line of the order is being deleted right now.
    SentOrderLineTile(const SaleScreenContext& context, const OrderItem& line, bool deleting,
                      QWidget* parent = nullptr);

    // While a sent line is being deleted, every pane is open and busy.
    void setDeleting(bool deleting);
    void setPaneOpen(bool open);
    bool isPaneOpen() const;

    // Deletes the line on the back office; once it confirmed, the kitchen
    // screens and printers hear of it.
    static void deleteLine(QWidget* from, const SaleScreenContext& context, const OrderItem& line);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const SaleScreenContext& m_context;
    OrderItem m_line;
    QWidget* m_pane;
    QWidget* m_deleting;
    QWidget* m_delete;
    int m_pressX = 0;
};
