/*
 * Shows the open-shift form and drives its controller from the controller's own state changes. A
 * click on the open button just validates; when stateChanged then sees validate with an amount
 * that may be sent, it starts the request. render() copies each state into the field, the gate and
 * the hold, and success or failure closes the dialog.
 */
#include "features/sales/presentation/open_shift/open_shift_dialog.h"

#include "features/sales/presentation/open_shift/open_shift_controller.h"
#include "ui/messages/snack_bar.h"
#include "ui/widgets/accept_gate.h"
#include "ui/widgets/labeled_text_field.h"
#include "ui/widgets/back_button.h"
#include "ui/widgets/request_hold.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

OpenShiftDialog::OpenShiftDialog(QWidget* parent, std::shared_ptr<OpenShiftController> controller,
                                 const SaleScreenContext& context)
    : QDialog(parent), m_controller(std::move(controller)), m_context(context)
{
    setObjectName(QStringLiteral("openShiftDialog"));
    // The dialog deletes itself once closed, so a plain pointer to it must not be kept beyond
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(460);

    m_back = new BackButton(this);
    m_back->setObjectName(QStringLiteral("openShiftBack"));
    auto* title = new QLabel(QStringLiteral("Abrir turno"), this);
    QFont bold = title->font();
    bold.setWeight(QFont::Bold);
    title->setFont(bold);
    auto* header = new QHBoxLayout;
    header->addWidget(m_back);
    header->addWidget(title, 1);

    auto* explanation =
        new QLabel(QStringLiteral("Especifica la cantidad de efectivo de la caja con el que empezará el turno"), this);
    explanation->setWordWrap(true);
    // A plain pointer is enough for the field's callback and the connections, because m_controller
    // holds the controller for as long as the dialog is in use.
    OpenShiftController* c = m_controller.get();
    m_amount = new LabeledTextField({.objectName = QStringLiteral("openShiftAmountField"),
                                     .label = QStringLiteral("Cantidad"),
                                     .hint = QStringLiteral("0.00"),
                                     .onChanged = [c](const QString& text) { c->setOpenShiftFromSaleAmount(text); },
                                     .prefixIcon = AppIcon::add,
                                     .keyboardType = KeyboardType::number,
                                     .autofocus = true},
                                    this);
    m_open = new QPushButton(QStringLiteral("Abrir turno"), this);
    m_open->setObjectName(QStringLiteral("openShiftButton"));
    m_open->setProperty("posRole", QStringLiteral("filledButton"));
    // QDialog makes its push buttons auto-default, so Enter in the amount field would otherwise
    // press this one.
    m_open->setAutoDefault(false);
    m_hold = new RequestHold(this);
    m_progress = m_hold->makeIndicator(this, QStringLiteral("openShiftProgress"));
    m_hold->guard({m_back, m_amount, m_open});
    // The length hint under the field is no refusal: the gate follows what
    // an opening would take.
    m_gate = new AcceptGate({m_open}, m_hold, this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(explanation);
    layout->addWidget(m_amount);
    layout->addStretch();
    layout->addWidget(m_open);
    layout->addWidget(m_progress);

    connect(m_back, &QToolButton::clicked, this, &OpenShiftDialog::reject);
    connect(m_open, &QPushButton::clicked, c, &OpenShiftController::validateOpenShift);
    connect(c, &ControllerBase::stateChanged, this, &OpenShiftDialog::stateChanged);
    // The signal reports later changes, so the starting state is drawn by hand.
    render();
}

OpenShiftDialog::~OpenShiftDialog()
{
    // The controller is shared and might outlive the dialog, so it is closed explicitly.
    m_controller->close();
}

// The back button, Escape and the window's close button come through here, since QDialog's close
// event calls reject(). One test therefore holds the dialog open for these ways out.
void OpenShiftDialog::reject()
{
    // An opening under way ends with its own result.
    if (m_controller->state().status == SendFormStatus::submitting)
        return;
    QDialog::reject();
}

void OpenShiftDialog::render()
{
    const OpenShiftState& state = m_controller->state();
    m_amount->setErrorText(state.amount.shownMessage());
    // Blank text counts as ready because validateOpenShift turns it into 0. "5" is ready although
    // it is short, since startAmount lets a length error pass; "-5" is not, as its value lies
    // below kMinValue.
    m_gate->setReady(state.amount.value().trimmed().isEmpty() || state.startAmount().has_value());
    const bool submitting = state.status == SendFormStatus::submitting;
    m_hold->setHeld(submitting);
    // The button gives way to the progress indicator while the request runs.
    m_open->setVisible(!submitting);
}

void OpenShiftDialog::stateChanged()
{
    render();
    const OpenShiftState& state = m_controller->state();
    switch (state.status) {
    case SendFormStatus::validate: {
        if (!state.startAmount())
            return; // the field's message says why
        const AppPrefs prefs = m_context.prefs();
        // The task starts at once and runs on after this handle is dropped; its outcome arrives as
        // a later state change. It emits submitting before its first wait, so this slot may be
        // entered again inside the call, and nothing is done with the state afterwards.
        QCoro::Task<void> opening =
            m_controller->submitOpenShiftFromSale(m_context.employee().id, prefs.restaurant.id, prefs.tpv.id);
        return;
    }
    case SendFormStatus::success:
        accept();
        return;
    case SendFormStatus::failure: {
        const QString message =
            state.message.isEmpty() ? QStringLiteral("No se pudo abrir el turno") : state.message;
        // The parent is looked up before closing and held in a guarded pointer, since code that
        // reacts to the closing could delete it. The message needs the screen below because this
        // dialog is going away.
        QPointer<QWidget> screen = parentWidget();
        QDialog::reject();
        if (screen)
            showSnackBar(screen, buildErrorSnackBar(screen, message));
        return;
    }
    // The remaining statuses need no more than the render() above.
    default:
        return;
    }
}
