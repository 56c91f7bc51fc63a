/*
 * Keeps a whole-number quantity that can be changed by two step buttons or by typing in the field
 * between them. Both paths end in the same stored value and announce it by signal only when it
 * differs. The field's text may stray from the stored value while someone types; the next step
 * writes the stored value back into it.
 */
#include "features/sales/presentation/product_detail/quantity_stepper.h"

#include "features/sales/domain/entry_limits.h"
#include "ui/widgets/select_on_focus.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include <algorithm>

namespace {

QToolButton* stepButton(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(text);
    button->setMinimumSize(48, 48);
    QFont font = button->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    button->setFont(font);
    return button;
}

} // namespace

// A starting quantity outside the limits is pulled to the nearest one, so 0 becomes 1, without a
// signal.
QuantityStepper::QuantityStepper(qint64 initial, QWidget* parent)
    : QWidget(parent), m_value(std::clamp<qint64>(initial, entry_limits::kSmallestQuantity, entry_limits::kLargestQuantity)),
      m_field(new QLineEdit(this))
{
    setObjectName(QStringLiteral("quantityStepper"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    QToolButton* minus = stepButton(QStringLiteral("quantityMinus"), QStringLiteral("−"), this);
    QToolButton* plus = stepButton(QStringLiteral("quantityPlus"), QStringLiteral("+"), this);
    m_field->setObjectName(QStringLiteral("quantityField"));
    // Drawn and sized like every other field of the terminal.
    m_field->setProperty("posField", true);
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setMaxLength(3);
    m_field->setInputMethodHints(Qt::ImhDigitsOnly);
    // An empty text passes the validator, so the field can be cleared before a new number is
    // typed.
    m_field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_field));
    m_field->setText(QString::number(m_value));
    SelectOnFocus::install(m_field);
    row->addWidget(minus);
    row->addWidget(m_field, 1);
    row->addWidget(plus);
    connect(minus, &QToolButton::clicked, this, [this] { step(-1); });
    connect(plus, &QToolButton::clicked, this, [this] { step(1); });
    // textEdited fires only for the user's edits, so the setText calls here and in step never come
    // back through typed.
    connect(m_field, &QLineEdit::textEdited, this, &QuantityStepper::typed);
}

void QuantityStepper::step(qint64 by)
{
    // Counts from the stored value, not the text: with 5 stored and the field cleared, plus gives
    // 6. At 999, plus is clamped back to 999 and nothing is emitted.
    const qint64 next = std::clamp<qint64>(m_value + by, entry_limits::kSmallestQuantity, entry_limits::kLargestQuantity);
    m_field->setText(QString::number(next));
    if (next == m_value)
        return;
    m_value = next;
    Q_EMIT valueChanged(m_value);
}

void QuantityStepper::typed(const QString& text)
{
    const std::optional<int> quantity = entry_limits::quantityFromText(text);
    m_field->setToolTip(quantity || text.isEmpty() ? QString() : entry_limits::quantityMessage());
    // A text that gives no quantity stays in the field while the stored value is kept.
    if (!quantity || *quantity == m_value)
        return;
    m_value = *quantity;
    Q_EMIT valueChanged(m_value);
}
