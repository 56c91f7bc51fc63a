/*
 * Checks the simulator's request forms: each route has one, requests that follow it are accepted,
 * and requests that depart from it get a 400 whose text names the key and the rule. The builders
 * return bodies that fit their forms, and the data rows send them whole or with a value changed
 * through with() or withFirst(). Before each row init() starts the simulator, and the test then
 * opens a shift on terminal 2, so rows can name fixed ids and do not depend on one another.
 */
#include "core/tickets/open_ticket_json.h"
#include "features/sales/domain/ticket_draft.h"
#include "support/run_task.h"
#include "support/sample_lines.h"
#include "support/simulator_per_test.h"

#include <QJsonArray>
#include <QTest>

namespace {

// The body is taken by value, so the caller's object stays as it was. An undefined value removes
// the key, which is how the rows express a missing key; a JSON null would be inserted as a value
// instead.
QJsonObject with(QJsonObject body, const QString& key, const QJsonValue& value)
{
    if (value.isUndefined())
        body.remove(key);
    else
        body.insert(key, value);
    return body;
}

// The first element of the list under `key`, changed.
QJsonObject withFirst(QJsonObject body, const QString& key, const QString& inner, const QJsonValue& value)
{
    // QJsonArray has value semantics: list is a copy, and the change reaches the body only through
    // the insert() below. The list must already have an element, because replace() needs a valid
    // index.
    QJsonArray list = body.value(key).toArray();
    list.replace(0, with(list.at(0).toObject(), inner, value));
    body.insert(key, list);
    return body;
}

// The plain line others build on. Its quantity is whole, as the form demands for UNIT, and it
// leaves out modifiers and comments because the forms differ on when those keys may appear.
QJsonObject unitLine()
{
    return {{"articleId", 7}, {"quantity", 3}, {"price", 22}, {"saleFor", "UNIT"}};
}

// orderType repeats deliveryMethod because the ticket form requires the two to be equal; change
// them together.
QJsonObject header()
{
    return {{"employeeId", 4},        {"restaurantId", 1},        {"name", "Mesa 9"},
            {"paymentMethod", "Efectivo"}, {"deliveryMethod", "Para llevar"}, {"comments", ""},
            {"orderType", "Para llevar"}};
}

// One line of each kind: units with a modifier group and a comment, a variant, and a weight with a
// fractional quantity. The first line is the one that withFirst() alters, so it has to stay the
// one with modifiers and comments.
QJsonObject openTicket()
{
    QJsonObject line = unitLine();
    // Options have to belong to the group they are listed under: 21 and 23 are accepted for group
    // 3, while a row below has 11 refused.
    line.insert("modifiers", QJsonArray{QJsonObject{{"modifierId", 3}, {"optionIds", QJsonArray{21, 23}}}});
    line.insert("comments", "Sin cebolla");
    return with(header(), "items",
                QJsonArray{line, QJsonObject{{"articleId", 28}, {"variantId", 5}, {"quantity", 1}, {"price", 55},
                                             {"saleFor", "UNIT"}},
                           QJsonObject{{"articleId", 54}, {"quantity", 0.333}, {"price", 139.86}, {"saleFor", "WEIGHT"}}});
}

// The amount equals the one line of newSaleClosed(): 3 units at 22 make 66.
QJsonArray payments()
{
    return {QJsonObject{{"amount", 66.0}, {"paymentMethod", "Tarjeta"}}};
}

QJsonObject newSaleClosed()
{
    QJsonObject line = unitLine();
    // A sale closed at once must carry this key even when no group is chosen, whereas an open
    // ticket is refused for an empty list.
    line.insert("modifiers", QJsonArray());
    QJsonObject body = with(header(), "tpvId", 1);
    body.insert("items", QJsonArray{line});
    body.insert("payments", payments());
    return body;
}

// Fits POST /tpv/printers/1 only, since the form ties tpvId to the id in the path. bluetoothName
// is absent because it may appear only with the connection type "Bluetooth".
QJsonObject printer()
{
    return {{"name", "Barra"},          {"tpvId", 1},          {"categoryGroupId", 1}, {"connectionType", "IP"},
            {"connectionData", "127.0.0.1"}, {"paperWidth", 58},  {"canPrintReceipts", true},
            {"canPrintOrders", false},  {"printReceiptsAutomatically", false}, {"printCommand", "pin5"},
            {"cutCommand", "full"},     {"printingGroups", QJsonArray{QJsonObject{{"id", 2}}}},
            {"canPrintGraphics", false}};
}

// Creating a customer takes the phone under phoneNumber and updating takes it under phone; the
// other keys are the same, so the caller passes the name.
QJsonObject customer(const QString& phoneKey)
{
    return {{"name", "Rosa Díaz"}, {"code", "0042"},      {phoneKey, "5512345678"}, {"email", "rosa@example.mx"},
            {"address", ""},        {"postalCode", "06700"}, {"city", "CDMX"},        {"state", ""},
            {"comments", ""}};
}

QJsonObject shiftOpening()
{
    // openShift() uses terminal 2 through this body, and the row that opens a further shift
    // switches to terminal 1.
    return {{"restaurantId", 1}, {"employeeId", 3}, {"startAmount", 500.5}, {"tpvId", 2}};
}

QJsonObject cashFlow()
{
    // Shift 1 is the one openShift() creates: the shifts table starts empty, so the test has to
    // open that shift before sending this body.
    return {{"shiftId", 1}, {"amount", 150}, {"type", "outflow"}, {"comments", "Hielo"}};
}

QJsonObject kitchenScreen()
{
    return {{"name", "Pantalla"}, {"idDevice", "10.0.0.9"}, {"tpvId", 1},
            {"printingGroups", QJsonArray{QJsonObject{{"id", 1}}}}};
}

// A shift of terminal 2 for the routes that name one.
void openShift(ApiClient& api)
{
    // QVERIFY in a helper would only return from the helper and let the test go on without its
    // shift, so a failed setup stops the whole run instead.
    if (!runTask(api.post("/shifts", shiftOpening())).isSuccess())
        qFatal("the shift was not opened");
}

// Sends a data row's request. A body that is not an object, such as the null of QJsonValue(),
// means that no body is sent, while an empty object is still sent as one; the forms answer the two
// differently. GET and DELETE ignore the body.
ApiResponse send(ApiClient& api, const QString& method, const QString& path, const QJsonValue& body)
{
    if (method == "GET")
        return runTask(api.get(path));
    if (method == "DELETE")
        return runTask(api.del(path));
    if (method == "POST")
        return body.isObject() ? runTask(api.post(path, body.toObject())) : runTask(api.post(path));
    // Any verb not handled above is sent as PUT.
    return body.isObject() ? runTask(api.put(path, body.toObject())) : runTask(api.put(path));
}

OrderItem weighedLine()
{
    // Starts from a unit line, then changes both the kind and the quantity: 0.333 is acceptable
    // only for a line sold by WEIGHT.
    OrderItem line = SampleLines::unitLine(54, "Carnitas", 139.86);
    line.saleFor = QStringLiteral("WEIGHT");
    line.quantityToDispatch = 0.333;
    return line;
}

OrderItem commentedLine()
{
    OrderItem line = SampleLines::unitLine(1, "Café", 95, 2);
    line.comments = QStringLiteral("Sin azúcar");
    return line;
}

} // namespace

// The simulator takes every request in its route's form and refuses, with
// the key and the rule, one that departs from it.
class TestRequestForms : public QObject {
    Q_OBJECT

    SimulatorPerTest m_sim;
    // Usable only between init() and cleanup(), while the simulator is running.
    ApiClient& api() { return m_sim.api(); }

private Q_SLOTS:
    // Qt Test calls this before each data row, not just once per function, so tickets and shifts
    // made by one row are not there for the next.
    void init() { QVERIFY(m_sim.start()); }
    void cleanup() { m_sim.stop(); }

    void everyRouteHasItsForm()
    {
        BackOfficeSimulator sim;
        // The two loops check opposite directions: this one finds a route without a form, the next
        // a form that no route serves. Both compare the method and the pattern, so a form for the
        // right path under the wrong verb is caught.
        for (const SimRouter::Route& route : sim.router().routes())
            QVERIFY2(sim.forms().find(route.method, route.pattern), qPrintable(route.method + " " + route.pattern));
        for (const contract::RouteForm& form : sim.forms().all()) {
            const bool served = std::any_of(sim.router().routes().begin(), sim.router().routes().end(),
                                            [&](const SimRouter::Route& r) {
                                                return r.method == form.method && r.pattern == form.pattern;
                                            });
            QVERIFY2(served, qPrintable(form.method + " " + form.pattern));
        }
    }

    void formsAreAccepted_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        // The column holds a QJsonValue instead of an object so that a row can also say "no body",
        // written as QJsonValue().
        QTest::addColumn<QJsonValue>("body");
        // The rows built from this draft tie the application's own JSON writers to the forms: if a
        // writer and a form drift apart, the row fails.
        const TicketDraft draft{.name = "Mesa 9", .comments = "", .orderType = "Comer aquí", .customerId = 0,
                                .employeeId = 4, .restaurantId = 1,
                                .lines = {SampleLines::unitLine(1, "Café", 95), weighedLine(), commentedLine()}};
        QTest::newRow("open ticket, the sale screen's writer")
            << "POST" << "/tickets" << QJsonValue(open_ticket_json::creation(draft.header(), draft.lines));
        // The draft's customerId is 0, a value the update form refuses, so the writer has to leave
        // the key out.
        QTest::newRow("ticket header, the sale screen's writer")
            << "PUT" << "/tickets/1" << QJsonValue(open_ticket_json::update(draft.header()));
        // One of these lines has a comment, a key the form for added lines does not take, so the
        // writer has to drop it here although an open ticket's line may carry it.
        QTest::newRow("added lines, the sale screen's writer")
            << "POST" << "/tickets/items/1" << QJsonValue(open_ticket_json::addedItems(draft.lines));
        QTest::newRow("open ticket of every kind of line") << "POST" << "/tickets" << QJsonValue(openTicket());
        // An update may carry a single key; the rest of the header is not required.
        QTest::newRow("hand-over") << "PUT" << "/tickets/1" << QJsonValue(QJsonObject{{"employeeId", 2}});
        QTest::newRow("customer before a close") << "PUT" << "/tickets/1" << QJsonValue(QJsonObject{{"customerId", 2}});
        // An empty list is accepted, but the items key itself is sent.
        QTest::newRow("no lines added") << "POST" << "/tickets/items/1" << QJsonValue(QJsonObject{{"items", QJsonArray()}});
        QTest::newRow("cancel from the sale screen") << "PUT" << "/tickets/1/cancel"
                                                     << QJsonValue(QJsonObject{{"ticketId", 1}});
        // Together with the row above this shows that the cancel body is optional: either the
        // ticket's id or nothing at all.
        QTest::newRow("cancel from the open tickets") << "PUT" << "/tickets/2/cancel" << QJsonValue();
        QTest::newRow("close") << "PUT" << "/tickets/1/close"
                               << QJsonValue(QJsonObject{{"employeeId", 3}, {"tpvId", 1}, {"payments", payments()}});
        QTest::newRow("new sale closed") << "POST" << "/tickets/close" << QJsonValue(newSaleClosed());
        QTest::newRow("split") << "POST" << "/tickets/move-and-create"
                               << QJsonValue(QJsonObject{{"ticketId", 1}, {"name", "Mesa 4 - 2"}, {"comments", ""},
                                                         {"items", QJsonArray{QJsonObject{{"itemId", 1}, {"quantity", 1.0}}}}});
        QTest::newRow("combine") << "POST" << "/tickets/combine"
                                 << QJsonValue(QJsonObject{{"ticketsIds", QJsonArray{2}}, {"ticketIdDestination", 1}});
        QTest::newRow("open tickets") << "GET" << "/tickets/open?restaurantId=1" << QJsonValue();
        // The blank before items is part of the value being sent; the refused receipts row with
        // twenty a page repeats it so that per_page is its only departure.
        QTest::newRow("receipts") << "POST" << "/tickets/search?per_page=10&page=1&include=customer,payments, items&orderBy=closedAt"
                                  << QJsonValue(QJsonObject{{"search", "CLOSED"}, {"restaurantId", 1}});
        QTest::newRow("customer created") << "POST" << "/customers" << QJsonValue(customer("phoneNumber"));
        QTest::newRow("customer updated") << "PUT" << "/customers/1" << QJsonValue(customer("phone"));
        QTest::newRow("customers") << "POST" << "/customers/search" << QJsonValue(QJsonObject{{"search", ""}});
        // Terminal 1 is chosen because openShift() has already opened a shift on terminal 2.
        QTest::newRow("shift opened") << "POST" << "/shifts" << QJsonValue(with(shiftOpening(), "tpvId", 1));
        QTest::newRow("cash flow") << "POST" << "/cashFlows" << QJsonValue(cashFlow());
        // The 1 in the path is the shift that openShift() created just before.
        QTest::newRow("shift closed") << "POST" << "/shifts/end/1"
                                      << QJsonValue(QJsonObject{{"endAmount", 650.5}, {"cashAmount", 500.5},
                                                                {"cardAmount", 0}, {"employeeId", 3},
                                                                {"amounts", QJsonArray{QJsonObject{{"amount", 500.5},
                                                                                                   {"paymentMethod", "Efectivo"}}}}});
        QTest::newRow("network printer") << "POST" << "/tpv/printers/1" << QJsonValue(printer());
        // Changing the connection type makes bluetoothName required, so the two keys have to
        // change together.
        QJsonObject spooler = with(printer(), "connectionType", "Bluetooth");
        spooler.insert("bluetoothName", "EPSON TM-T20");
        QTest::newRow("spooler printer updated") << "PUT" << "/tpv/printers/1" << QJsonValue(spooler);
        QTest::newRow("kitchen screen") << "POST" << "/screen-devices" << QJsonValue(kitchenScreen());
        QTest::newRow("kitchen screen updated") << "PUT" << "/screen-devices/1" << QJsonValue(kitchenScreen());
        QTest::newRow("terminal taken") << "PUT" << "/tpv/3" << QJsonValue(QJsonObject{{"active", true}});
        QTest::newRow("articles") << "POST" << "/articles/search"
                                  << QJsonValue(QJsonObject{{"search", ""}, {"restaurantId", 1}});
        QTest::newRow("employees") << "POST" << "/employees/search" << QJsonValue();
        QTest::newRow("restaurant with images") << "GET" << "/restaurants/1?images=true" << QJsonValue();
    }

    void formsAreAccepted()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QJsonValue, body);
        // Opened for every row, needed or not, so that shift 1 exists for the rows that name it.
        openShift(api());
        const ApiResponse answer = send(api(), method, path, body);
        // Any status below 400 counts as accepted. On a failure the answer's text is printed,
        // which names the key and the rule that refused the request.
        QVERIFY2(answer.status() < 400, qPrintable(answer.text()));
    }

    void departuresAreRefusedNamingKeyAndRule_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonValue>("body");
        // Names the member of the answer that holds the refusal text. It depends on the route: in
        // these rows customers and restaurants use message, the others error.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        const QString error = "error";
        const QString message = "message";

        // Keys: none missing, none extra, "only when" only then.
        QTest::newRow("a missing key") << "POST" << "/tickets" << QJsonValue(with(openTicket(), "paymentMethod", QJsonValue::Undefined))
                             << error << "body.paymentMethod: required";
        // The same key is required when a new sale is closed, so what counts as extra depends on
        // the route.
        QTest::newRow("an extra key") << "POST" << "/tickets" << QJsonValue(with(openTicket(), "tpvId", 1)) << error
                            << "body.tpvId: not part of this request";
        // An empty list counts as no group chosen, and then the key has to be left out, not sent
        // empty.
        QTest::newRow("no modifier group chosen") << "POST" << "/tickets"
                                        << QJsonValue(withFirst(openTicket(), "items", "modifiers", QJsonArray()))
                                        << error << "body.items[0].modifiers: present only when a modifier group is chosen";
        QTest::newRow("an empty comment") << "POST" << "/tickets" << QJsonValue(withFirst(openTicket(), "items", "comments", ""))
                                << error << "body.items[0].comments: present only when the line has a comment";
        // Id 0 stands for no variant, so the form wants the key omitted.
        QTest::newRow("variant 0") << "POST" << "/tickets" << QJsonValue(withFirst(openTicket(), "items", "variantId", 0))
                         << error << "body.items[0].variantId: present only when a variant is chosen";
        QTest::newRow("a comment on an added line")
            << "POST" << "/tickets/items/1"
            << QJsonValue(QJsonObject{{"items", QJsonArray{with(unitLine(), "comments", "Sin cebolla")}}}) << error
            << "body.items[0].comments: not part of this request";
        QTest::newRow("customer 0 on an update") << "PUT" << "/tickets/1" << QJsonValue(with(header(), "customerId", 0)) << error
                                       << "body.customerId: present only when a customer other than 0 is chosen";
        // The reverse of the open ticket's rule: here a missing list is the departure, even though
        // no group is chosen.
        QTest::newRow("a new sale's line without its groups")
            << "POST" << "/tickets/close" << QJsonValue(withFirst(newSaleClosed(), "items", "modifiers", QJsonValue::Undefined)) << error
            << "body.items[0].modifiers: required";
        QTest::newRow("a network printer with a device name")
            << "POST" << "/tpv/printers/1" << QJsonValue(with(printer(), "bluetoothName", "EPSON")) << error
            << "body.bluetoothName: present only when connectionType is \"Bluetooth\"";
        // The counterpart of the row above: the same conditional key is refused with an IP printer
        // and demanded with a Bluetooth one.
        QTest::newRow("a spooler printer without its name")
            << "POST" << "/tpv/printers/1" << QJsonValue(with(printer(), "connectionType", "Bluetooth")) << error
            << "body.bluetoothName: required when connectionType is \"Bluetooth\"";
        QTest::newRow("a body where none is due") << "POST" << "/employees/search" << QJsonValue(QJsonObject{{"search", ""}})
                                        << error << "body: not part of this request";
        // With no body at all the text names the body as a whole; an empty object, as in the cash
        // flow row further down, gets as far as a single key.
        QTest::newRow("no body where one is due") << "POST" << "/customers/search" << QJsonValue() << message << "body: required";

        // JSON types.
        QTest::newRow("an id as text") << "POST" << "/tickets" << QJsonValue(with(openTicket(), "employeeId", "4")) << error
                             << "body.employeeId: must be an integer";
        QTest::newRow("a fractional id") << "PUT" << "/tickets/1" << QJsonValue(QJsonObject{{"employeeId", 2.5}}) << error
                               << "body.employeeId: must be an integer";
        // The rule depends on a neighbouring key: 1.5 is refused for UNIT, while the 0.333 of the
        // WEIGHT line in the same ticket is fine.
        QTest::newRow("units in part") << "POST" << "/tickets" << QJsonValue(withFirst(openTicket(), "items", "quantity", 1.5))
                             << error << "body.items[0].quantity: must be an integer when saleFor is \"UNIT\"";
        QTest::newRow("a price as text") << "POST" << "/tickets" << QJsonValue(withFirst(openTicket(), "items", "price", "22.00"))
                               << error << "body.items[0].price: must be a number";
        QTest::newRow("a payment as text") << "PUT" << "/tickets/1/close"
                                 << QJsonValue(QJsonObject{{"employeeId", 3}, {"tpvId", 1},
                                                           {"payments", QJsonArray{QJsonObject{{"amount", "66.00"},
                                                                                               {"paymentMethod", "Tarjeta"}}}}})
                                 << error << "body.payments[0].amount: must be a number";
        // The text "true" is not taken for the boolean; values are not converted between JSON
        // types.
        QTest::newRow("a flag as text") << "PUT" << "/tpv/3" << QJsonValue(QJsonObject{{"active", "true"}}) << error
                              << "body.active: must be true or false";
        QTest::newRow("a phone as a number") << "POST" << "/customers" << QJsonValue(with(customer("phoneNumber"), "phoneNumber", 55))
                                   << message << "body.phoneNumber: must be a text";
        // The body lacks phoneNumber and also has phone, which is extra here; the expected text
        // reports the missing key.
        QTest::newRow("the update's phone key on a create")
            << "POST" << "/customers" << QJsonValue(customer("phone")) << message << "body.phoneNumber: required";
        QTest::newRow("a cash flow amount as text") << "POST" << "/cashFlows" << QJsonValue(with(cashFlow(), "amount", "150.00"))
                                          << error << "body.amount: must be a number";
        // Nothing the form asks for is present, yet the test compares the whole text, so the
        // refusal has to report one departure only, here shiftId.
        QTest::newRow("an empty object") << "POST" << "/cashFlows" << QJsonValue(QJsonObject()) << error
                                 << "body.shiftId: required";

        // Values the form allows.
        QTest::newRow("a payment method other than cash") << "POST" << "/tickets"
                                                << QJsonValue(with(openTicket(), "paymentMethod", "Tarjeta")) << error
                                                << "body.paymentMethod: must be one of \"Efectivo\"";
        // The ticket keeps the delivery method "Para llevar", so the row fails on the difference
        // between the two keys. The row for an unknown delivery method changes both for the same
        // reason; otherwise this rule would be broken as well.
        QTest::newRow("an order type apart from the delivery method")
            << "POST" << "/tickets" << QJsonValue(with(openTicket(), "orderType", "Comer aquí")) << error
            << "body.orderType: must be the same as deliveryMethod";
        QTest::newRow("a cash flow of no kind") << "POST" << "/cashFlows" << QJsonValue(with(cashFlow(), "type", "withdrawal"))
                                      << error << "body.type: must be one of \"deposit\", \"outflow\"";
        QTest::newRow("a paper width no printer has") << "POST" << "/tpv/printers/1" << QJsonValue(with(printer(), "paperWidth", 60))
                                            << error << "body.paperWidth: must be one of 58, 80, 72";
        // The body names terminal 1 and the path terminal 2. Both ids are well formed, and only
        // their disagreement is refused.
        QTest::newRow("a printer of another terminal's path")
            << "POST" << "/tpv/printers/2" << QJsonValue(printer()) << error << "body.tpvId: must be the id of the path";
        QTest::newRow("a cancel of another ticket") << "PUT" << "/tickets/1/cancel" << QJsonValue(QJsonObject{{"ticketId", 2}})
                                          << error << "body.ticketId: must be the id of the path";
        // The smallest whole step below the limit; the rule speaks of negative amounts, so 0 is
        // not covered by it.
        QTest::newRow("a negative opening") << "POST" << "/shifts" << QJsonValue(with(shiftOpening(), "startAmount", -1)) << error
                                  << "body.startAmount: must not be negative";

        // References.
        QTest::newRow("an unknown delivery method")
            << "POST" << "/tickets"
            << QJsonValue(with(with(openTicket(), "deliveryMethod", "Dron"), "orderType", "Dron")) << error
            << "body.deliveryMethod: names no delivery method";
        // The id has the right type and fails only because no such row exists; the reference rows
        // around it work the same way with 99 or 77.
        QTest::newRow("an unknown article") << "POST" << "/tickets" << QJsonValue(withFirst(openTicket(), "items", "articleId", 999))
                                  << error << "body.items[0].articleId: names no article";
        // The key path counts from 0 at each level, so this names the first option of the first
        // group of the first line.
        QTest::newRow("an option of another group")
            << "POST" << "/tickets"
            << QJsonValue(withFirst(openTicket(), "items", "modifiers",
                                    QJsonArray{QJsonObject{{"modifierId", 3}, {"optionIds", QJsonArray{11}}}}))
            << error << "body.items[0].modifiers[0].optionIds[0]: names no option of the modifier group";
        QTest::newRow("an unknown payment method")
            << "POST" << "/tickets/close"
            << QJsonValue(with(newSaleClosed(), "payments",
                               QJsonArray{QJsonObject{{"amount", 66}, {"paymentMethod", "Vales"}}}))
            << error << "body.payments[0].paymentMethod: names no payment method";
        QTest::newRow("an unknown terminal") << "POST" << "/tickets/close" << QJsonValue(with(newSaleClosed(), "tpvId", 99))
                                   << error << "body.tpvId: names no terminal";
        QTest::newRow("an unknown printing group") << "POST" << "/screen-devices"
                                         << QJsonValue(with(kitchenScreen(), "printingGroups",
                                                            QJsonArray{QJsonObject{{"id", 99}}}))
                                         << error << "body.printingGroups[0].id: names no printing group";
        QTest::newRow("an unknown customer") << "PUT" << "/tickets/1" << QJsonValue(QJsonObject{{"customerId", 99}}) << error
                                   << "body.customerId: names no customer";
        QTest::newRow("an unknown shift") << "POST" << "/cashFlows" << QJsonValue(with(cashFlow(), "shiftId", 99)) << error
                                << "body.shiftId: names no shift";
        // Ticket 2 exists and 77 does not, so the index in the text has to be 1: each element is
        // checked, not just the first.
        QTest::newRow("an unknown ticket to combine")
            << "POST" << "/tickets/combine"
            << QJsonValue(QJsonObject{{"ticketsIds", QJsonArray{2, 77}}, {"ticketIdDestination", 1}}) << error
            << "body.ticketsIds[1]: names no ticket";

        // Query parameters.
        QTest::newRow("open tickets of no restaurant") << "GET" << "/tickets/open" << QJsonValue() << error
                                             << "query.restaurantId: required";
        QTest::newRow("open tickets of an unknown restaurant") << "GET" << "/tickets/open?restaurantId=9" << QJsonValue() << error
                                                     << "query.restaurantId: names no restaurant";
        QTest::newRow("receipts without what they include")
            << "POST" << "/tickets/search?per_page=10&page=1&orderBy=closedAt"
            << QJsonValue(QJsonObject{{"search", "CLOSED"}, {"restaurantId", 1}}) << error << "query.include: required";
        // Query values are compared as text, which is why the rule quotes "10" where the paper
        // width rule lists bare numbers.
        QTest::newRow("receipts twenty a page")
            << "POST" << "/tickets/search?per_page=20&page=1&include=customer,payments, items&orderBy=closedAt"
            << QJsonValue(QJsonObject{{"search", "CLOSED"}, {"restaurantId", 1}}) << error
            << "query.per_page: must be \"10\"";
        // The parameter is fine for /tickets/open, but each route accepts only the parameters of
        // its own form.
        QTest::newRow("a query where none is due") << "GET" << "/categories?restaurantId=1" << QJsonValue() << error
                                         << "query.restaurantId: not part of this request";
        QTest::newRow("restaurant images maybe") << "GET" << "/restaurants/1?images=yes" << QJsonValue() << message
                                       << "query.images: must be \"true\" or \"false\"";
    }

    void departuresAreRefusedNamingKeyAndRule()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QJsonValue, body);
        QFETCH(QString, key);
        QFETCH(QString, text);
        openShift(api());
        // Counted after the shift is opened and just before the request, so the later comparison
        // sees only what the refused request did.
        const int ticketsBefore = m_sim.data().rows("tickets").size();
        const ApiResponse answer = send(api(), method, path, body);
        QCOMPARE(answer.status(), 400);
        // The whole text is compared, not a part of it: the fixed prefix, then the key path, a
        // colon and the rule, as in "Solicitud rechazada: body.tpvId: required".
        QCOMPARE(answer.errorText(key), "Solicitud rechazada: " + text);
        // A refused request keeps nothing.
        QCOMPARE(m_sim.data().rows("tickets").size(), ticketsBefore);
    }

    void shiftRefusalsCarryBothKeys()
    {
        // The table above reads a single member per row, so this route, which puts the text under
        // both error and message, is checked separately. No shift is opened first, which lets the
        // last line expect an empty table.
        const ApiResponse answer = send(api(), "POST", "/shifts", with(shiftOpening(), "tpvId", QJsonValue::Undefined));
        QCOMPARE(answer.status(), 400);
        QCOMPARE(answer.errorText("error"), QString("Solicitud rechazada: body.tpvId: required"));
        QCOMPARE(answer.errorText("message"), QString("Solicitud rechazada: body.tpvId: required"));
        QVERIFY(m_sim.data().rows("shifts").isEmpty());
    }
};

QTEST_MAIN(TestRequestForms)
#include "test_request_forms.moc"
