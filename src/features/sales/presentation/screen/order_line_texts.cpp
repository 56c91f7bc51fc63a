/*
 * Turns an order line into the strings of its row, and those strings into labels.
 * OrderLineTexts::of() creates no widgets, so two lines can be compared by their texts before a
 * row is built or changed. On a read-only line the title has no variant suffix and the weight
 * moves from the amount to the quantity text.
 */
#include "features/sales/presentation/screen/order_line_texts.h"

#include "core/formats/money_format.h"
#include "core/money/cents.h"
#include "core/money/order_line_amount.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QString variantSuffix(const OrderItem& line)
{
    if (line.isReadOnly || !line.variantSelected || line.variantSelected->isEmpty())
        return {};
    return QStringLiteral(" (") + line.variantSelected->name + u')';
}

QString amountText(const OrderItem& line)
{
    const double amount = money::fromCents(order_amounts::lineCents(line));
    // An unsent line of weight 1.5 ends in " x 1.500", with three decimals even when they are
    // zeros.
    if (line.isReadOnly || order_amounts::isSoldByUnit(line))
        return formatShortestMoney(amount);
    // A weighed line: its amount and the weight it is for.
    return formatShortestMoney(amount) + QStringLiteral(" x ")
        + QString::number(order_amounts::weighedQuantity(line), 'f', 3);
}

QLabel* label(const QString& text, const QString& objectName, bool bold)
{
    auto* view = new QLabel(text);
    view->setObjectName(objectName);
    view->setWordWrap(true);
    if (bold) {
        QFont font = view->font();
        font.setBold(true);
        view->setFont(font);
    }
    return view;
}

} // namespace

OrderLineTexts OrderLineTexts::of(const OrderItem& line)
{
    OrderLineTexts texts;
    texts.title = line.name + variantSuffix(line);
    for (const Modifier& group : line.modifiersSelected) {
        QStringList options;
        for (const ModifierOption& option : group.options)
            options << option.name;
        // A group "Salsa" with the options "Verde" and "Roja" gives "Salsa:  Verde, Roja".
        texts.modifiers << group.name + QStringLiteral(":  ") + options.join(QStringLiteral(", "));
    }
    texts.amount = amountText(line);
    if (line.isReadOnly) {
        texts.quantity = order_amounts::isSoldByUnit(line) ? QStringLiteral("x") + QString::number(line.quantity)
                                                          : QString::number(order_amounts::weighedQuantity(line));
    }
    texts.comments = line.comments;
    return texts;
}

// The labels are made without a parent; they get one once the layout belongs to a widget, so a
// caller can look them up only after that.
void addOrderLineLabels(QVBoxLayout* layout, const OrderLineTexts& texts)
{
    layout->addWidget(label(texts.title, QStringLiteral("lineName"), true));
    for (const QString& modifier : texts.modifiers)
        layout->addWidget(label(modifier, QStringLiteral("lineModifier"), false));
    // OrderLineTile finds this label by its object name to change the amount later, so the two
    // names must stay equal.
    layout->addWidget(label(texts.amount, QStringLiteral("lineAmount"), true));
    if (!texts.comments.isEmpty())
        layout->addWidget(label(texts.comments, QStringLiteral("lineComments"), false));
}
