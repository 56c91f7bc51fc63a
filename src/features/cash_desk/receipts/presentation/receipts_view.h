#pragma once

#include "features/cash_desk/receipts/presentation/receipts_screen_hooks.h"
#include "model/tickets/receipt.h"

#include <QPointer>
#include <QWidget>

class QFrame;
class QVBoxLayout;
class ReceiptDetailSheet;
class ReceiptDetailView;
class ReceiptsController;
class ReceiptsList;

// The list on the left and, in a window wider than 730, the selected
// receipt's detail on the right; a narrow window shows a tapped receipt in a
// sheet instead.
class ReceiptsView : public QWidget {
    Q_OBJECT
public:
    ReceiptsView(ReceiptsController* controller, qint64 restaurantId, ReceiptsScreenHooks hooks,
                 QWidget* parent = nullptr);

    ReceiptsList* list() const { return m_list; }
    // The detail card's view; nullptr while none is shown.
    ReceiptDetailView* detail() const;
    // The sheet of a narrow window; nullptr while none is open.
    ReceiptDetailSheet* sheet() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    void reportFailure();
    void onTapped(const Receipt& receipt);
    void print(const Receipt& receipt);
    bool isWide() const;

    QPointer<ReceiptsController> m_controller;
    ReceiptsScreenHooks m_hooks;
    ReceiptsList* m_list;
    QFrame* m_card;
    QVBoxLayout* m_cardLayout;
    QPointer<ReceiptDetailView> m_detail;
    QPointer<ReceiptDetailSheet> m_sheet;
};
