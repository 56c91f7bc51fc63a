/*
 * Shows the receipts list beside a detail card, or opens a tapped receipt in a sheet when the
 * window is narrow. A tap goes to the controller as the new selection; render then derives the
 * card from the controller's state after each state change or resize. The card and the sheet both
 * send their print requests to the same print hook.
 */
#include "features/cash_desk/receipts/presentation/receipts_view.h"

#include "features/cash_desk/receipts/domain/receipt_reprint.h"
#include "features/cash_desk/receipts/presentation/receipt_detail_sheet.h"
#include "features/cash_desk/receipts/presentation/receipt_detail_view.h"
#include "features/cash_desk/receipts/presentation/receipts_controller.h"
#include "features/cash_desk/receipts/presentation/receipts_list.h"
#include "ui/messages/snack_bar.h"
#include "ui/theme/breakpoints.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

ReceiptsView::ReceiptsView(ReceiptsController* controller, qint64 restaurantId, ReceiptsScreenHooks hooks,
                           QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_hooks(std::move(hooks))
    , m_list(new ReceiptsList(controller, restaurantId, this))
    , m_card(new QFrame(this))
{
    setObjectName(QStringLiteral("receiptsView"));
    m_card->setObjectName(QStringLiteral("receiptDetailCard"));
    m_card->setFrameShape(QFrame::StyledPanel);
    m_cardLayout = new QVBoxLayout(m_card);
    m_cardLayout->setContentsMargins(0, 0, 0, 0);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_card, 1);

    connect(m_list, &ReceiptsList::receiptTapped, this, &ReceiptsView::onTapped);
    connect(controller, &ReceiptsController::stateChanged, this, &ReceiptsView::render);
    connect(controller, &ReceiptsController::stateChanged, this, &ReceiptsView::reportFailure);
    // Draws the state the controller already holds, as no signal may come for it.
    render();
}

ReceiptDetailView* ReceiptsView::detail() const
{
    return m_detail;
}

ReceiptDetailSheet* ReceiptsView::sheet() const
{
    return m_sheet;
}

bool ReceiptsView::isWide() const
{
    return Breakpoints::isWiderThan(this, Breakpoints::medium);
}

void ReceiptsView::render()
{
    // The pointer turns null once the controller is destroyed, which can precede this widget.
    if (!m_controller)
        return;
    const bool wide = isWide();
    m_card->setVisible(wide);
    const std::optional<Receipt>& selected = m_controller->state().selectedReceipt;
    if (!wide || !selected) {
        // m_detail is a QPointer, so it reads null after the delete, and deleting null does
        // nothing.
        delete m_detail;
        return;
    }
    // State changes and resizes that leave the selection equal keep the existing view instead of
    // rebuilding it.
    if (m_detail && m_detail->receipt() == *selected)
        return;
    delete m_detail;
    m_detail = new ReceiptDetailView(*selected, false, m_card);
    m_cardLayout->addWidget(m_detail);
    connect(m_detail, &ReceiptDetailView::printRequested, this, &ReceiptsView::print);
}

void ReceiptsView::reportFailure()
{
    // Every state that keeps the failure shows its message again.
    if (m_controller && m_controller->state().status == BlocDataStatus::failure)
        showSnackBar(this, buildErrorSnackBar(this, m_controller->state().message));
}

void ReceiptsView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    render();
}

void ReceiptsView::onTapped(const Receipt& receipt)
{
    if (!m_controller)
        return;
    m_controller->selectReceipt(receipt);
    // A wide window shows the selection in the card through render, so no sheet is needed.
    if (isWide())
        return;
    // The earlier sheet closes first, as m_sheet tracks a single one.
    if (m_sheet)
        m_sheet->close();
    m_sheet = new ReceiptDetailSheet(receipt, this);
    connect(m_sheet->view(), &ReceiptDetailView::printRequested, this, &ReceiptsView::print);
    m_sheet->present();
}

// Without a print hook the request is dropped; without a prefs hook it is built from default
// preferences.
void ReceiptsView::print(const Receipt& receipt)
{
    // The printing controller reports how the print went; nothing waits here.
    if (m_hooks.print)
        m_hooks.print(receipt_reprint::request(receipt, m_hooks.prefs ? m_hooks.prefs() : AppPrefs{}));
}
