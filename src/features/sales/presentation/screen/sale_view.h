#pragma once

#include "features/sales/presentation/screen/sale_screen_context.h"

#include <QWidget>

class CurrentOrderView;
class QFrame;
class QHBoxLayout;
class QVBoxLayout;
class QStackedLayout;
class RequestHold;

// The sale screen's layout: the order bar over the catalogue, and on large
// windows the order summary in a second column. The catalogue and the view
// shown while no shift is open are given from outside.
class SaleView : public QWidget {
    Q_OBJECT
public:
    SaleView(const SaleScreenContext& context, QWidget* parent = nullptr);

    // The catalogue pages, shown while the terminal has an open shift.
    void setCatalogue(QWidget* catalogue);
    // Shown in the catalogue's place while no shift is open.
    void setShiftClosedView(QWidget* view);
    // The hint shown while the catalogue layout is edited: one under the
    // order bar, one in the summary's place when the window has that column.
    void setLayoutEditHints(QWidget* underOrderBar, QWidget* besideCatalogue);
    void setLayoutEditing(bool editing);

    CurrentOrderView* orderBar() const { return m_orderBar; }

    // Re-reads the shift flag and the window's size.
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place(QWidget*& slot, QWidget* content);

    const SaleScreenContext& m_context;
    CurrentOrderView* m_orderBar;
    QWidget* m_catalogueArea;
    QStackedLayout* m_catalogueStack;
    QWidget* m_catalogue = nullptr;
    QWidget* m_shiftClosed = nullptr;
    QFrame* m_summaryCard;
    QVBoxLayout* m_firstColumn;
    QHBoxLayout* m_row;
    QWidget* m_hintUnderBar = nullptr;
    QWidget* m_hintBeside = nullptr;
    bool m_layoutEditing = false;
    RequestHold* m_hold;
};
