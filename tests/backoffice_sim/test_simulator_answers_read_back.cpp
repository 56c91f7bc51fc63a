/*
 * Sends requests to a simulated back office and feeds its answers to the fromJson readers of the
 * terminal's model, so a disagreement between the two shows up as an exception or a wrong field.
 * One table-driven test walks through a list of routes; the others look closer at sign-in, images,
 * articles, terminals, printers, kitchen screens and seeded tickets. Each test builds its own
 * SimulatorFixture and waits for it before the first request, signing in first where authorised
 * routes are called. The ticket test takes its rows straight from the simulator's data instead of
 * asking over HTTP.
 */
#include "core/result/exceptions.h"
#include "model/catalog/article.h"
#include "model/catalog/category.h"
#include "model/catalog/delivery_method.h"
#include "model/catalog/payment_method.h"
#include "model/printing/kitchen_device.h"
#include "model/printing/printer.h"
#include "model/printing/printing_group.h"
#include "model/staff/employee.h"
#include "model/staff/restaurant.h"
#include "model/staff/role.h"
#include "model/staff/session_user.h"
#include "model/staff/tpv.h"
#include "model/tickets/receipt.h"
#include "model/tickets/ticket.h"
#include "support/run_task.h"
#include "support/simulator_fixture.h"

#include <QImage>
#include <QJsonArray>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

using Reader = std::function<void(const QJsonObject&)>;

// The terminal's reader for each kind of answer element.
const QHash<QString, Reader>& readers()
{
    // The keys are the names used in the "reader" column of everyAnswerReadsBack_data. The objects
    // read are dropped, because an entry is only there to throw when a field is missing or of the
    // wrong type. Article::fromJson also needs a restaurant id, and 1 matches the restaurant the
    // article search asks for.
    static const QHash<QString, Reader> table{
        {"article", [](const QJsonObject& o) { Article::fromJson(o, 1); }},
        {"category", [](const QJsonObject& o) { Category::fromJson(o); }},
        {"deliveryMethod", [](const QJsonObject& o) { DeliveryMethod::fromJson(o); }},
        {"paymentMethod", [](const QJsonObject& o) { PaymentMethod::fromJson(o); }},
        {"employee", [](const QJsonObject& o) { Employee::fromJson(o); }},
        {"role", [](const QJsonObject& o) { Role::fromJson(o); }},
        {"restaurant", [](const QJsonObject& o) { Restaurant::fromJson(o); }},
        {"tpv", [](const QJsonObject& o) { Tpv::fromJson(o); }},
        {"printer", [](const QJsonObject& o) { Printer::fromJson(o); }},
        {"printingGroup", [](const QJsonObject& o) { PrintingGroup::fromJson(o); }},
        {"kitchenDevice", [](const QJsonObject& o) { KitchenDevice::fromJson(o); }},
        {"idOnly", [](const QJsonObject& o) {
             // Qt reports JSON numbers as double, whole ones included, so an id of 1 passes while
             // "1" in quotes or a missing id throws.
             if (!o.value("id").isDouble())
                 throw DecodeException("id");
         }},
    };
    return table;
}

// The body holds every field the printer route asks for; the printer test removes one to provoke a
// refusal. Callers that post to a terminal other than 1 pass its id, so that path and body agree.
QJsonObject printerBody(qint64 tpvId = 1)
{
    // The printing group is sent by id alone. The name and categories that the tests find in the
    // created printer are filled in by the simulator.
    return {{"name", "Barra fría"}, {"tpvId", tpvId}, {"categoryGroupId", 1}, {"connectionType", "IP"},
            {"connectionData", "127.0.0.1"}, {"paperWidth", 80}, {"canPrintReceipts", true},
            {"canPrintOrders", false}, {"printReceiptsAutomatically", false}, {"printCommand", "pin2"},
            {"cutCommand", "partial"}, {"printingGroups", QJsonArray{QJsonObject{{"id", 2}}}},
            {"canPrintGraphics", false}};
}

// Terminal 2 and two printing groups are fixed here, and the kitchen screen test counts on both.
QJsonObject deviceBody()
{
    return {{"name", "Pantalla barra"}, {"idDevice", "127.0.0.1"}, {"tpvId", 2},
            {"printingGroups", QJsonArray{QJsonObject{{"id", 2}}, QJsonObject{{"id", 3}}}}};
}

// Maps the method name of a table row to the matching ApiClient call and waits for the answer. A
// new method in the table, such as DELETE, needs its own branch here, since whatever is neither
// GET nor POST goes out as PUT.
ApiResponse send(ApiClient& api, const QString& method, const QString& path, const QJsonObject& body)
{
    if (method == "GET")
        return runTask(api.get(path));
    // An object without keys stands for "no body", so the POST then uses the overload without one
    // instead of sending {}.
    if (method == "POST")
        return body.isEmpty() ? runTask(api.post(path)) : runTask(api.post(path, body));
    return runTask(api.put(path, body));
}

// Works on a modifier of a ticket line and on a modifier group of the seed alike, as both keep
// their names under options. An element without options gives an empty list.
QStringList optionNames(const QJsonObject& modifier)
{
    QStringList names;
    for (const QJsonValue& option : modifier.value("options").toArray())
        names.append(option.toObject().value("name").toString());
    return names;
}

// Each line names a seed article of its category, and each chosen option
// belongs to a modifier group that article offers.
void checkLinesReferToTheSeed(const BackOfficeData& data, const QJsonObject& ticket)
{
    // A failed QVERIFY or QCOMPARE normally returns from this helper only, not from the test that
    // called it. The caller therefore has to ask QTest::currentTestFailed() before it goes on.
    for (const QJsonValue& value : ticket.value("items").toArray()) {
        const QJsonObject line = value.toObject();
        QCOMPARE(line.value("ticketId").toInteger(), ticket.value("id").toInteger());
        const QJsonObject reference = line.value("article").toObject();
        // A line without an article id is looked up as -1, so the gap is not mistaken for an id of
        // 0.
        const auto article = data.find("articles", reference.value("id").toInteger(-1));
        QVERIFY2(article, qPrintable(line.value("name").toString()));
        // The line keeps its category as a flat categoryId, the article as a nested category
        // object, so the two are brought to the same form before they are compared.
        const qint64 categoryId = article->value("category").toObject().value("id").toInteger();
        QCOMPARE(reference.value("categoryId").toInteger(), categoryId);
        // The name in the raw JSON has to equal the article's own name, with nothing added for a
        // chosen size.
        QCOMPARE(line.value("name").toString(), article->value("name").toString());
        QCOMPARE(line.value("saleFor").toString(), article->value("saleFor").toString());
        const QJsonArray offered = article->value("articleModifiers").toArray();
        for (const QJsonValue& chosen : line.value("modifiers").toArray()) {
            const qint64 modifierId = chosen.toObject().value("modifierId").toInteger(-1);
            // QJsonArray::contains compares whole objects. For modifier 3 the article must hold
            // exactly {"modifier": {"id": 3}}; a further key in that entry would make the check
            // fail.
            QVERIFY(offered.contains(QJsonObject{{"modifier", QJsonObject{{"id", modifierId}}}}));
            const auto group = data.find("modifiers", modifierId);
            QVERIFY(group);
            // Options are matched by name, so renaming one in the seed's modifier group means
            // renaming it in the ticket lines that chose it.
            for (const QString& name : optionNames(chosen.toObject()))
                QVERIFY2(optionNames(*group).contains(name), qPrintable(name));
        }
    }
}

} // namespace

// Keeps no members: the tests share nothing through the object, so they can run alone or in
// another order.
class TestSimulatorAnswersReadBack : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest pairs this slot with the one of the same name without _data and runs that one once
    // for each row.
    void everyAnswerReadsBack_data();
    void everyAnswerReadsBack();
    void signInAnswerReadsAsSessionUser();
    void restaurantImagesDecode();
    void theSeedHoldsEveryKindOfArticle();
    void variantsFollowTheRestaurant();
    void terminalChoiceMarksTheTerminalInUse();
    void printersAreCreatedUpdatedAndDeleted();
    void kitchenScreensAreCreatedUpdatedAndDeleted();
    void seedTicketsReadBack();
};

void TestSimulatorAnswersReadBack::everyAnswerReadsBack_data()
{
    // The column types have to be the ones QFETCH names in the test, and each row must stream its
    // values in this order.
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QString>("reader");
    QTest::addColumn<bool>("isList");

    const QJsonObject none;
    // The elements of this list are only held to a numeric id; the full Restaurant reader is
    // applied to the single restaurants in the next rows.
    QTest::newRow("restaurants") << "GET" << "/restaurants" << none << "idOnly" << true;
    // The query asks for the images too, so that the reader meets the image fields as well.
    QTest::newRow("restaurant 1") << "GET" << "/restaurants/1?images=true" << none << "restaurant" << false;
    QTest::newRow("restaurant 2") << "GET" << "/restaurants/2?images=true" << none << "restaurant" << false;
    QTest::newRow("terminals") << "GET" << "/tpv" << none << "tpv" << true;
    QTest::newRow("terminal") << "GET" << "/tpv/1" << none << "tpv" << false;
    QTest::newRow("printer") << "GET" << "/tpv/printers/1" << none << "printer" << false;
    QTest::newRow("58 mm printer") << "GET" << "/tpv/printers/2" << none << "printer" << false;
    QTest::newRow("created printer") << "POST" << "/tpv/printers/1" << printerBody() << "printer" << false;
    QTest::newRow("articles") << "POST" << "/articles/search"
                              << QJsonObject{{"search", ""}, {"restaurantId", 1}} << "article" << true;
    QTest::newRow("categories") << "GET" << "/categories" << none << "category" << true;
    QTest::newRow("delivery methods") << "GET" << "/deliveryMethods" << none << "deliveryMethod" << true;
    // This search is a POST as well, but with the empty object, so send() posts it without a body.
    QTest::newRow("employees") << "POST" << "/employees/search" << none << "employee" << true;
    QTest::newRow("roles") << "GET" << "/roles" << none << "role" << true;
    QTest::newRow("payment methods") << "GET" << "/paymentMethods" << none << "paymentMethod" << true;
    QTest::newRow("printing groups") << "GET" << "/printing-groups" << none << "printingGroup" << true;
    QTest::newRow("printing group") << "GET" << "/printing-groups/1" << none << "printingGroup" << false;
    // Terminal 1 needs at least one kitchen screen in the seed, because the test refuses an empty
    // list.
    QTest::newRow("kitchen screens") << "GET" << "/screen-devices/tpv/1" << none << "kitchenDevice" << true;
    QTest::newRow("created screen") << "POST" << "/screen-devices" << deviceBody() << "kitchenDevice" << false;
    // Screen 1 must already exist in the seed. The answer to the PUT has to hold the complete
    // device, not just its id, or the reader would have nothing to read.
    QTest::newRow("updated screen") << "PUT" << "/screen-devices/1" << deviceBody() << "kitchenDevice" << false;
}

void TestSimulatorAnswersReadBack::everyAnswerReadsBack()
{
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(QString, reader);
    QFETCH(bool, isList);

    SimulatorFixture fixture;
    // Signing in comes first because the routes in the table are called with the token of the
    // session.
    QVERIFY(fixture.signInWhenReady());
    const ApiResponse response = send(*fixture.api(), method, path, body);
    // The body of the answer is the failure message, so a refused row shows the reason the
    // simulator gave.
    QVERIFY2(response.isSuccess(), response.body().constData());
    // On a const QHash, operator[] returns a value, and the reference keeps that temporary alive
    // until the end of the test. A name absent from the table gives an empty function, and calling
    // it throws std::bad_function_call, so each name in the reader column needs an entry.
    const Reader& read = readers()[reader];
    try {
        if (isList) {
            const QJsonArray list = response.dataArray();
            // With no elements the loop would read nothing and the row would pass without having
            // tested the reader.
            QVERIFY(!list.isEmpty());
            for (const QJsonValue& element : list)
                read(element.toObject());
        } else {
            read(response.dataObject());
        }
    } catch (const PosException& e) {
        QFAIL(qPrintable(e.message()));
    }
}

void TestSimulatorAnswersReadBack::signInAnswerReadsAsSessionUser()
{
    SimulatorFixture fixture;
    // Only readiness is awaited here, since the sign-in itself is what this test performs.
    QVERIFY(fixture.isReady());
    const ApiResponse response = runTask(fixture.signInClient().send("demo@cazuela.mx", "demo1234"));
    QCOMPARE(response.status(), 200);
    // The user is read from the top level of the answer, not through dataObject() as on the other
    // routes.
    const SessionUser user = SessionUser::fromJson(response.json().object());
    QCOMPARE(user.id, 1);
    QCOMPARE(user.email, QString("demo@cazuela.mx"));
    // The token it carries opens the authorised routes.
    fixture.credentials()->setValue(CredentialStore::kToken, user.token);
    // The token must be in the credential store before this call, because api() is given no token
    // here and the request needs one to be accepted.
    QCOMPARE(runTask(fixture.api()->get("/tpv")).status(), 200);
}

void TestSimulatorAnswersReadBack::restaurantImagesDecode()
{
    SimulatorFixture fixture;
    QVERIFY(fixture.signInWhenReady());
    for (const char* path : {"/restaurants/1?images=true", "/restaurants/2?images=true"}) {
        const Restaurant restaurant = Restaurant::fromJson(runTask(fixture.api()->get(path)).dataObject());
        // Both images are optional in Restaurant, and the lines below dereference them. A failed
        // QVERIFY leaves the test before that happens.
        QVERIFY(restaurant.image && restaurant.imageBlack);
        // Bytes being present is not enough: QImage::fromData returns a null image for data it
        // cannot decode.
        QVERIFY(!QImage::fromData(*restaurant.image).isNull());
        QVERIFY(!QImage::fromData(*restaurant.imageBlack).isNull());
    }
    // Without the query the images stay at the back office.
    const QJsonObject plain = runTask(fixture.api()->get("/restaurants/1")).dataObject();
    // The keys themselves must be absent; an image sent as null would fail here.
    QVERIFY(!plain.contains("image") && !plain.contains("imageBlack"));
}

void TestSimulatorAnswersReadBack::theSeedHoldsEveryKindOfArticle()
{
    SimulatorFixture fixture;
    QVERIFY(fixture.signInWhenReady());
    const QJsonArray list =
        runTask(fixture.api()->post("/articles/search", {{"search", ""}, {"restaurantId", 1}})).dataArray();
    // The limits in this test are minimums, so articles can be added to the seed without touching
    // it.
    QVERIFY(list.size() >= 55);
    // The counters may overlap: an article sold by weight that also has modifiers adds to both
    // weighed and withModifiers. Only plain excludes the other kinds.
    int weighed = 0, freePrice = 0, withVariants = 0, withModifiers = 0, plain = 0;
    for (const QJsonValue& element : list) {
        const Article article = Article::fromJson(element.toObject(), 1);
        weighed += article.saleFor == "WEIGHT";
        freePrice += article.hasVariablePrice;
        withVariants += !article.variants.isEmpty();
        withModifiers += !article.articleModifiers.isEmpty();
        // Comparisons yield 0 or 1 when added to an int. An article counts as plain only if all
        // four conditions hold, so a unit article with a single variant does not.
        plain += article.saleFor == "UNIT" && !article.hasVariablePrice && article.variants.isEmpty()
            && article.articleModifiers.isEmpty();
    }
    QVERIFY(weighed >= 3);
    QVERIFY(freePrice >= 3);
    QVERIFY(withVariants >= 3);
    QVERIFY(withModifiers >= 3);
    QVERIFY(plain >= 20);

    const QJsonArray found =
        runTask(fixture.api()->post("/articles/search", {{"search", "TACOS"}, {"restaurantId", 1}})).dataArray();
    // An empty answer would get through the loop below unchecked, so it is ruled out first. The
    // search text is in capitals, and the names are compared without regard to case.
    QVERIFY(!found.isEmpty());
    for (const QJsonValue& element : found)
        QVERIFY(element.toObject().value("name").toString().contains("tacos", Qt::CaseInsensitive));
}

void TestSimulatorAnswersReadBack::variantsFollowTheRestaurant()
{
    SimulatorFixture fixture;
    QVERIFY(fixture.signInWhenReady());
    const QJsonArray list =
        runTask(fixture.api()->post("/articles/search", {{"search", "horchata"}, {"restaurantId", 2}})).dataArray();
    QCOMPARE(list.size(), 1);
    // Two sizes in each restaurant; the litre is not available in the second.
    QCOMPARE(Article::fromJson(list.first().toObject(), 1).variants.size(), 2);
    // The same JSON element is read twice and only the restaurant id handed to Article::fromJson
    // changes. The answer thus carries the variants of both restaurants, and the choice between
    // them is made while reading.
    QCOMPARE(Article::fromJson(list.first().toObject(), 2).variants.size(), 1);
}

void TestSimulatorAnswersReadBack::terminalChoiceMarksTheTerminalInUse()
{
    SimulatorFixture fixture;
    QVERIFY(fixture.signInWhenReady());
    ApiClient& api = *fixture.api();
    // Asks the simulator again on each call, so calls before and after the PUT show what the PUT
    // changed.
    const auto inactiveIds = [&] {
        QList<qint64> ids;
        for (const QJsonValue& element : runTask(api.get("/tpv")).dataArray()) {
            const Tpv tpv = Tpv::fromJson(element.toObject());
            if (!tpv.active)
                ids.append(tpv.id);
        }
        return ids;
    };
    // QList compares element by element, so the order of the terminals in the answer counts too.
    QCOMPARE(inactiveIds(), (QList<qint64>{1, 2, 4}));
    QVERIFY(runTask(api.put("/tpv/1", {{"active", true}})).isSuccess());
    QCOMPARE(inactiveIds(), (QList<qint64>{2, 4}));

    const ApiResponse refused = runTask(api.put("/tpv/99", {{"active", true}}));
    QCOMPARE(refused.status(), 404);
    QVERIFY(!refused.errorText(ApiResponse::kErrorKey).isEmpty());
    // Terminal 1 exists, so the 400 comes from the body: a misspelt key is refused rather than
    // ignored.
    QCOMPARE(runTask(api.put("/tpv/1", {{"activo", true}})).status(), 400);

    // A terminal with no open shift lists none; its printers are listed by id.
    const QJsonObject terminal = runTask(api.get("/tpv/1")).dataObject();
    QCOMPARE(terminal.value("shifts").toArray(), QJsonArray());
    // Each entry must be exactly an object with an id, and terminal 1 must have printer 1 and no
    // other.
    QCOMPARE(terminal.value("printers").toArray(), (QJsonArray{QJsonObject{{"id", 1}}}));
    // The text for a terminal that is not found sits under kMessageKey on this GET, while the
    // refused PUT above is read through kErrorKey.
    QCOMPARE(runTask(api.get("/tpv/99")).errorText(ApiResponse::kMessageKey), QString("TPV no encontrado"));
}

void TestSimulatorAnswersReadBack::printersAreCreatedUpdatedAndDeleted()
{
    SimulatorFixture fixture;
    QVERIFY(fixture.signInWhenReady());
    ApiClient& api = *fixture.api();

    // Path and body both name terminal 2.
    const Printer created = Printer::fromJson(runTask(api.post("/tpv/printers/2", printerBody(2))).dataObject());
    QCOMPARE(created.name, QString("Barra fría"));
    QCOMPARE(created.printingGroups.size(), 1);
    // The request held only the group's id 2, so its name and categories prove that the simulator
    // looked the group up.
    QCOMPARE(created.printingGroups.first().name, QString("Barra"));
    QVERIFY(!created.printingGroups.first().categories.isEmpty());
    const QString path = QString("/tpv/printers/%1").arg(created.id);
    // The new printer has to show up in its terminal's list as well, again as an object with
    // nothing but the id.
    QVERIFY(runTask(api.get("/tpv/2")).dataObject().value("printers").toArray().contains(QJsonObject{{"id", created.id}}));

    QJsonObject renamed = printerBody();
    renamed["name"] = "Barra caliente";
    // The new name is read with a fresh GET, which shows that it was stored and not merely echoed
    // in the answer to the PUT.
    QVERIFY(runTask(api.put(path, renamed)).isSuccess());
    QCOMPARE(Printer::fromJson(runTask(api.get(path)).dataObject()).name, QString("Barra caliente"));

    QVERIFY(runTask(api.del(path)).isSuccess());
    const ApiResponse gone = runTask(api.get(path));
    QCOMPARE(gone.status(), 404);
    QVERIFY(!gone.errorText(ApiResponse::kErrorKey).isEmpty());
    // Deleting a second time is an error, not a silent success.
    QCOMPARE(runTask(api.del(path)).status(), 404);

    // Everything else in the body is complete, so the refusal can only concern the field taken
    // out.
    QJsonObject incomplete = printerBody(2);
    incomplete.remove("connectionData");
    const ApiResponse refused = runTask(api.post("/tpv/printers/2", incomplete));
    QCOMPARE(refused.status(), 400);
    // The whole text is compared, including the path of the field inside the body, so a change of
    // wording in the simulator must be carried over here.
    QCOMPARE(refused.errorText(ApiResponse::kErrorKey), QString("Solicitud rechazada: body.connectionData: required"));
}

void TestSimulatorAnswersReadBack::kitchenScreensAreCreatedUpdatedAndDeleted()
{
    SimulatorFixture fixture;
    QVERIFY(fixture.signInWhenReady());
    ApiClient& api = *fixture.api();

    const KitchenDevice created = KitchenDevice::fromJson(runTask(api.post("/screen-devices", deviceBody())).dataObject());
    QCOMPARE(created.tpvId, 2);
    QCOMPARE(created.printingGroups.size(), 2);
    // Counts the screens of terminal 2 anew on each call. The seed has none there: the count is 1
    // after the creation and 0 after the deletion.
    const auto devicesOfTpv2 = [&] { return runTask(api.get("/screen-devices/tpv/2")).dataArray().size(); };
    QCOMPARE(devicesOfTpv2(), 1);

    QJsonObject moved = deviceBody();
    moved["idDevice"] = "127.0.0.2";
    const QString path = QString("/screen-devices/%1").arg(created.id);
    // Unlike the printer test, this one reads the change from the answer to the PUT, which carries
    // the updated device.
    QCOMPARE(KitchenDevice::fromJson(runTask(api.put(path, moved)).dataObject()).idDevice, QString("127.0.0.2"));

    QVERIFY(runTask(api.del(path)).isSuccess());
    QCOMPARE(devicesOfTpv2(), 0);
    // An update of a deleted screen answers 404 and does not create it again.
    QCOMPARE(runTask(api.put(path, moved)).status(), 404);
    QCOMPARE(runTask(api.post("/screen-devices", {{"name", "Sin datos"}})).status(), 400);
}

void TestSimulatorAnswersReadBack::seedTicketsReadBack()
{
    SimulatorFixture fixture;
    // No sign-in is needed, because the rows are read from the simulator object and no request is
    // sent.
    QVERIFY(fixture.isReady());
    const BackOfficeData& data = fixture.simulator().data();
    // Holds the tickets of any status other than CLOSED.
    QList<Ticket> open;
    QList<Receipt> closed;
    try {
        for (const QJsonValue& value : data.rows("tickets")) {
            const QJsonObject json = value.toObject();
            QCOMPARE(json.value("restaurantId").toInteger(), 1);
            checkLinesReferToTheSeed(data, json);
            // Stops here when the helper has failed, as its failure did not end this test.
            if (QTest::currentTestFailed())
                return;
            // Each row is read as a Ticket first, since its status decides where it goes. A closed
            // one is then read a second time as a Receipt, so it has to satisfy both readers.
            const Ticket ticket = Ticket::fromJson(json);
            if (ticket.status == TicketStatus::CLOSED)
                closed.append(Receipt::fromJson(json));
            else
                open.append(ticket);
        }
    } catch (const PosException& e) {
        QFAIL(qPrintable(e.message()));
    }
    // The sizes are checked before first() is called below, which must not be done on an empty
    // list.
    QVERIFY(open.size() >= 2);
    QCOMPARE(closed.size(), 1);

    // The first open ticket in seed order; putting another one before it in the seed would break
    // the checks that follow.
    const Ticket& table = open.first();
    QCOMPARE(table.folio, 1);
    QCOMPARE(table.employee.name, QString("Lucía Hernández"));
    QCOMPARE(table.items.size(), 3);
    const TicketItem& tacos = table.items.first();
    QCOMPARE(tacos.quantity, 3);
    QCOMPARE(tacos.categoryId, 2);
    QCOMPARE(tacos.modifiers.size(), 2);
    QCOMPARE(tacos.modifiers.first().options.first().name, QString("Habanero"));
    QCOMPARE(tacos.modifiers.first().options.first().price, 5.0);
    QCOMPARE(table.items.at(1).name, QString("Agua de horchata(Litro)"));

    // Looks for an open ticket with at least one line sold by weight, wherever it stands in the
    // list.
    const auto weighed = std::find_if(open.cbegin(), open.cend(), [](const Ticket& t) {
        return std::any_of(t.items.cbegin(), t.items.cend(),
                           [](const TicketItem& i) { return i.saleFor == "WEIGHT"; });
    });
    QVERIFY(weighed != open.cend());

    // The receipt's folio is its closing number, and its payments settle its lines.
    const Receipt& receipt = closed.first();
    // The first open ticket has folio 1 as well, so the two numbers are not drawn from one shared
    // count.
    QCOMPARE(receipt.folio, 1);
    // A receipt without a terminal gives 0 and fails the comparison.
    QCOMPARE(receipt.tpvId.value_or(0), 1);
    QVERIFY(receipt.closedAt);
    double lines = 0, paid = 0;
    // The price of a weighed line is already its whole amount. A unit line of 3 at 22 adds 66,
    // while a weighed line priced 315 adds 315 whatever its quantity.
    for (const TicketItem& item : receipt.items)
        lines += item.saleFor == "WEIGHT" ? item.price : item.price * item.quantity;
    for (const ReceiptPayment& payment : receipt.payments)
        paid += payment.amount;
    QVERIFY(!receipt.payments.isEmpty());
    // QCOMPARE allows a small relative difference between doubles, so rounding in the two sums
    // does not matter.
    QCOMPARE(paid, lines);
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it;
// without that the test would not link.
QTEST_MAIN(TestSimulatorAnswersReadBack)
#include "test_simulator_answers_read_back.moc"
