/*
 * Shows an unpaid row and carries its charge from the tap to the bill. The widgets write to the
 * row's own form controller, and each state change comes back through reactToInput(), which
 * redraws and drives the next step. A valid form starts the submission and then calls the page's
 * onCharge; once the form reports success, the row is marked paid on the bill. The bill is held by
 * a weak pointer and checked before use, while m_row is a local copy that has to be kept in step
 * when the method changes.
 */
#include "features/cash_desk/payment/presentation/payment_row_view.h"

#include "core/formats/money_format.h"
#include "features/cash_desk/payment/presentation/change_amount_dialog.h"
#include "features/cash_desk/payment/presentation/payment_controller.h"
#include "features/cash_desk/payment/presentation/payment_input_controller.h"
#include "ui/theme/breakpoints.h"
#include "ui/widgets/accept_gate.h"
#include "ui/widgets/dropdown_field.h"
#include "ui/widgets/labeled_text_field.h"
#include "ui/widgets/touch_scrolling.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QString kNoMethods = QStringLiteral("No hay métodos de pago configurados");

} // namespace

// A single row gets one button per non-cash method and no delete button or method list; a split
// row gets both of these instead of the buttons. Code that runs later must therefore allow for
// m_delete, m_methodList and m_methodButtons being null.
PaymentRowView::PaymentRowView(PaymentController& bill, const Payment& row, bool isSingle,
                               const QList<PaymentMethod>& methods, PaymentRowActions actions, QWidget* parent)
    : QWidget(parent)
    , m_bill(&bill)
    , m_row(row)
    , m_isSingle(isSingle)
    , m_methods(methods)
    , m_actions(std::move(actions))
    , m_input(new PaymentInputController(row, methods, this))
{
    setObjectName(QStringLiteral("paymentRow_%1").arg(row.id));
    auto* column = new QVBoxLayout(this);

    auto* first = new QHBoxLayout;
    auto* amount = new QLabel(QStringLiteral("Total: ") + formatMoney(row.amount), this);
    amount->setObjectName(QStringLiteral("rowAmountLabel"));
    first->addWidget(amount, 1);
    m_edit = new QPushButton(themedIcon(AppIcon::edit, QPalette::ButtonText), QString(), this);
    m_edit->setIconSize(QSize(24, 24));
    m_edit->setMinimumSize(48, 48);
    m_edit->setFlat(true);
    m_edit->setObjectName(QStringLiteral("editAmountButton"));
    m_edit->setToolTip(QStringLiteral("Cambiar monto"));
    connect(m_edit, &QPushButton::clicked, this, &PaymentRowView::editAmount);
    first->addWidget(m_edit);
    if (!isSingle) {
        m_delete = new QPushButton(iconFromGlyph(AppIcon::deleteBin, QColor(0xF44336), 24), QString(), this);
        m_delete->setIconSize(QSize(24, 24));
        m_delete->setMinimumSize(48, 48);
        m_delete->setFlat(true);
        m_delete->setObjectName(QStringLiteral("deleteRowButton"));
        connect(m_delete, &QPushButton::clicked, this, [this] {
            if (m_bill) {
                // The task is not awaited: a QCoro coroutine starts at once and goes on after its
                // task object is dropped.
                QCoro::Task<void> removing = m_bill->removePaymentRow(m_row);
            }
        });
        first->addWidget(m_delete);
    }
    column->addLayout(first);

    auto* second = new QHBoxLayout;
    if (!isSingle) {
        std::vector<DropdownField<PaymentMethod>::Item> items;
        for (const PaymentMethod& method : methods)
            items.push_back({method, method.name});
        // Starts from the form's method and not from the row's, as the form may have fallen back
        // to the first of the list.
        m_methodList = new DropdownField<PaymentMethod>(
            QStringLiteral("paymentMethodList"), std::move(items), m_input->state().methodInput.value(),
            [this](const PaymentMethod& method) {
                m_input->selectPaymentMethod(method);
                if (m_bill)
                    m_bill->setPaymentRowMethod(m_row, method);
                // Updated after the bill has been told, so that later calls on the bill and the
                // row given to onCharge carry the new method.
                m_row.paymentMethod = method.name;
            },
            QStringLiteral("Método de pago"), QString(), this);
        second->addWidget(m_methodList, 1);
    }
    m_cash = new LabeledTextField({.objectName = QStringLiteral("cashReceivedField"),
                                   .label = QStringLiteral("Efectivo recibido"),
                                   .onChanged = [this](const QString& text) { m_input->setReceivedText(text, m_row.amount); },
                                   .initialValue = m_input->state().cashInput.value(),
                                   .keyboardType = KeyboardType::number},
                                  this);
    second->addWidget(m_cash, 1);
    m_charge = new QPushButton(QStringLiteral("Cobrar"), this);
    m_charge->setObjectName(QStringLiteral("chargeRowButton"));
    m_charge->setProperty("posRole", QStringLiteral("filledButton"));
    connect(m_charge, &QPushButton::clicked, this, &PaymentRowView::charge);
    second->addWidget(m_charge);
    m_charging = new QProgressBar(this);
    m_charging->setObjectName(QStringLiteral("chargeRowProgress"));
    // An empty range makes Qt show a moving busy bar with no percentage.
    m_charging->setRange(0, 0);
    second->addWidget(m_charging);
    column->addLayout(second);

    m_noMethods = new QLabel(kNoMethods, this);
    m_noMethods->setObjectName(QStringLiteral("noPaymentMethodsLabel"));
    m_noMethods->setStyleSheet(QStringLiteral("color: #F44336;"));
    column->addWidget(m_noMethods);

    m_quickAmounts = buildQuickAmounts();
    column->addWidget(m_quickAmounts);

    if (isSingle) {
        m_methodButtons = new QWidget(this);
        auto* buttons = new QVBoxLayout(m_methodButtons);
        buttons->setContentsMargins(0, 0, 0, 0);
        for (const PaymentMethod& method : methods) {
            // Cash has no button here: it is charged through the cash field, "Cobrar" and the
            // suggested amounts.
            if (PaymentMethod::isCashName(method.name))
                continue;
            auto* button = new QPushButton(method.name, m_methodButtons);
            button->setObjectName(QStringLiteral("methodButton_%1").arg(method.id));
            button->setProperty("posRole", QStringLiteral("outlinedButton"));
            if (Breakpoints::isWiderThan(parent, Breakpoints::expanded))
                button->setFixedWidth(300);
            connect(button, &QPushButton::clicked, this, [this, method] { chooseMethod(method); });
            buttons->addWidget(button);
        }
        column->addWidget(m_methodButtons);
    }

    (new AcceptGate({m_charge}, nullptr, this))->watch(m_cash);
    // On a single row m_delete is null, so the list then holds a null entry.
    if (m_actions.hold)
        m_actions.hold->guard({m_edit, m_delete});
    // Connected last because render() uses the widgets built above. The explicit call after it
    // gives them their first visibility, as no state change has been received yet.
    connect(m_input, &ControllerBase::stateChanged, this, &PaymentRowView::reactToInput);
    render();
}

PaymentRowView::~PaymentRowView() = default;

// Builds a strip of suggested amounts that scrolls sideways, from the list the form computed at
// its creation. A tap both enters the cash and charges the row: on a row of 180, the 200 button
// types 200 and charges with 200 received.
QWidget* PaymentRowView::buildQuickAmounts()
{
    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("quickAmounts"));
    area->setWidgetResizable(true);
    TouchScrolling::enable(area);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFrameShape(QFrame::NoFrame);
    auto* chips = new QWidget(area);
    auto* line = new QHBoxLayout(chips);
    line->setContentsMargins(0, 0, 0, 0);
    for (const int value : m_input->state().quickAmounts) {
        auto* chip = new QPushButton(formatMoney(value), chips);
        chip->setObjectName(QStringLiteral("quickAmount_%1").arg(value));
        chip->setProperty("posRole", QStringLiteral("outlinedButton"));
        connect(chip, &QPushButton::clicked, this, [this, value] {
            m_cash->lineEdit()->setText(QString::number(value));
            // Set on the form directly as well, so that the check below sees the value without
            // relying on the field to report a text set from code.
            m_input->setReceivedText(QString::number(value), m_row.amount);
            if (m_input->validatePaymentRow(value))
                chargeWithCash(value);
        });
        line->addWidget(chip);
    }
    line->addStretch(1);
    area->setWidget(chips);
    area->setFixedHeight(chips->sizeHint().height() + 6);
    return area;
}

// Derives what is shown and enabled from the form's state, so a change to the form needs no widget
// updates of its own. While submitting, the inputs are locked and the busy bar takes the place of
// the charge button.
void PaymentRowView::render()
{
    const PaymentInputState& s = m_input->state();
    const bool submitting = s.status == SendFormStatus::submitting;
    if (m_delete)
        m_delete->setEnabled(!submitting);
    // What the charge carries stays as it was charged.
    m_cash->setEnabled(!submitting);
    if (m_methodList)
        m_methodList->setEnabled(!submitting);
    m_cash->setVisible(s.isCash());
    // Cash received matters only when paid in cash.
    m_cash->setErrorText(s.isCash() ? s.cashInput.shownMessage() : std::nullopt);
    if (m_methodList) {
        m_methodList->setValue(s.methodInput.value());
        m_methodList->setErrorText(s.methodInput.shownError() ? std::optional<QString>(QStringLiteral("El campo es requerido"))
                                                               : std::nullopt);
    }
    m_charge->setVisible(!submitting);
    m_charging->setVisible(submitting);
    m_quickAmounts->setVisible(s.isCash() && !submitting);
    if (m_methodButtons)
        m_methodButtons->setVisible(!submitting);
    m_noMethods->setVisible(m_methods.isEmpty());
}

// Runs on each state of the form. On validate it raises the page's hold and starts the submission;
// on success it reports the payment to the bill and lets the hold go.
void PaymentRowView::reactToInput()
{
    render();
    const PaymentInputState& s = m_input->state();
    if (s.status == SendFormStatus::validate) {
        // Raised before the submission starts, and so before onCharge runs, which keeps the amount
        // from being edited in between. The check avoids taking a second hold while one is active.
        if (m_actions.hold && !m_chargeHold.isActive())
            m_chargeHold = m_actions.hold->begin();
        QCoro::Task<void> submitting = m_input->submitPaymentRow();
        return;
    }
    if (s.status == SendFormStatus::success && !m_reported && m_bill) {
        // Set before the call and not reset, so a further success state can't mark the same row
        // paid twice.
        m_reported = true;
        const std::optional<double> cash = s.isCash() ? std::optional<double>(cashToCharge()) : std::optional<double>(m_row.amount);
        m_bill->markPaymentPaid(m_row, cash, s.emailInput.value(), s.methodInput.value());
    }
    // Released after the bill has been told, so that the row's edit and delete controls stay
    // guarded until then. It is also released when the bill is gone.
    if (s.status == SendFormStatus::success)
        m_chargeHold.release();
}

// The cash handed over: what was typed, or the row's amount when nothing
// was; for any other method the row's amount, so it gives no change.
double PaymentRowView::cashToCharge() const
{
    if (!m_input->state().isCash())
        return m_row.amount;
    // With a row of 150.5, an empty or unreadable text gives 150.5 and therefore no change, while
    // "200" gives 200.
    return m_input->cashNumber().value_or(m_row.amount);
}

// By the time the check returns true, the submission has been started through reactToInput().
// onCharge then runs at once, while markPaymentPaid() follows after the form's delay, so the page
// gets the charge before the bill shows the row as paid.
void PaymentRowView::charge()
{
    if (m_input->validatePaymentRow(m_row.amount))
        chargeWithCash(cashToCharge());
    else
        render();
}

void PaymentRowView::chargeWithCash(double cash)
{
    if (m_actions.onCharge)
        m_actions.onCharge(m_row.withCashReceived(cash));
}

// Selects the method and charges in one tap. The method is set on the form, the bill and m_row
// before the charge, because onCharge is given m_row. If the check fails nothing is charged, but
// the method stays chosen.
void PaymentRowView::chooseMethod(const PaymentMethod& method)
{
    m_input->selectPaymentMethod(method);
    if (m_bill)
        m_bill->setPaymentRowMethod(m_row, method);
    m_row.paymentMethod = method.name;
    if (m_input->validatePaymentRow(m_row.amount))
        chargeWithCash(cashToCharge());
}

void PaymentRowView::editAmount()
{
    if (!m_bill)
        return;
    // The callback captures copies and not this view, so it doesn't depend on the view still being
    // there when the amount is accepted. The bill is checked again for the same reason.
    QPointer<PaymentController> bill = m_bill;
    const Payment row = m_row;
    ChangeAmountDialog::open(this, m_row.amount, m_bill->maxAmountFor(m_row), [bill, row](double amount) {
        if (bill)
            bill->editPaymentAmount(row, amount);
    });
}
