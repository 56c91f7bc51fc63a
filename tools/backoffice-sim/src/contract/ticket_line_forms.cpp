#include "contract/ticket_line_forms.h"

#include "contract/rules.h"

namespace contract::ticket_forms {

namespace {

Field chosenGroups()
{
    using namespace rules;
    return list(QStringLiteral("modifiers"),
                objectElement({integer(QStringLiteral("modifierId"))
                                   .rule(refersTo(QStringLiteral("modifiers"), QStringLiteral("modifier group"))),
                               list(QStringLiteral("optionIds"), integerElement().rule(optionOfGroup()))}));
}

} // namespace

Field lines(LineUse use)
{
    using namespace rules;
    const Field articleId =
        integer(QStringLiteral("articleId")).rule(refersTo(QStringLiteral("articles"), QStringLiteral("article")));
    const Field variantId = integer(QStringLiteral("variantId")).presentOnlyWhen(QStringLiteral("a variant is chosen"), nonZero);
    const Field quantity = number(QStringLiteral("quantity")).rule(positive()).rule(wholeWhenSoldByUnit());
    const Field price = number(QStringLiteral("price")).rule(notNegative());
    // As the line holds it: the article's own sale mode ("UNIT", "WEIGHT").
    const Field saleFor = text(QStringLiteral("saleFor"))
                              .rule(Rule{QStringLiteral("must not be empty"),
                                         [](const QJsonValue& value, const Scope&) { return nonEmptyText(value); }});
    if (use == LineUse::closedSale) {
        // Every line of a sale created closed lists its groups, none too.
        return list(QStringLiteral("items"), objectElement({articleId, variantId, saleFor, quantity, price, chosenGroups()}));
    }
    ObjectForm line{articleId, variantId, quantity, price, saleFor,
                    chosenGroups().presentOnlyWhen(QStringLiteral("a modifier group is chosen"), nonEmptyList)};
    // Lines added to a ticket carry no comments.
    if (use == LineUse::creation)
        line.push_back(text(QStringLiteral("comments")).presentOnlyWhen(QStringLiteral("the line has a comment"), nonEmptyText));
    return list(QStringLiteral("items"), objectElement(line));
}

ObjectForm header(LineUse use)
{
    using namespace rules;
    Field customer = integer(QStringLiteral("customerId"));
    if (use == LineUse::addition)
        customer = customer.presentOnlyWhen(QStringLiteral("a customer other than 0 is chosen"), nonZero)
                       .rule(refersTo(QStringLiteral("customers"), QStringLiteral("customer")));
    else if (use == LineUse::creation)
        customer = customer.optional().rule(refersToOrZero(QStringLiteral("customers"), QStringLiteral("customer")));
    else
        customer = customer.optional().rule(refersTo(QStringLiteral("customers"), QStringLiteral("customer")));
    Field deliveryMethod = text(QStringLiteral("deliveryMethod"));
    // A sale charged at once may have no order type chosen.
    deliveryMethod = use == LineUse::closedSale
        ? deliveryMethod.rule(Rule{QStringLiteral("names no delivery method"),
                                   [named = namesRowOf(QStringLiteral("deliveryMethods"), {})](const QJsonValue& value,
                                                                                               const Scope& scope) {
                                       return value.toString().isEmpty() || named.holds(value, scope);
                                   }})
        : deliveryMethod.rule(namesRowOf(QStringLiteral("deliveryMethods"), QStringLiteral("delivery method")));
    ObjectForm form{
        integer(QStringLiteral("employeeId")).rule(refersTo(QStringLiteral("employees"), QStringLiteral("employee"))),
        integer(QStringLiteral("restaurantId")).rule(refersTo(QStringLiteral("restaurants"), QStringLiteral("restaurant"))),
        customer,
        text(QStringLiteral("name")),
        text(QStringLiteral("paymentMethod")).rule(oneOfTexts({QStringLiteral("Efectivo")})),
        deliveryMethod,
        text(QStringLiteral("comments")),
        text(QStringLiteral("orderType")).rule(sameAs(QStringLiteral("deliveryMethod"))),
    };
    if (use == LineUse::creation)
        form.push_back(lines(LineUse::creation));
    if (use == LineUse::closedSale) {
        form.push_back(integer(QStringLiteral("tpvId")).rule(refersTo(QStringLiteral("tpvs"), QStringLiteral("terminal"))));
        form.push_back(lines(LineUse::closedSale));
        form.push_back(payments());
    }
    return form;
}

Field payments()
{
    using namespace rules;
    return list(QStringLiteral("payments"),
                objectElement({number(QStringLiteral("amount")),
                               text(QStringLiteral("paymentMethod"))
                                   .rule(namesRowOf(QStringLiteral("paymentMethods"), QStringLiteral("payment method")))}));
}

} // namespace contract::ticket_forms
