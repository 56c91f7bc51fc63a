/*
 * Checks the JSON readers, writers and copy methods of the staff entities: restaurants, terminals,
 * session users, customers, roles and employees. The helpers restaurantJson, roleJson and
 * employeeJson give a complete object that a test varies before calling fromJson. Readers fall
 * back to a default for some absent keys and refuse others, and decodeError gives the message in
 * which the refused key must appear in quotes. Several writers use other key names than the
 * readers, and employees gain their permissions only once withRole has joined them with a list of
 * roles.
 */
#include "model/staff/app_prefs.h"
#include "model/staff/app_settings.h"
#include "model/staff/customer.h"
#include "model/staff/employee.h"
#include "model/staff/restaurant.h"
#include "model/staff/role.h"
#include "model/staff/session_user.h"
#include "model/staff/tpv.h"
#include "support/entity_to_string.h"

#include <QtTest>

namespace {

// Takes json by value, so the caller's object stays as it was; on equal keys the value from extra
// wins.
QJsonObject with(QJsonObject json, const QJsonObject& extra)
{
    for (auto it = extra.begin(); it != extra.end(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

// Leaves out the tip, the logos and the header text on purpose, so reading it unchanged shows what
// their absence gives.
QJsonObject restaurantJson(const QJsonObject& extra = {})
{
    return with(jsonObject(R"({"id": 1, "name": "La Fonda", "phoneNumber": "5512345678", "address": "Centro 1",
        "city": "CDMX", "postalCode": "06000", "state": "CDMX", "description": "Cocina",
        "showCustomerInfo": true, "showComments": false})"),
                extra);
}

QJsonObject roleJson(const QJsonObject& extra = {})
{
    return with(jsonObject(R"({"id": 4, "name": "Cajero", "accept_payments": true, "manage_open_tickets": false,
        "delete_open_ticket_items": false, "open_drawer_without_making_a_sale": true, "view_all_receipts": false,
        "reprint_receipts": false, "view_cash_closing": false, "split_merge_tickets_items": false,
        "modify_settings": true})"),
                extra);
}

// Has one access that is denied and one that is allowed, which readsEmployees needs to tell a
// denied restaurant from an unlisted one.
QJsonObject employeeJson(const QJsonObject& extra = {})
{
    return with(jsonObject(R"({"id": 9, "name": "Ana", "roleId": 4, "pin": "1234", "phoneNumber": "55",
        "accesses": [{"restaurantId": 3, "allowed": false}, {"restaurantId": 5, "allowed": true}]})"),
                extra);
}

} // namespace

class TestStaffJson : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsRestaurants()
    {
        const Restaurant r = Restaurant::fromJson(restaurantJson());
        QCOMPARE(r.id, 1);
        QCOMPARE(r.phone, QStringLiteral("5512345678"));
        QCOMPARE(r.city, QStringLiteral("CDMX"));
        // The JSON has no suggestedTip, so 10 is the default. A missing image or header, in
        // contrast, is nullopt and not an empty value.
        QCOMPARE(r.suggestedTip, 10);
        QCOMPARE(r.image, std::nullopt);
        QCOMPARE(r.headerText, std::nullopt);
        QVERIFY(r.showCustomerInfo);
    }

    void readsSuggestedTip_data()
    {
        QTest::addColumn<QJsonValue>("sent");
        QTest::addColumn<qint64>("expected");
        // The casts matter: Qt Test demands that a cell has exactly the type of its column, and a
        // plain 10 would be an int.
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << qint64(10);
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << qint64(10);
        QTest::newRow("text") << QJsonValue("15") << qint64(15);
        QTest::newRow("number") << QJsonValue(15) << qint64(15);
        // Zero is a valid tip and must not be mistaken for a missing one, which would give 10.
        QTest::newRow("zero") << QJsonValue("0") << qint64(0);
        // The upper limit is inclusive; 101 is among the values refused in refusesBadRestaurants.
        QTest::newRow("a hundred") << QJsonValue("100") << qint64(100);
    }

    void readsSuggestedTip()
    {
        QFETCH(QJsonValue, sent);
        QFETCH(qint64, expected);
        QJsonObject json = restaurantJson();
        // Undefined stands for an absent key, so nothing is inserted, while the null row does
        // insert a null. Both must end at 10.
        if (!sent.isUndefined())
            json.insert("suggestedTip", sent);
        QCOMPARE(Restaurant::fromJson(json).suggestedTip, expected);
    }

    void readsLogos_data()
    {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QByteArray>("expected");
        // The rows encode the same bytes, so the logo must decode alike with a JPEG prefix, a PNG
        // prefix or none.
        const QString base64 = QString::fromLatin1(QByteArray("logo bytes").toBase64());
        QTest::newRow("jpeg data URL") << "data:image/jpeg;base64," + base64 << QByteArray("logo bytes");
        QTest::newRow("plain Base64") << base64 << QByteArray("logo bytes");
        QTest::newRow("png data URL") << "data:image/png;base64," + base64 << QByteArray("logo bytes");
    }

    void readsLogos()
    {
        QFETCH(QString, sent);
        QFETCH(QByteArray, expected);
        const Restaurant r = Restaurant::fromJson(restaurantJson({{"image", sent}, {"imageBlack", sent}}));
        QCOMPARE(r.image, std::optional<QByteArray>(expected));
        QCOMPARE(r.imageBlack, std::optional<QByteArray>(expected));
    }

    void undecodableLogoIsDropped()
    {
        // Blanks and an exclamation mark don't belong to the Base64 alphabet. Such a logo costs
        // only itself and the restaurant is still read, whereas a bad tip refuses the whole
        // restaurant.
        const Restaurant r = Restaurant::fromJson(restaurantJson({{"imageBlack", "no es base64!"}}));
        QCOMPARE(r.imageBlack, std::nullopt);
        QCOMPARE(r.name, QStringLiteral("La Fonda"));
    }

    void refusesBadRestaurants_data()
    {
        // A row either takes a key out through removed or overwrites one through extra; key is the
        // name the message must contain.
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<QString>("key");
        QTest::newRow("no phone") << "phoneNumber" << QJsonObject() << "phoneNumber";
        QTest::newRow("no city") << "city" << QJsonObject() << "city";
        QTest::newRow("no flag") << "showComments" << QJsonObject() << "showComments";
        // An empty removed takes nothing out, since the object has no key with an empty name.
        QTest::newRow("tip that is no integer") << "" << QJsonObject{{"suggestedTip", "quince"}} << "suggestedTip";
        QTest::newRow("fractional tip") << "" << QJsonObject{{"suggestedTip", 12.5}} << "suggestedTip";
        QTest::newRow("tip above a hundred") << "" << QJsonObject{{"suggestedTip", "101"}} << "suggestedTip";
        QTest::newRow("negative tip") << "" << QJsonObject{{"suggestedTip", "-1"}} << "suggestedTip";
        // This value still fits a qint64, so parsing it succeeds and only the range check from 0
        // to 100 can refuse it.
        QTest::newRow("tip of the largest 64-bit integer")
            << "" << QJsonObject{{"suggestedTip", "9223372036854775807"}} << "suggestedTip";
        QTest::newRow("id zero") << "" << QJsonObject{{"id", 0}} << "id";
        QTest::newRow("header of another type") << "" << QJsonObject{{"headerText", 3}} << "headerText";
    }

    void refusesBadRestaurants()
    {
        QFETCH(QString, removed);
        QFETCH(QJsonObject, extra);
        QFETCH(QString, key);
        QJsonObject json = restaurantJson(extra);
        json.remove(removed);
        const QString message = decodeError([&] { Restaurant::fromJson(json); });
        // With the quotes around it, a short key such as id can't be found by accident inside
        // another word. On failure the message itself is printed.
        QVERIFY2(message.contains(u'"' + key + u'"'), qPrintable(message));
    }

    void writesRestaurants()
    {
        const Restaurant r = Restaurant::fromJson(restaurantJson({{"headerText", "Bienvenidos"}}));
        const QJsonObject json = r.toJson();
        // The number is read from phoneNumber but written as phone, so this output can't be fed
        // back to Restaurant::fromJson as it is.
        QCOMPARE(json.value("phone").toString(), QStringLiteral("5512345678"));
        QVERIFY(!json.contains("phoneNumber"));
        QCOMPARE(json.value("headerText").toString(), QStringLiteral("Bienvenidos"));
        // The default tip is written out like one that was sent.
        QCOMPARE(json.value("suggestedTip").toInteger(), 10);
        // The terminal is filled in here so that the next line can show it is left out: the prefs
        // write the restaurant and nothing else.
        const AppPrefs prefs{r, Tpv{2, "Caja 1", 1, true, 30}};
        QCOMPARE(prefs.toJson(), (QJsonObject{{"restaurant", json}}));
    }

    void readsTerminals_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<std::optional<qint64>>("shift");
        QTest::newRow("no shifts") << QByteArray(R"({"id": 2, "name": "Caja", "active": true, "shifts": []})")
                                   << std::optional<qint64>();
        // The first shift in the list counts as the current one, so 30 is expected and 31 ignored.
        QTest::newRow("first of two shifts")
            << QByteArray(R"({"id": 2, "name": "Caja", "active": true, "shifts": [{"id": 30}, {"id": 31}]})")
            << std::optional<qint64>(30);
        // A shift without an id reads as no current shift and doesn't refuse the terminal.
        QTest::newRow("shift without id")
            << QByteArray(R"({"id": 2, "name": "Caja", "active": true, "shifts": [{}]})") << std::optional<qint64>();
    }

    void readsTerminals()
    {
        QFETCH(QByteArray, json);
        QFETCH(std::optional<qint64>, shift);
        const Tpv t = Tpv::fromJson(jsonObject(json));
        QCOMPARE(t.currentShiftId, shift);
        // The JSON says nothing about the restaurant, so the reader leaves 0 there.
        QCOMPARE(t.restaurantId, 0);
        QCOMPARE(t.name, QStringLiteral("Caja"));
    }

    void refusesTerminalWithoutShifts()
    {
        // An empty list of shifts is accepted above, but the key itself must be there.
        QVERIFY(decodeError([] { Tpv::fromJson(jsonObject(R"({"id": 2, "name": "Caja", "active": true})")); })
                    .contains("\"shifts\""));
        QVERIFY(decodeError([] { Tpv::fromJson(jsonObject(R"({"id": 2, "name": "Caja", "shifts": []})")); })
                    .contains("\"active\""));
    }

    void copiesTerminals()
    {
        const Tpv t{2, "Caja", 1, true, 30};
        QCOMPARE(t.withCurrentShiftId(31).currentShiftId, std::optional<qint64>(31));
        // Without an argument the copy has no current shift, which is how one is cleared.
        QCOMPARE(t.withCurrentShiftId().currentShiftId, std::nullopt);
        QCOMPARE(t.toJson().value("currentShiftId").toInteger(), 30);
        // The with methods return a changed copy, so the result has to be used; here it is read
        // straight from the temporary.
        QCOMPARE(AppPrefs().withTpv(t).tpv, t);
        QCOMPARE(AppSettings().withLightTheme(false).lightTheme, false);
    }

    void readsSessionUsers()
    {
        const SessionUser u = SessionUser::fromJson(
            jsonObject(R"({"token": "abc", "user": {"id": 3, "email": "a@b.mx", "name": "Admin"}})"));
        // The token stands beside the user object in the JSON but ends up in the same flat value
        // as the user's own fields.
        QCOMPARE(u, (SessionUser{3, "a@b.mx", "Admin", "abc"}));
        QVERIFY(decodeError([] { SessionUser::fromJson(jsonObject(R"({"user": {"id": 3, "email": "a", "name": "b"}})")); })
                    .contains("\"token\""));
        QCOMPARE(SessionUser::blank().id, -1);
        QVERIFY(SessionUser::blank().isEmpty());
    }

    void readsCustomers_data()
    {
        QTest::addColumn<QJsonValue>("id");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("number") << QJsonValue(42) << qint64(42);
        // An id sent as text must give the same number as one sent as a number.
        QTest::newRow("text") << QJsonValue("42") << qint64(42);
    }

    void readsCustomers()
    {
        QFETCH(QJsonValue, id);
        QFETCH(qint64, expected);
        const Customer c = Customer::fromJson(QJsonObject{{"id", id}, {"name", "Luis"}, {"phoneNumber", "55"}});
        // The third field has no key in this JSON and comes out empty instead of causing a
        // refusal.
        QCOMPARE(c, (Customer{expected, "Luis", "", "55"}));
        QCOMPARE(c.toJson().value("phone").toString(), QStringLiteral("55"));
    }

    void refusesBadCustomers()
    {
        QVERIFY(decodeError([] { Customer::fromJson(jsonObject(R"({"id": "cuarenta", "name": "x"})")); })
                    .contains("\"id\""));
        QVERIFY(decodeError([] { Customer::fromJson(jsonObject(R"({"name": "x"})")); }).contains("\"id\""));
        // Zero is no valid id even as a text that parses well, as with the id of a restaurant.
        QVERIFY(decodeError([] { Customer::fromJson(jsonObject(R"({"id": "0", "name": "x"})")); }).contains("\"id\""));
        // Beyond 2^53, where neither JSON numbers nor the local store keep integers exactly.
        QVERIFY(decodeError([] { Customer::fromJson(jsonObject(R"({"id": "9007199254740993", "name": "x"})")); })
                    .contains("\"id\""));
        QVERIFY(decodeError([] { Customer::fromJson(jsonObject(R"({"id": 1})")); }).contains("\"name\""));
    }

    void readsRoles()
    {
        const Role role = Role::fromJson(roleJson());
        QVERIFY(role.acceptPayments);
        // The flag is sent as open_drawer_without_making_a_sale, so the field name is shorter than
        // the key and not just another spelling of it.
        QVERIFY(role.openDrawerWithoutSale);
        QVERIFY(role.modifySettings);
        QVERIFY(!role.manageOpenTickets);
        // roleJson has no user, and the reader then leaves 0.
        QCOMPARE(role.userId, 0);
        const QJsonObject json = role.toJson();
        QCOMPARE(json.value("acceptPayments").toBool(), true);
        QCOMPARE(json.value("openDrawerWithoutSale").toBool(), true);
        QVERIFY(!json.contains("accept_payments"));
        // The object read has 11 keys, an id, a name and nine flags, and the writer adds one more.
        // A field added to the role changes this count.
        QCOMPARE(json.size(), 12);
    }

    void refusesRoleWithoutAFlag()
    {
        QJsonObject json = roleJson();
        // A missing flag must be refused, not read as a denied permission. The message names the
        // key as sent, with underscores, and not the field.
        json.remove("view_cash_closing");
        QVERIFY(decodeError([&] { Role::fromJson(json); }).contains("\"view_cash_closing\""));
    }

    void readsEmployees()
    {
        const Employee e = Employee::fromJson(employeeJson());
        QCOMPARE(e.phone, QStringLiteral("55"));
        QCOMPARE(e.email, QString());
        QCOMPARE(e.accesses.size(), 2);
        QCOMPARE(e.rolName, std::nullopt);
        // The employee has roleId 4, but until withRole is called there are no permissions behind
        // it.
        QVERIFY(!e.allows(RolePermission::acceptPayments));
        QVERIFY(e.worksIn(5));
        // Restaurant 3 is listed with allowed set to false and 7 isn't listed at all; both mean
        // the employee doesn't work there.
        QVERIFY(!e.worksIn(3));
        QVERIFY(!e.worksIn(7));

        // The shift form is more lenient than fromJson: it accepts an employee without pin, roleId
        // or accesses, and phone wins over phoneNumber when both are sent.
        const Employee shiftEmployee = Employee::fromShiftJson(
            jsonObject(R"({"id": 9, "name": "Ana", "phone": "56", "phoneNumber": "55"})"));
        QCOMPARE(shiftEmployee.phone, QStringLiteral("56"));
        QCOMPARE(shiftEmployee.roleId, 0);
        QCOMPARE(shiftEmployee.pin, QString());
        // QJsonObject gives its keys sorted, so the expected list must be in alphabetical order.
        // The accesses are not part of the shift form.
        QCOMPARE(shiftEmployee.toShiftJson().keys(), (QStringList{"email", "id", "name", "phone", "pin", "roleId"}));
    }

    void refusesBadEmployees_data()
    {
        QTest::addColumn<QString>("removed");
        QTest::newRow("pin") << "pin";
        QTest::newRow("roleId") << "roleId";
        QTest::newRow("accesses") << "accesses";
    }

    void refusesBadEmployees()
    {
        QFETCH(QString, removed);
        QJsonObject json = employeeJson();
        json.remove(removed);
        QVERIFY(decodeError([&] { Employee::fromJson(json); }).contains(u'"' + removed + u'"'));
    }

    void joinsRoles()
    {
        const Employee e = Employee::fromJson(employeeJson());
        // The employee's roleId is 4. The first role has id 3 and must be skipped, and the other
        // two both have id 4, so the first match, "Cajero", must win over "Duplicado".
        const QList<Role> roles{Role::fromJson(roleJson({{"id", 3}, {"name", "Otro"}})), Role::fromJson(roleJson()),
                                Role::fromJson(roleJson({{"name", "Duplicado"}}))};
        const Employee joined = e.withRole(roles);
        QCOMPARE(joined.rolName, std::optional<QString>("Cajero"));
        // Going through the values of the enum covers a permission added later without a change to
        // this test.
        for (const RolePermission p : enumValues<RolePermission>())
            QCOMPARE(joined.allows(p), roles.at(1).allows(p));
        QCOMPARE(joined.accesses, e.accesses);

        // an employee whose role is missing keeps working, without any permission
        const Employee orphan = joined.withRole({roles.first()});
        // orphan was made from joined, which already had a role name and permissions, so withRole
        // must clear what an earlier join left behind.
        QCOMPARE(orphan.rolName, std::nullopt);
        for (const RolePermission p : enumValues<RolePermission>())
            QVERIFY(!orphan.allows(p));
        // Only what came from the role is lost; the employee's own fields stay.
        QCOMPARE(orphan.pin, e.pin);
    }

    void employeeWriterUsesFieldNames()
    {
        const Employee e = Employee::fromJson(employeeJson()).withRole({Role::fromJson(roleJson())});
        const QJsonObject json = e.toJson();
        // The names are taken from the entity's field list, so a field that is added but not
        // written fails here. They are sorted because keys() returns them sorted.
        QCOMPARE(json.keys(), ([] {
                     QStringList names = fieldNames<Employee>();
                     names.sort();
                     return names;
                 }()));
        QCOMPARE(json.value("rolName").toString(), QStringLiteral("Cajero"));
        // The accesses keep their order, so index 1 is restaurant 5. The order of keys within the
        // expected object doesn't matter for the comparison.
        QCOMPARE(json.value("accesses").toArray().at(1).toObject(),
                 (QJsonObject{{"restaurantId", 5}, {"allowed", true}}));
    }
};

QTEST_GUILESS_MAIN(TestStaffJson)
#include "test_staff_json.moc"
