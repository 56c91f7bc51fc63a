/*
 * Builds the sheet on which the employee enters the counted amounts, and sends the close through a
 * shared CloseShiftController. Typed text goes to the controller field by field. Its stateChanged
 * signal comes back to render(), which sets the error texts, the check box, the busy look and the
 * refusal from the state. When the state turns to success, render() announces the closed shift
 * once and accepts the dialog. While the close is being sent, reject() does nothing, so the sheet
 * stays until the answer is in.
 */
#include "features/cash_desk/shift/presentation/close_shift_dialog.h"

#include "ui/widgets/touch_check_box.h"
#include "features/cash_desk/shift/domain/cash_closing_figures.h"
#include "features/cash_desk/shift/presentation/close_shift_controller.h"
#include "ui/widgets/back_button.h"
#include "ui/widgets/bottom_sheet.h"
#include "ui/widgets/enter_to_next_field.h"
#include "ui/widgets/accept_gate.h"
#include "ui/widgets/labeled_text_field.h"
#include "ui/widgets/request_hold.h"
#include "ui/widgets/touch_scrolling.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

CloseShiftDialog::CloseShiftDialog(QWidget* parent, std::shared_ptr<CloseShiftController> controller, Shift shift,
                                   QList<PaymentMethod> paymentMethods, qint64 employeeId)
    : QDialog(parent)
    , m_controller(std::move(controller))
    , m_shift(std::move(shift))
    , m_methods(std::move(paymentMethods))
    , m_employeeId(employeeId)
{
    setObjectName(QStringLiteral("closeShiftDialog"));
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);

    // Made without a parent: the scroll area takes ownership in setWidget() further down.
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    auto* header = new QHBoxLayout();
    m_back = new BackButton(content);
    m_back->setObjectName(QStringLiteral("closeShiftBackButton"));
    header->addWidget(m_back);
    auto* title = new QLabel(QStringLiteral("Cierre de caja"), content);
    title->setObjectName(QStringLiteral("closeShiftTitle"));
    header->addWidget(title, 1);
    column->addLayout(header);

    // The position in m_methods ties each field to its method: the first is closingAmount0, and
    // render() pairs the two lists by the same index. The lists must keep the same order and
    // length.
    for (qsizetype i = 0; i < m_methods.size(); ++i) {
        LabeledTextField* field = addAmountField(QStringLiteral("closingAmount%1").arg(i), m_methods[i].name, content);
        // textEdited fires for the user's typing only, not for text set by code, so the initial
        // "0.0" is not reported to the controller. The lambda keeps the index and looks the method
        // up in the dialog's own list.
        connect(field->lineEdit(), &QLineEdit::textEdited, this, [this, i](const QString& text) {
            m_controller->setClosingAmountText(m_methods[i], text);
        });
        m_methodFields.append(field);
        column->addWidget(field);
    }
    auto* divider = new QFrame(content);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    m_finalCash = addAmountField(QStringLiteral("finalCashField"), QStringLiteral("Fondo de caja final"), content);
    connect(m_finalCash->lineEdit(), &QLineEdit::textEdited, m_controller.get(),
            &CloseShiftController::setFinalCashText);
    column->addWidget(m_finalCash);

    m_printReport = new TouchCheckBox(QStringLiteral("Imprimir informe"), content);
    m_printReport->setObjectName(QStringLiteral("printReportToggle"));
    column->addWidget(m_printReport);
    m_hold = new RequestHold(this);
    // Under the list of amounts, not in it: the sheet shortened by the
    // on-screen keyboard keeps its action, and why it was refused, in sight.
    m_refusal = new QLabel(this);
    m_refusal->setObjectName(QStringLiteral("closeShiftRefusal"));
    m_refusal->setWordWrap(true);
    // The scheme's error colour, readable on the sheet in either scheme.
    m_refusal->setProperty("posRole", QStringLiteral("fieldError"));
    m_progress = m_hold->makeIndicator(this, QStringLiteral("closeShiftProgress"));
    m_submit = new QPushButton(QStringLiteral("Cerrar turno"), this);
    m_submit->setObjectName(QStringLiteral("submitCloseShiftButton"));
    m_submit->setProperty("posRole", QStringLiteral("filledButton"));
    // Closing the shift takes a tap: Enter only moves between the amounts.
    m_submit->setAutoDefault(false);
    // The amount fields, the check box, the back button and the submit button are all put under
    // the hold, which render() switches on while the close is being sent. A control added to the
    // sheet needs the same registration, or it stays usable during the request.
    for (LabeledTextField* field : std::as_const(m_methodFields))
        m_hold->guard(field);
    m_hold->guard({m_finalCash, m_printReport, m_back, m_submit});
    auto* gate = new AcceptGate({m_submit}, m_hold, this);
    for (LabeledTextField* field : std::as_const(m_methodFields))
        gate->watch(field);
    gate->watch(m_finalCash);
    column->addStretch();

    // One frame, the sheet's: the column scrolls on the sheet's own fill.
    auto* scroll = new QScrollArea(this);
    m_scroll = scroll;
    scroll->setObjectName(QStringLiteral("closeShiftScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    TouchScrolling::enable(scroll);
    scroll->setWidget(content);
    content->setObjectName(QStringLiteral("closeShiftContent"));
    // The selectors are object names, so they must match the names set just above. The transparent
    // fill then stays with these two widgets and does not reach the fields inside them.
    scroll->setStyleSheet(QStringLiteral("#closeShiftScroll, #closeShiftContent { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addWidget(m_refusal);
    layout->addWidget(m_progress);
    layout->addWidget(m_submit);

    connect(m_back, &BackButton::clicked, this, &CloseShiftDialog::reject);
    // Listens to clicked, which setChecked() does not emit: render() can copy the state into the
    // box without toggling it again.
    connect(m_printReport, &QCheckBox::clicked, m_controller.get(), &CloseShiftController::togglePrintReport);
    connect(m_submit, &QPushButton::clicked, this, [this] {
        // Sales are reckoned in cents and turned into amounts only here. The non-cash sum goes in
        // as the card amount and the cash sum as the cash amount; the counted amounts are already
        // in the controller's state.
        const CashClosingFigures figures = CashClosingFigures::of(m_shift, 0, 0);
        // The coroutine runs on after this local task handle is gone. Its outcome arrives through
        // stateChanged, not through the handle.
        QCoro::Task<void> closing = m_controller->submitCloseShift(
            m_employeeId, m_shift.id, money::fromCents(figures.nonCashSales), money::fromCents(figures.cashSales));
    });
    connect(m_controller.get(), &ControllerBase::stateChanged, this, &CloseShiftDialog::render);
    EnterToNextField::install(this);
    // Last, because render() touches the fields, the labels and the hold, which must all exist by
    // now.
    render();
}

LabeledTextField* CloseShiftDialog::addAmountField(const QString& objectName, const QString& label, QWidget* parent)
{
    return new LabeledTextField({.objectName = objectName,
                                 .label = label,
                                 .initialValue = QStringLiteral("0.0"),
                                 .keyboardType = KeyboardType::number,
                                 .textAlign = Qt::AlignRight},
                                parent);
}

void CloseShiftDialog::render()
{
    const CloseShiftState& s = m_controller->state();
    for (qsizetype i = 0; i < m_methodFields.size(); ++i) {
        // A name without an entry yields an empty string, which becomes nullopt and clears an
        // error shown earlier. With one entry, for the second method, only that method's field
        // shows a message.
        const QString error = s.fieldErrors.value(m_methods[i].name);
        m_methodFields[i]->setErrorText(error.isEmpty() ? std::nullopt : std::optional<QString>(error));
    }
    const QString finalError = s.fieldErrors.value(CloseShiftState::kFinalCashField);
    m_finalCash->setErrorText(finalError.isEmpty() ? std::nullopt : std::optional<QString>(finalError));
    m_printReport->setChecked(s.printReport);
    const bool submitting = s.status == SendFormStatus::submitting;
    m_hold->setHeld(submitting);
    // The button gives way to the progress indicator while the request runs and comes back if it
    // fails, so the close can be tried again.
    m_submit->setVisible(!submitting);
    // Why the back office refused the close, until the sheet is changed.
    const bool refused = s.status == SendFormStatus::failure && !s.message.isEmpty();
    m_refusal->setText(refused ? s.message : QString());
    m_refusal->setVisible(refused);
    // m_done is set before the signal goes out, so a state change caused by a receiver, or a later
    // one that still says success, cannot announce the close twice. The signal precedes accept(),
    // since the dialog deletes itself once closed.
    if (s.status == SendFormStatus::success && !m_done) {
        m_done = true;
        Q_EMIT shiftClosed(s.closedShift, s.printReport, s.message);
        accept();
    }
}

QSize CloseShiftDialog::sizeHint() const
{
    return BottomSheet::hintWithWholeColumn(QDialog::sizeHint(), m_scroll);
}

// The back button and the Escape key both end here, so this one check covers both.
void CloseShiftDialog::reject()
{
    if (m_controller->state().status == SendFormStatus::submitting)
        return;
    QDialog::reject();
}
