/*
 * Draws the card for opening a shift from a ShiftState handed to render(), and reports typing and
 * the tap through amountChanged and submitted. It sends nothing itself and keeps no amount of its
 * own; the owner passes the signals on and calls render() with the new state. The amount field is
 * created and dropped by render(), so the form has none until the first call.
 */
#include "features/cash_desk/shift/presentation/open_shift_form.h"

#include "ui/theme/breakpoints.h"
#include "ui/widgets/accept_gate.h"
#include "ui/widgets/labeled_text_field.h"
#include "ui/widgets/request_hold.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

OpenShiftForm::OpenShiftForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("openShiftForm"));
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("openShiftCard"));
    card->setFrameShape(QFrame::StyledPanel);
    m_card = card;
    auto* text = new QLabel(QStringLiteral("Especifique la cantidad de efectivo de la caja con la que empezará su turno"),
                            card);
    text->setWordWrap(true);
    // An empty layout that holds the field's place between the text and the button, so that a
    // field made later still appears there.
    m_fieldSlot = new QVBoxLayout();
    m_submit = new QPushButton(QStringLiteral("ABRIR EL TURNO"), card);
    m_submit->setObjectName(QStringLiteral("openShiftButton"));
    m_submit->setProperty("posRole", QStringLiteral("filledButton"));
    m_hold = new RequestHold(this);
    m_progress = m_hold->makeIndicator(card, QStringLiteral("openShiftProgress"));
    m_hold->guard(m_submit);
    m_gate = new AcceptGate({m_submit}, m_hold, this);
    auto* layout = new QVBoxLayout(card);
    layout->addWidget(text);
    layout->addLayout(m_fieldSlot);
    layout->addWidget(m_submit);
    layout->addWidget(m_progress);
    auto* outer = new QHBoxLayout(this);
    outer->addWidget(card);
    connect(m_submit, &QPushButton::clicked, this, &OpenShiftForm::submitted);
}

void OpenShiftForm::render(const ShiftState& state)
{
    // Hiding the field destroys it, and showing it again builds a fresh one.
    // ShiftController::resetOpenShiftAmount() uses this by hiding and showing in two steps. The
    // pointer is cleared at once, while the widget itself goes when the event loop gets to it.
    if (state.hideAmountField && m_field) {
        m_field->setErrorText(std::nullopt);
        m_field->deleteLater();
        m_field = nullptr;
    } else if (!state.hideAmountField && !m_field) {
        m_field = new LabeledTextField({.objectName = QStringLiteral("openShiftAmount"),
                                        .label = QStringLiteral("Cantidad"),
                                        .onChanged = [this](const QString& text) { Q_EMIT amountChanged(text); },
                                        .initialValue = state.amount.value(),
                                        .keyboardType = KeyboardType::number},
                                       m_card);
        m_fieldSlot->addWidget(m_field);
        // The hold and the gate were made before the field, so each new field has to be registered
        // with both again.
        m_hold->guard(m_field);
        m_gate->watch(m_field);
    }
    // A field that already shows the amount is left alone, because setText() would move the cursor
    // to the end in the middle of typing.
    if (m_field && m_field->lineEdit() && m_field->text() != state.amount.value()) {
        // The amount was set by the page (a fresh "0.00" after an open): the
        // field shows it, so that what is seen is what is sent.
        m_field->lineEdit()->setText(state.amount.value());
    }
    if (m_field) {
        // A refused amount says why under the field as it is typed.
        m_field->setErrorText(state.amount.shownMessage());
    }
    const bool submitting = state.openStatus == SendFormStatus::submitting;
    m_hold->setHeld(submitting);
    m_submit->setVisible(!submitting);
}

void OpenShiftForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // On a wide layout the card takes at most half the window, for example 700 in a window 1400
    // wide. Otherwise QWIDGETSIZE_MAX lifts the limit, which also undoes an earlier one after the
    // window shrinks.
    const bool wide = !Breakpoints::isNarrowerThan(this, Breakpoints::expanded);
    m_card->setMaximumWidth(wide && window() ? window()->width() / 2 : QWIDGETSIZE_MAX);
}
