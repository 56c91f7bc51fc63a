/*
 * Lets the user type a new amount for one payment row and hands it to a callback on acceptance.
 * The opening text and each later edit go through edited(), which sets the field's error and keeps
 * the last readable number in m_value, the number the accept button hands over. Amounts are
 * compared in whole cents, so the binary rounding of a double cannot tip the comparison with the
 * maximum.
 */
#include "features/cash_desk/payment/presentation/change_amount_dialog.h"

#include "core/formats/decimal_text.h"
#include "core/forms/amount_text.h"
#include "core/money/cents.h"
#include "ui/widgets/accept_gate.h"
#include "ui/widgets/labeled_text_field.h"

#include <QPushButton>
#include <QVBoxLayout>

ChangeAmountDialog::ChangeAmountDialog(QWidget* parent, double amount, double maximum,
                                       std::function<void(double)> onChanged)
    : DialogFrame(parent, QStringLiteral("changeAmountDialog"), QStringLiteral("Cambiar monto"))
    , m_value(amount)
    , m_maximum(maximum)
    , m_onChanged(std::move(onChanged))
{
    m_field = new LabeledTextField({.objectName = QStringLiteral("changeAmountField"),
                                    .label = QStringLiteral("Monto"),
                                    .onChanged = [this](const QString& text) { edited(text); },
                                    .initialValue = QString::number(amount, 'f', 2),
                                    .keyboardType = KeyboardType::number,
                                    .autofocus = true},
                                   this);
    content()->addWidget(m_field);
    QPushButton* cancel = addAction(QStringLiteral("Cancelar"), QStringLiteral("changeAmountCancel"));
    m_change = addAction(QStringLiteral("Cambiar"), QStringLiteral("changeAmountAccept"));
    (new AcceptGate({m_change}, nullptr, this))->watch(m_field);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_change, &QPushButton::clicked, this, [this] {
        // Value and callback are copied first, so the call after accept() does not depend on the
        // dialog still being there.
        const double value = m_value;
        const auto onChanged = m_onChanged;
        accept();
        if (onChanged)
            onChanged(value);
    });
    // Checks the opening amount by the same rules as a typed one.
    edited(m_field->text());
}

ChangeAmountDialog* ChangeAmountDialog::open(QWidget* parent, double amount, double maximum,
                                             std::function<void(double)> onChanged)
{
    auto* dialog = new ChangeAmountDialog(parent, amount, maximum, std::move(onChanged));
    dialog->present();
    return dialog;
}

void ChangeAmountDialog::edited(const QString& text)
{
    // Only an amount the field takes can be given back; anything else is
    // refused under the field, never turned into another number.
    const QString trimmed = text.trimmed();
    const std::optional<double> typed = parseDecimalText(trimmed);
    const std::optional<double> number = amount_text::read(trimmed);
    std::optional<QString> error;
    // The first rule that fails picks the message: limit, decimals, unreadable or not positive,
    // then the maximum. With a maximum of 20.00, 20.00 passes and 20.01 gets kAboveTotal.
    if (typed && !amount_text::withinLimit(*typed))
        error = kAboveTotal;
    else if (typed && !amount_text::hasCents(trimmed))
        error = amount_text::decimalsMessage();
    else if (!number || money::toCents(*number) <= 0)
        error = kInvalid;
    else if (money::toCents(*number) > money::toCents(m_maximum))
        error = kAboveTotal;
    if (number)
        m_value = *number;
    m_field->setErrorText(error);
}
