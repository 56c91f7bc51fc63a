/*
 * Checks how typed records become bytes in a local box, how they are read back, and what the
 * reader does with incomplete or wrong data. Sample entities are wrapped as a BoxValue, encoded by
 * BoxWriter, and then either rebuilt or merely checked by BoxReader, two ways that must fail
 * alike. The test slots share m_adapters, which has to be filled before the first value is written
 * or read. Faulty records are made by splitting a good one into index and value pairs, changing
 * these and packing them again. Tests that involve the file write through LocalBox or lay down raw
 * bytes in a temporary folder, then open the box to read them.
 */
#include "model/box/box_adapters.h"
#include "model/box/box_error.h"
#include "model/box/box_reader.h"
#include "model/box/box_writer.h"
#include "model/box/local_box.h"
#include "model/fields/time_equality.h"
#include "model/records/typed_records.h"

#include "support/box_test_support.h"
#include "support/temp_home.h"

#include <QTest>
#include <QTimeZone>

#include <functional>

using namespace BoxTest;

namespace {

// Ends in 123 milliseconds, so a format that kept whole seconds would fail the round trip.
const QDateTime kUtc = QDateTime::fromMSecsSinceEpoch(1718000000123, Qt::UTC);

// The id is worked into the name, so two categories differ in their text as well and a mix-up
// shows.
Category category(qint64 id)
{
    Category c;
    c.id = id;
    c.name = QStringLiteral("Bebidas %1").arg(id);
    c.color = QStringLiteral("#FF8800");
    return c;
}

PrintingGroup printingGroup()
{
    PrintingGroup g;
    g.id = 3;
    g.name = QStringLiteral("Cocina");
    g.categories = {category(1), category(2)};
    return g;
}

// Some optional fields are filled and others left empty (image against imageBlack, headerText
// against footerText), so both states go through the record.
Restaurant restaurant()
{
    Restaurant r;
    r.id = 9;
    r.name = QStringLiteral("La Esquina");
    r.phone = QStringLiteral("5512345678");
    r.address = QStringLiteral("Av. Juárez 10");
    r.postalCode = QStringLiteral("06000");
    r.city = QStringLiteral("CDMX");
    r.state = QStringLiteral("CDMX");
    r.description = QStringLiteral("Tacos");
    // The length is given because the fifth of the six bytes is zero, where a plain C string would
    // end.
    r.image = QByteArray("\x89PNG\x00\xff", 6);
    r.imageBlack = std::nullopt;
    r.headerText = QStringLiteral("Bienvenidos");
    r.footerText = std::nullopt;
    r.showCustomerInfo = true;
    r.showComments = false;
    r.suggestedTip = 15;
    return r;
}

// The samples refer to each other by id: 9 is restaurant(), and 77 is shift(), which in turn names
// tpv 4.
Tpv tpv()
{
    Tpv t;
    t.id = 4;
    t.name = QStringLiteral("Caja 1");
    t.restaurantId = 9;
    t.active = true;
    t.currentShiftId = 77;
    return t;
}

// Fills in the role name and permissions, which the employee record inside a shift does not keep.
// Whoever uses this sample there has to clear them first, as shift() does.
Employee employee()
{
    Employee e;
    e.id = 12;
    e.name = QStringLiteral("Ana");
    e.email = QStringLiteral("ana@example.com");
    e.phone = QStringLiteral("555");
    e.roleId = 2;
    e.pin = QStringLiteral("pbkdf2-digest-text");
    EmployeeAccess access;
    access.restaurantId = 9;
    access.allowed = true;
    e.accesses = {access};
    e.rolName = QStringLiteral("Cajero");
    e.acceptPayments = true;
    e.viewCashClosing = true;
    e.modifySettings = true;
    return e;
}

// Has a date because CashFlowModel refuses to be written without one; shift() removes it for its
// own copy.
CashFlow cashFlow()
{
    CashFlow f;
    f.id = 5;
    f.shiftId = 77;
    f.amount = 150.5;
    f.type = CashFlowType::outflow;
    f.comments = QStringLiteral("Gas");
    f.createdAt = kUtc;
    f.disabled = true;
    return f;
}

// Reaches into nested records: a category, a variant and a modifier with an option. The weight
// stays unset, as ArticleModel does not store it.
Article article()
{
    Article a;
    a.id = 100;
    a.name = QStringLiteral("Agua");
    a.description = QStringLiteral("500 ml");
    a.reference = QStringLiteral("R-1");
    a.barcode = QStringLiteral("750100");
    a.price = 20.0;
    a.basePrice = std::nullopt;
    a.cost = 8.25;
    a.quantity = 3;
    a.color = QStringLiteral("#00FF00");
    a.hasVariant = true;
    a.hasModifiers = true;
    a.saleFor = QStringLiteral("WEIGHT");
    a.category = category(1);
    Variant v;
    v.id = 7;
    v.name = QStringLiteral("Grande");
    v.price = std::nullopt;
    v.cost = 1.5;
    v.reference = QStringLiteral("V");
    v.barCode = QStringLiteral("B");
    v.quantity = 2;
    v.hasVariablePrice = true;
    a.variants = {v};
    ModifierOption option;
    option.id = 1;
    option.name = QStringLiteral("Hielo");
    option.price = 0.5;
    option.cost = 0.1;
    Modifier m;
    m.id = 2;
    m.categoryId = 1;
    m.name = QStringLiteral("Extras");
    m.options = {option};
    a.articleModifiers = {m};
    a.hasVariablePrice = true;
    a.quantityToDispatch = 1.5;
    return a;
}

TicketItem ticketItem()
{
    TicketItemModifierOption option;
    option.name = QStringLiteral("Queso");
    option.price = 10;
    option.cost = 2;
    TicketItemModifier modifier;
    modifier.id = 1;
    modifier.modifierId = 2;
    modifier.name = QStringLiteral("Extras");
    modifier.options = {option};
    TicketItem item;
    item.id = 31;
    item.ticketId = 30;
    item.modifiers = {modifier};
    item.name = QStringLiteral("Taco (Grande)");
    item.description = QStringLiteral("d");
    item.price = 45;
    item.basePrice = 40;
    item.cost = 12;
    item.quantity = 2;
    item.weight = 2.0;
    item.saleFor = QStringLiteral("UNIT");
    item.categoryId = 1;
    item.comments = QStringLiteral("sin cebolla");
    item.quantityToDispatch = 1;
    return item;
}

// The times are 60 seconds apart, so swapping createdAt and updatedAt would be noticed. The tpvId
// is left unset because TicketModel does not keep it.
Ticket ticket()
{
    Ticket t;
    t.id = 30;
    t.folio = 1001;
    t.name = QStringLiteral("Mesa 4");
    t.deliveryMethod = QStringLiteral("Comer aquí");
    t.paymentMethod = QStringLiteral("Efectivo");
    t.comments = QStringLiteral("c");
    t.orderType = QStringLiteral("LOCAL");
    t.status = TicketStatus::INPROGRESS;
    t.employee.id = 12;
    t.employee.name = QStringLiteral("Ana");
    t.customer.id = 8;
    t.customer.name = QStringLiteral("Luis");
    t.customer.email = QStringLiteral("luis@example.com");
    t.closedAt = std::nullopt;
    t.items = {ticketItem()};
    t.createdAt = kUtc;
    t.updatedAt = kUtc.addSecs(60);
    t.folio3 = 17;
    return t;
}

// A sample that must come back equal, so it holds only what ShiftModel stores.
Shift shift()
{
    Shift s;
    s.id = 77;
    Employee opener = employee();
    opener.rolName = std::nullopt;
    // A shift's employee record has no place for these or for the role name; left set, they would
    // not come back.
    opener.acceptPayments = opener.viewCashClosing = opener.modifySettings = false;
    s.employee = opener;
    s.tpvId = 4;
    s.restaurantId = 9;
    s.startTime = kUtc;
    s.endTime = std::nullopt;
    s.startAmount = 500;
    s.endAmount = std::nullopt;
    s.cashAmount = 120;
    s.cardAmount = 80;
    s.status = QStringLiteral("OPEN");
    s.createdAt = kUtc;
    s.employeeClosed = std::nullopt;
    // Cash flows inside a shift may lack a date, unlike those stored on their own, and this sample
    // uses that.
    CashFlow flow = cashFlow();
    flow.createdAt = std::nullopt;
    s.cashFlows = {flow};
    s.folio = 3;
    ShiftClosingAmount counted;
    counted.paymentMethod = QStringLiteral("Efectivo");
    counted.amount = 610;
    s.amounts = {counted};
    ShiftPaymentTotal total;
    total.amount = 200;
    total.paymentMethod = QStringLiteral("Tarjeta");
    s.payments = {total};
    return s;
}

Printer printer()
{
    Printer p;
    p.id = 2;
    p.name = QStringLiteral("Barra");
    p.connectionType = PrinterInterface::usb;
    p.paperWidth = PrinterPaperSize::mm72;
    p.paperCutMode = QStringLiteral("partial");
    p.drawerAction = QStringLiteral("pin5");
    p.connectionData.name = QStringLiteral("EPSON");
    p.connectionData.os = QStringLiteral("windows");
    p.connectionData.address = QStringLiteral("USB001");
    p.canPrintReceipts = true;
    p.canPrintGraphics = true;
    p.printingGroups = {printingGroup()};
    return p;
}

// One cell of each kind, with extra1 set on the first and extra2 on the second. samples() picks
// the last cell, the one holding an article, for its single-cell entry.
CatalogPage catalogPage()
{
    CatalogPageCell withCategory;
    withCategory.id = 1;
    withCategory.isCategory = true;
    withCategory.category = category(2);
    withCategory.position = 0;
    withCategory.extra1 = 5;
    CatalogPageCell withArticle;
    withArticle.id = 2;
    withArticle.article = article();
    withArticle.position = 1;
    withArticle.extra2 = 6;
    CatalogPage page;
    page.id = 1;
    page.name = QStringLiteral("Favoritos");
    page.cells = {withCategory, withArticle};
    return page;
}

// Every record type with a full sample, by type id.
QList<std::pair<int, BoxValue>> samples()
{
    // Fields that a record type does not store, such as the email of a payment, stay unset in
    // these samples, since they could not come back from the bytes.
    Payment payment;
    payment.id = 1;
    payment.ticketId = 30;
    payment.amount = 99.99;
    payment.cashReceived = 100;
    payment.paymentMethod = QStringLiteral("Efectivo");
    payment.isPaid = true;
    payment.isAmountEdited = true;
    PaymentMethod method;
    method.id = 1;
    method.name = QStringLiteral("Efectivo");
    KitchenDevice device;
    device.id = 6;
    device.name = QStringLiteral("KDS");
    device.idDevice = QStringLiteral("192.168.0.20");
    device.tpvId = 4;
    device.printingGroups = {printingGroup()};
    AppSettings settings;
    settings.lightTheme = false;
    SessionUser user;
    user.id = 5;
    user.email = QStringLiteral("admin@example.com");
    user.name = QStringLiteral("Admin");
    AppPrefs prefs;
    prefs.restaurant = restaurant();
    prefs.tpv = tpv();
    Role role;
    role.id = 2;
    role.userId = 5;
    role.name = QStringLiteral("Cajero");
    role.acceptPayments = true;
    role.splitMergeTicketsItems = true;
    DeliveryMethod delivery;
    delivery.id = 1;
    delivery.name = QStringLiteral("Para llevar");
    delivery.isDefault = true;
    const Ticket t = ticket();
    const Article a = article();
    const Shift s = shift();
    const Employee e = employee();
    // The same cut as in shift(): what ShiftEmployeeModel does not store is cleared.
    Employee shiftEmployee = e;
    shiftEmployee.rolName = std::nullopt;
    shiftEmployee.acceptPayments = shiftEmployee.viewCashClosing = shiftEmployee.modifySettings = false;

    // Id 23 is skipped, as nothing is registered under it. Several entities appear under two ids
    // because two record types store them: printing groups under 9 and 11, categories under 21 and
    // 22, employees under 26 and 27, cash flows under 19 and 37. Enumerations are values of their
    // own and go through BoxValue::of().
    return {
        {1, storedValue<AppPrefsModel>(prefs)},
        {2, storedValue<RestaurantModel>(restaurant())},
        {3, storedValue<TpvModel>(tpv())},
        {4, storedValue<SessionUserModel>(user)},
        {5, storedValue<PaymentModel>(payment)},
        {6, storedValue<PaymentMethodModel>(method)},
        {7, storedValue<PrinterConnectionDataModel>(printer().connectionData)},
        {8, storedValue<KitchenDeviceModel>(device)},
        {9, storedValue<PrintingGroupRefModel>(printingGroup())},
        {10, storedValue<PrinterModel>(printer())},
        {11, storedValue<PrintingGroupModel>(printingGroup())},
        {12, storedValue<AppSettingsModel>(settings)},
        {13, BoxValue::of(PrinterInterface::usb)},
        {14, BoxValue::of(PrinterPaperSize::mm72)},
        {15, storedValue<EmployeeAccessModel>(e.accesses.first())},
        {16, storedValue<ArticleModel>(a)},
        {17, storedValue<ModifierModel>(a.articleModifiers.first())},
        {18, storedValue<VariantModel>(a.variants.first())},
        {19, storedValue<ShiftCashFlowModel>(s.cashFlows.first())},
        {20, BoxValue::of(CashFlowType::deposit)},
        {21, storedValue<CategoryRefModel>(category(1))},
        {22, storedValue<CategoryModel>(category(2))},
        {24, storedValue<CustomerModel>(t.customer)},
        {25, storedValue<DeliveryMethodModel>(delivery)},
        {26, storedValue<ShiftEmployeeModel>(shiftEmployee)},
        {27, storedValue<EmployeeModel>(e)},
        {28, storedValue<ModifierOptionModel>(a.articleModifiers.first().options.first())},
        {29, storedValue<TicketItemModifierOptionModel>(t.items.first().modifiers.first().options.first())},
        {30, storedValue<TicketItemModel>(t.items.first())},
        {31, storedValue<TicketItemModifierModel>(t.items.first().modifiers.first())},
        {32, storedValue<ShiftModel>(s)},
        {33, storedValue<EmployeeRefModel>(t.employee)},
        {34, storedValue<TicketModel>(t)},
        {35, BoxValue::of(TicketStatus::CLOSED)},
        {36, storedValue<RoleModel>(role)},
        {37, storedValue<CashFlowModel>(cashFlow())},
        {38, storedValue<CatalogPageModel>(catalogPage())},
        {39, storedValue<CatalogPageCellModel>(catalogPage().cells.last())},
        {40, storedValue<ShiftClosingAmountModel>(s.amounts.first())},
        {41, storedValue<ShiftPaymentTotalModel>(s.payments.first())},
    };
}

using Pairs = QList<std::pair<int, BoxValue>>;

} // namespace

// Needed at global scope so that BoxValue can be a test table column.
Q_DECLARE_METATYPE(BoxValue)
using ValueCheck = std::function<bool(const BoxValue&)>;
// The alias gives the macro and QFETCH one plain name for the function type.
Q_DECLARE_METATYPE(ValueCheck)

class TestTypedRecords : public QObject {
    Q_OBJECT

    BoxAdapters m_adapters;

    // Lets a BoxError pass to the caller; the tests about values that must not be written depend
    // on that.
    QByteArray encode(const BoxValue& value) const
    {
        BoxWriter writer(m_adapters);
        writer.writeValue(value);
        return writer.take();
    }

    // Decodes a value; the error text lands in `error`.
    BoxValue decode(const QByteArray& bytes, QString* error = nullptr) const
    {
        // The error text is set on failure and left alone otherwise, so callers start with an
        // empty string and compare it afterwards. The value returned on failure is an empty
        // BoxValue.
        try {
            BoxReader reader(bytes.constData(), bytes.size(), m_adapters);
            return reader.readValue();
        } catch (const BoxError& e) {
            if (error)
                *error = e.message();
            return {};
        }
    }

    // Checks a value the way opening does; the error text lands in `error`.
    void check(const QByteArray& bytes, QString* error) const
    {
        // Walks over the value without handing one back. Unlike in decode(), error must not be
        // null.
        try {
            BoxReader reader(bytes.constData(), bytes.size(), m_adapters);
            reader.checkValue();
        } catch (const BoxError& e) {
            *error = e.message();
        }
    }

    // The (index, value) pairs of a record with fields.
    Pairs pairsOf(const BoxValue& record) const
    {
        // Goes through the bytes so that the pairs come out in the order they are written. An
        // enumeration would not work here: it has its value where a record has its count, as in 43
        // 07.
        const QByteArray bytes = encode(record);
        BoxReader reader(bytes.constData(), bytes.size(), m_adapters);
        // Steps over the type byte, which recordBytes() puts back later from the type id.
        reader.readByte();
        Pairs pairs;
        const int count = reader.readByte();
        for (int i = 0; i < count; ++i) {
            // The index comes before its value in the bytes, so it has to be read in a statement
            // of its own first.
            const int index = reader.readByte();
            pairs.append({index, reader.readValue()});
        }
        return pairs;
    }

    // The reverse of pairsOf(): the type byte, the number of pairs, then each index with its
    // value. Type 6 with two pairs starts with 26 02 in hex. Pairs are written as given, unsorted
    // and with repeats, which the rows about later pairs need.
    QByteArray recordBytes(int typeId, const Pairs& pairs) const
    {
        BoxWriter writer(m_adapters);
        writer.writeByte(quint8(32 + typeId));
        // The count is a single byte, so a record can carry at most 255 pairs.
        writer.writeByte(quint8(pairs.size()));
        for (const auto& [index, value] : pairs) {
            writer.writeByte(quint8(index));
            writer.writeValue(value);
        }
        return writer.take();
    }

    // Works on its own copy, so one set of pairs can serve many rows. If an index occurs more than
    // once, each of its pairs goes.
    static Pairs without(Pairs pairs, int index)
    {
        pairs.removeIf([index](const auto& p) { return p.first == index; });
        return pairs;
    }

    // Changes existing pairs and adds none: an index the record lacks leaves the pairs as they
    // were. To get a repeated index, append to the result.
    static Pairs replaced(Pairs pairs, int index, const BoxValue& value)
    {
        for (auto& p : pairs) {
            if (p.first == index)
                p.second = value;
        }
        return pairs;
    }

private Q_SLOTS:
    // Qt Test calls this before the first test. It has to happen once only, since registering the
    // same records again throws.
    void initTestCase() { registerTypedRecords(m_adapters); }

    void registeredInStartUpOrder()
    {
        // The order of registration, not of ids. A new record type has to be added here at the
        // place where it is registered.
        const QList<int> order{4, 1, 2, 3, 5, 7, 8, 10, 9, 11, 12, 15, 16, 17, 18, 37, 19, 21, 22, 24, 25, 27, 26,
            28, 29, 30, 31, 32, 33, 34, 36, 20, 13, 14, 35, 6, 38, 39, 40, 41};
        QCOMPARE(m_adapters.typeIds(), order);
        QVERIFY(!m_adapters.isRegistered(23));
        QCOMPARE(m_adapters.forTypeId(6)->typeName(), QStringLiteral("PaymentMethodModel"));
        QCOMPARE(m_adapters.forTypeId(35)->typeName(), QStringLiteral("TicketStatus"));
        // A second registration of the same records is refused.
        BoxAdapters again;
        // Uses a set of its own, so the failed second call cannot disturb the shared adapters.
        registerTypedRecords(again);
        QVERIFY_THROWS_EXCEPTION(BoxError, registerTypedRecords(again));
    }

    // Pins the format to literal bytes, which a round trip cannot do: a change made to writer and
    // reader alike would still pass there, while files already on disk would no longer fit.
    void workedExamples()
    {
        PaymentMethod cash;
        cash.id = 1;
        cash.name = QStringLiteral("Efectivo");
        // 26 hex is 32 + 6 for the type, and 02 announces two pairs with the indexes 00 and 01.
        // The text is 04, its length of 8 in four little-endian bytes, and the UTF-8 bytes.
        QCOMPARE(encode(storedValue<PaymentMethodModel>(cash)),
            fromHex("26 02 00 01 000000000000F03F 01 04 08000000 456665637469766F"));

        TempHome home;
        auto opening = LocalBox::open(home.path(), QStringLiteral("AppLocalData"), m_adapters);
        QVERIFY(settled(opening));
        auto box = opening.result();
        AppSettings settings;
        settings.lightTheme = true;
        auto put = box->put(QStringLiteral("settings"), storedValue<AppSettingsModel>(settings));
        // The file may be read only after the put has finished.
        QVERIFY(settled(put));
        // After the key comes the record: 2C hex is 32 + 12, the type id of AppSettingsModel,
        // followed by 01 for its single pair.
        QCOMPARE(readFile(box->path()), fromHex("17000000 0108 73657474696E6773 2C 01 00 0301 76FDE119"));
    }

    void everyRecordRoundTrips_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<BoxValue>("value");
        for (const auto& [id, value] : samples())
            QTest::addRow("type %d", id) << id << value;
    }
    void everyRecordRoundTrips()
    {
        QFETCH(int, typeId);
        QFETCH(BoxValue, value);
        const QByteArray bytes = encode(value);
        // The type byte is 32 plus the type id: 35 gives 67, or 43 in hex. The casts keep char's
        // sign out of the comparison.
        QCOMPARE(quint8(bytes.at(0)), quint8(32 + typeId));
        QString error;
        const BoxValue back = decode(bytes, &error);
        QCOMPARE(error, QString());
        QVERIFY(back == value);
        // Byte equality also covers the fields that entity equality leaves out.
        QCOMPARE(encode(back), bytes);
    }

    // Writes the samples one per key and once more together in a list, then opens the box anew and
    // compares.
    void everyRecordSurvivesTheFile()
    {
        TempHome home;
        const auto all = samples();
        {
            // The inner scope lets go of the first box and its futures before the box is opened
            // again.
            auto opening = LocalBox::open(home.path(), QStringLiteral("AppLocalData"), m_adapters);
            QVERIFY(settled(opening));
            auto box = opening.result();
            // Only the final future is waited for and asked for an error; the loop does not look
            // at those of the single puts.
            QFuture<void> last;
            for (const auto& [id, value] : all)
                last = box->put(QStringLiteral("r%1").arg(id), value);
            last = box->put(QStringLiteral("all"), BoxValue::list([&] {
                BoxValue::List list;
                for (const auto& p : all)
                    list.append(p.second);
                return list;
            }()));
            QVERIFY(settled(last));
            QCOMPARE(errorOf(last), QString());
        }
        auto opening = LocalBox::open(home.path(), QStringLiteral("AppLocalData"), m_adapters);
        QVERIFY(settled(opening));
        QCOMPARE(errorOf(opening), QString());
        auto box = opening.result();
        for (const auto& [id, value] : all)
            QVERIFY2(box->get(QStringLiteral("r%1").arg(id)) == value, qPrintable(QString::number(id)));
        // Just the number of entries is compared here, as the values themselves were compared key
        // by key above.
        QCOMPARE(box->get(QStringLiteral("all")).toList().size(), all.size());
    }

    // A row gives the bytes, the exact error text (empty when reading must succeed) and a check of
    // the value read. Failing rows pass an empty Check(), since there is no value to look at; "64
    // levels" does so too, because there it is enough that reading succeeds.
    void readingRules_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        QTest::addColumn<ValueCheck>("check");
        using Check = std::function<bool(const BoxValue&)>;

        const Pairs ticketPairs = pairsOf(storedValue<TicketModel>(ticket()));
        // For folio3 an absent pair and a null mean the same and read as 0. The payments of a
        // shift below follow the same rule and give an empty list.
        auto folio3Is0 = Check([](const BoxValue& v) { return storedEntity<TicketModel>(v)->folio3 == 0; });
        QTest::newRow("ticket without folio3") << recordBytes(34, without(ticketPairs, 14)) << QString() << folio3Is0;
        QTest::newRow("ticket with null folio3")
            << recordBytes(34, replaced(ticketPairs, 14, BoxValue())) << QString() << folio3Is0;

        const Pairs shiftPairs = pairsOf(storedValue<ShiftModel>(shift()));
        auto noPayments = Check([](const BoxValue& v) { return storedEntity<ShiftModel>(v)->payments.isEmpty(); });
        QTest::newRow("shift without payments") << recordBytes(32, without(shiftPairs, 16)) << QString() << noPayments;
        QTest::newRow("shift with null payments")
            << recordBytes(32, replaced(shiftPairs, 16, BoxValue())) << QString() << noPayments;

        PaymentMethod cash;
        cash.id = 1;
        cash.name = QStringLiteral("Efectivo");
        const Pairs cashPairs = pairsOf(storedValue<PaymentMethodModel>(cash));
        // Indexes the record does not know are passed over, value included, and the known fields
        // still read.
        QTest::newRow("unknown index 20 is ignored")
            << recordBytes(6, cashPairs + Pairs{{20, BoxValue::text(QStringLiteral("?"))}}) << QString()
            << Check([cash](const BoxValue& v) { return storedEntity<PaymentMethodModel>(v) == cash; });
        // Index 1 occurs twice here, first with the cash name and then with "Tarjeta"; the last
        // one counts.
        QTest::newRow("a later pair replaces an earlier one")
            << recordBytes(6, cashPairs + Pairs{{1, BoxValue::text(QStringLiteral("Tarjeta"))}}) << QString()
            << Check([](const BoxValue& v) { return storedEntity<PaymentMethodModel>(v)->name == "Tarjeta"; });
        // For a field that must be there, an absent pair and a null give the same "is missing"
        // error. A value of the wrong type gets the "another kind" text, and text is not
        // converted: "1" does not pass as the integer 1.
        QTest::newRow("missing id")
            << recordBytes(6, without(cashPairs, 0))
            << QStringLiteral("Cannot read PaymentMethodModel: field 0 (id) is missing.") << Check();
        QTest::newRow("null name")
            << recordBytes(6, replaced(cashPairs, 1, BoxValue()))
            << QStringLiteral("Cannot read PaymentMethodModel: field 1 (name) is missing.") << Check();
        QTest::newRow("id stored as text")
            << recordBytes(6, replaced(cashPairs, 0, BoxValue::text(QStringLiteral("1"))))
            << QStringLiteral("Cannot read PaymentMethodModel: field 0 (id) holds a value of another kind.") << Check();

        const Pairs articlePairs = pairsOf(storedValue<ArticleModel>(article()));
        // Both category records hold the same Category entity, yet the field takes only the record
        // type it was declared with. The type id decides, not the content.
        QTest::newRow("article category of the list's record type")
            << recordBytes(16, replaced(articlePairs, 13, storedValue<CategoryModel>(category(1))))
            << QStringLiteral("Cannot read ArticleModel: field 13 (category) holds a value of another kind.") << Check();
        QTest::newRow("article variants holding a category")
            << recordBytes(16, replaced(articlePairs, 14, BoxValue::list({storedValue<CategoryRefModel>(category(1))})))
            << QStringLiteral("Cannot read ArticleModel: field 14 (variants) holds a value of another kind.") << Check();

        // A byte that stands for no declared value does not fail the read but falls back: status 7
        // to OPEN, cash-flow type 3 to none. Writing is stricter, see
        // undeclaredEnumerationValueIsNotWritten().
        QTest::newRow("ticket status byte 7 reads OPEN") << fromHex("43 07") << QString()
            << Check([](const BoxValue& v) { return v.as<TicketStatus>() && *v.as<TicketStatus>() == TicketStatus::OPEN; });
        QTest::newRow("cash-flow type byte 3 reads none") << fromHex("34 03") << QString()
            << Check([](const BoxValue& v) { return v.as<CashFlowType>() && *v.as<CashFlowType>() == CashFlowType::none; });

        // The same entity follows two rules: type 19, used inside a shift, may lack its date,
        // while type 37 must have one.
        CashFlow undated = cashFlow();
        undated.createdAt = std::nullopt;
        QTest::newRow("shift cash flow without a date")
            << encode(storedValue<ShiftCashFlowModel>(undated)) << QString()
            << Check([](const BoxValue& v) { return !storedEntity<ShiftCashFlowModel>(v)->createdAt; });
        // The null is put in through the pairs because the writer itself refuses an undated
        // CashFlowModel.
        QTest::newRow("listed cash flow without a date")
            << recordBytes(37, replaced(pairsOf(storedValue<CashFlowModel>(cashFlow())), 5, BoxValue()))
            << QStringLiteral("Cannot read CashFlowModel: field 5 (createdAt) is missing.") << Check();

        const Pairs restaurantPairs = pairsOf(storedValue<RestaurantModel>(restaurant()));
        // Image bytes may also come as a list of integers, one per byte. These six must give the
        // same image as restaurant().
        QTest::newRow("image as a list of integers")
            << recordBytes(2, replaced(restaurantPairs, 8, BoxValue::intList({0x89, 'P', 'N', 'G', 0, 0xff}))) << QString()
            << Check([](const BoxValue& v) { return storedEntity<RestaurantModel>(v)->image == restaurant().image; });
        // 256 is the first integer that no longer fits a byte. It fails the whole field and is not
        // cut down to 0.
        QTest::newRow("image with an integer beyond a byte")
            << recordBytes(2, replaced(restaurantPairs, 8, BoxValue::intList({256})))
            << QStringLiteral("Cannot read RestaurantModel: field 8 (image) holds a value of another kind.") << Check();

        QTest::newRow("article without variants")
            << recordBytes(16, replaced(articlePairs, 14, BoxValue::list({}))) << QString()
            << Check([](const BoxValue& v) { return storedEntity<ArticleModel>(v)->variants.isEmpty(); });
        // Each element is checked, not just the first: the leading variant is valid and the list
        // is refused all the same.
        QTest::newRow("article variants mixing record types")
            << recordBytes(16, replaced(articlePairs, 14, BoxValue::list({storedValue<VariantModel>(Variant{}),
                storedValue<CategoryRefModel>(category(1))})))
            << QStringLiteral("Cannot read ArticleModel: field 14 (variants) holds a value of another kind.") << Check();
        // A null is no variant, so it is refused and not skipped.
        QTest::newRow("article variants holding a null")
            << recordBytes(16, replaced(articlePairs, 14, BoxValue::list({storedValue<VariantModel>(Variant{}), BoxValue()})))
            << QStringLiteral("Cannot read ArticleModel: field 14 (variants) holds a value of another kind.") << Check();
        // Enumerations are kept apart from integers and from each other: a status does not pass as
        // the number of a folio, nor a cash-flow type as a status.
        QTest::newRow("ticket folio as a ticket status")
            << recordBytes(34, replaced(ticketPairs, 1, BoxValue::of(TicketStatus::OPEN)))
            << QStringLiteral("Cannot read TicketModel: field 1 (folio) holds a value of another kind.") << Check();
        QTest::newRow("ticket status of another enumeration")
            << recordBytes(34, replaced(ticketPairs, 7, BoxValue::of(CashFlowType::none)))
            << QStringLiteral("Cannot read TicketModel: field 7 (status) holds a value of another kind.") << Check();

        // A later pair of the same index replaces the earlier one, whatever either holds.
        QTest::newRow("name replaced by a later null")
            << recordBytes(6, cashPairs + Pairs{{1, BoxValue()}})
            << QStringLiteral("Cannot read PaymentMethodModel: field 1 (name) is missing.") << Check();
        // Here the wrong pair comes first. A reader that judged each pair on arrival would fail
        // before it met the good integer, so the verdict on a field has to wait for its last pair.
        QTest::newRow("id of another kind replaced by a later integer")
            << recordBytes(6, Pairs{{0, BoxValue::text(QStringLiteral("1"))}} + cashPairs) << QString()
            << Check([](const BoxValue& v) { return storedEntity<PaymentMethodModel>(v)->id == 1; });
        // The null must wipe out the 5 read before it; keeping the earlier value would give 5
        // instead of 0.
        QTest::newRow("folio3 replaced by a later null reads 0")
            << recordBytes(34, replaced(ticketPairs, 14, BoxValue::integer(5)) + Pairs{{14, BoxValue()}}) << QString()
            << Check([](const BoxValue& v) { return storedEntity<TicketModel>(v)->folio3 == 0; });
        QTest::newRow("price replaced by a later null reads none")
            << recordBytes(16, replaced(articlePairs, 5, BoxValue::real(3.5)) + Pairs{{5, BoxValue()}}) << QString()
            << Check([](const BoxValue& v) { return !storedEntity<ArticleModel>(v)->price; });
        // The first list holds a null and would be refused by itself, but the later list takes its
        // place and only that one is judged.
        QTest::newRow("variants replaced by a later list")
            << recordBytes(16, replaced(articlePairs, 14, BoxValue::list({BoxValue()}))
                    + Pairs{{14, BoxValue::list({storedValue<VariantModel>(Variant{7})})}})
            << QString()
            << Check([](const BoxValue& v) { return storedEntity<ArticleModel>(v)->variants == QList<Variant>{Variant{7}}; });

        // Builds a text value from raw bytes, valid UTF-8 or not, which a QString could not carry.
        // Four zero bytes hold the place of the length until it is written in at offset 1: C3 A9
        // becomes 04 02000000 C3 A9.
        const auto text = [](const char* hexBytes) {
            const QByteArray bytes = fromHex(hexBytes);
            QByteArray out = fromHex("04 00000000") + bytes;
            qToLittleEndian(quint32(bytes.size()), out.data() + 1);
            return out;
        };
        QTest::newRow("text with an accent") << text("C3 A9") << QString()
            << Check([](const BoxValue& v) { return v.toText() == QStringLiteral("\u00e9"); });
        // C0 AF spells in two bytes a character that fits in one. The rows after it try ED A0 80,
        // which would be the surrogate U+D800, then an A followed by two bytes of a three-byte
        // sequence, and F4 90 80 80, which would be U+110000, one past the last code point.
        QTest::newRow("overlong UTF-8") << text("C0 AF") << QStringLiteral("Invalid UTF-8 text.") << Check();
        QTest::newRow("UTF-8 surrogate") << text("ED A0 80") << QStringLiteral("Invalid UTF-8 text.") << Check();
        QTest::newRow("UTF-8 cut short") << text("41 E2 82") << QStringLiteral("Invalid UTF-8 text.") << Check();
        QTest::newRow("UTF-8 beyond U+10FFFF") << text("F4 90 80 80") << QStringLiteral("Invalid UTF-8 text.") << Check();

        // Each level is a list with one element, and the innermost element is a null. The null
        // counts as a level too, so 63 lists make 64 levels, the deepest that still reads, and 64
        // lists make 65.
        const auto nestedLists = [](int depth) { return fromHex("0A 01000000").repeated(depth) + fromHex("00"); };
        QTest::newRow("64 levels") << nestedLists(63) << QString() << Check();
        QTest::newRow("65 levels") << nestedLists(64) << QStringLiteral("Value nested too deeply.") << Check();
    }
    void readingRules()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        QFETCH(ValueCheck, check);
        QString actual;
        const BoxValue value = decode(bytes, &actual);
        QCOMPARE(actual, error);
        // Calling an empty std::function would throw, so rows without a check stop at the error
        // text.
        if (check)
            QVERIFY(check(value));
        // Opening builds the latest value of each key and only checks the
        // values superseded: the check must fail exactly where reading fails.
        QString checked;
        // this-> is needed because the local check, fetched from the row, hides the member
        // function of that name.
        this->check(bytes, &checked);
        QCOMPARE(checked, error);
    }

    // A catalogue of some megabytes is built on several threads, yet fails
    // exactly where reading it in order fails.
    void largeCatalogueFailsWhereReadingFails_data()
    {
        // Both columns are positions in the list, counted from 0. With two faults the earlier
        // position must give the error, even if another thread meets the later one first.
        QTest::addColumn<int>("missingIdAt"); // -1: none
        QTest::addColumn<int>("unknownTypeAt"); // -1: none
        QTest::addColumn<QString>("error");
        const QString missing = QStringLiteral("Cannot read ArticleModel: field 0 (id) is missing.");
        // The number in the message is the raw type byte: 32 + 99 gives 131.
        const QString unknown = QStringLiteral("Cannot read, unknown typeId: 131. Did you forget to register an adapter?");
        QTest::newRow("intact") << -1 << -1 << QString();
        QTest::newRow("article without id") << 1200 << -1 << missing;
        QTest::newRow("article without id before an unknown record") << 1200 << 2000 << missing;
        QTest::newRow("unknown record before an article without id") << 2000 << 1200 << unknown;
    }
    void largeCatalogueFailsWhereReadingFails()
    {
        QFETCH(int, missingIdAt);
        QFETCH(int, unknownTypeAt);
        QFETCH(QString, error);
        QList<Article> articles;
        // The list header is its type byte and four bytes for the count. The count is written in
        // on the next line and must match the number of turns in the loop.
        QByteArray list = fromHex("0A") + QByteArray(4, '\0');
        qToLittleEndian(quint32(3000), list.data() + 1);
        for (int i = 0; i < 3000; ++i) {
            Article a = article();
            a.id = i + 1;
            // The long text is there for its size, about 500 bytes per article, to bring the list
            // over the limit checked below.
            a.description = QStringLiteral("Descripción %1 ").arg(i).repeated(30);
            articles.append(a);
            // One article loses pair 0, its id. The unknown record is nothing but its type byte,
            // because the reader cannot get past that byte anyway.
            if (i == missingIdAt)
                list += recordBytes(16, without(pairsOf(storedValue<ArticleModel>(a)), 0));
            else if (i == unknownTypeAt)
                list += QByteArray(1, char(32 + 99));
            else
                list += encode(storedValue<ArticleModel>(a));
        }
        // Guards the test itself: should the samples shrink, the list might no longer be large
        // enough to be split over threads.
        QVERIFY(list.size() > 2000000);
        TempHome home;
        // The faults exist only as bytes, so they go straight into the file, under the box name in
        // lower case. The key literal is in two parts because in one the a of "articles" would be
        // taken as a further hex digit of \x08. Its 10 bytes are the two leading ones and the
        // eight letters.
        writeFile(home.filePath(QStringLiteral("applocaldata.box")),
            frameAround(QByteArray("\x01\x08" "articles", 10) + list));
        auto opening = LocalBox::open(home.path(), QStringLiteral("AppLocalData"), m_adapters);
        QVERIFY(settled(opening));
        // Built on first use: the read, not the opening, meets the error,
        // and then reads the key as absent.
        QCOMPARE(errorOf(opening), QString());
        QCOMPARE(droppedErrorOf(*opening.result(), QStringLiteral("articles")), error);
        if (error.isEmpty())
            QCOMPARE(storedEntities<ArticleModel>(opening.result()->get(QStringLiteral("articles"))), std::optional(articles));
        else
            QVERIFY(!opening.result()->containsKey(QStringLiteral("articles")));
    }

    // A large catalogue reads back as written, one list or one article per
    // key: texts that repeat at once, only after a run of unique ones, in
    // another field, or never; empty and non-ASCII ones.
    void catalogueReadsBackWithSharedTexts_data()
    {
        QTest::addColumn<bool>("oneList");
        QTest::newRow("one list, built on several threads") << true;
        QTest::newRow("one article per key") << false;
    }
    // Both layouts store the same articles, so a difference between them points to how the value
    // is built and not to its content.
    void catalogueReadsBackWithSharedTexts()
    {
        QFETCH(bool, oneList);
        QList<Article> articles;
        for (int i = 0; i < 4000; ++i) {
            Article a = article();
            a.id = i + 1;
            a.name = QStringLiteral("Artículo %1").arg(i);
            // Seven long descriptions take turns, so each one repeats after a short distance.
            a.description = QStringLiteral("Descripción %1 ").arg(i % 7).repeated(20);
            // The first 1000 references are unique; from then on only R-0, R-1 and R-2 occur, with
            // article 1000 getting R-1. Texts thus begin to repeat only after a long run that
            // never did.
            a.reference = i < 1000 ? QStringLiteral("R-%1").arg(i) : QStringLiteral("R-%1").arg(i % 3);
            // Odd articles carry their description again in a second field, and even ones have an
            // empty barcode.
            a.barcode = i % 2 ? a.description : QString();
            // Pads to six digits: 3 gives #000003.
            a.color = QStringLiteral("#%1").arg(i % 5, 6, 10, QLatin1Char('0'));
            a.saleFor = i % 3 ? QStringLiteral("UNIT") : QStringLiteral("WEIGHT");
            a.category = category(i % 4);
            // In each tenth article the variant shares its name with the category, a repeat that
            // crosses from one nested record to another. For i = 10 that is the name of
            // category(2).
            a.variants[0].name = i % 10 ? QStringLiteral("Grande") : a.category.name;
            // Stays the same for 500 articles in a row, which makes eight names in all.
            a.articleModifiers[0].name = QStringLiteral("Modificador %1").arg(i / 500);
            articles.append(a);
        }
        TempHome home;
        const QString name = QStringLiteral("AppLocalData");
        {
            auto opening = LocalBox::open(home.path(), name, m_adapters);
            QVERIFY(settled(opening));
            auto box = opening.result();
            QFuture<void> last;
            if (oneList) {
                last = box->put(QStringLiteral("articles"), storedList<ArticleModel>(articles));
            } else {
                // As above, the test waits for the last put alone before it lets the box go.
                for (const Article& a : articles)
                    last = box->put(QStringLiteral("a%1").arg(a.id), storedValue<ArticleModel>(a));
            }
            QVERIFY(settled(last));
            QCOMPARE(errorOf(last), QString());
        }
        auto opening = LocalBox::open(home.path(), name, m_adapters);
        QVERIFY(settled(opening));
        QCOMPARE(errorOf(opening), QString());
        auto box = opening.result();
        if (oneList) {
            // Opening must leave the large list unbuilt, so that the get() below is what builds
            // it.
            QVERIFY(!box->isBuilt(QStringLiteral("articles")));
            const BoxValue back = box->get(QStringLiteral("articles"));
            // Comparing the sizes first gives a short failure before thousands of articles are
            // compared.
            QVERIFY(back.toList().size() == articles.size());
            // The bytes also cover what article equality leaves out.
            QCOMPARE(encode(back), encode(storedList<ArticleModel>(articles)));
            QCOMPARE(storedEntities<ArticleModel>(back), std::optional(articles));
            return;
        }
        for (const Article& a : articles) {
            const BoxValue back = box->get(QStringLiteral("a%1").arg(a.id));
            QCOMPARE(encode(back), encode(storedValue<ArticleModel>(a)));
            QCOMPARE(storedEntity<ArticleModel>(back), std::optional(a));
        }
    }

    // Fixes the index of single fields. Files on disk know a field by its index alone, so moving
    // one would make stored data read into the wrong place or fail.
    void indexesFollowTheRecordNotTheEntity_data()
    {
        QTest::addColumn<BoxValue>("record");
        QTest::addColumn<int>("index");
        QTest::addColumn<BoxValue>("expected");
        const Restaurant r = restaurant();
        // City is 4 and postal code 5, the other way round from how restaurant() fills them. As
        // both are texts, a swap would raise no error on reading.
        QTest::newRow("restaurant city") << storedValue<RestaurantModel>(r) << 4 << BoxValue::text(r.city);
        QTest::newRow("restaurant postal code") << storedValue<RestaurantModel>(r) << 5 << BoxValue::text(r.postalCode);
        // The two flags get opposite values, so that exchanging indexes 9 and 10 shows.
        Printer p = printer();
        p.canPrintGraphics = true;
        p.canPrintReceiptsAutomatic = false;
        QTest::newRow("printer graphics") << storedValue<PrinterModel>(p) << 9 << BoxValue::boolean(true);
        QTest::newRow("printer automatic") << storedValue<PrinterModel>(p) << 10 << BoxValue::boolean(false);
        QTest::newRow("printer interface") << storedValue<PrinterModel>(p) << 2 << BoxValue::of(PrinterInterface::usb);
        // ticket() leaves closedAt empty, so it is set here to have a value to find at index 9.
        Ticket t = ticket();
        t.closedAt = kUtc;
        QTest::newRow("ticket closedAt") << storedValue<TicketModel>(t) << 9 << BoxValue::dateTime(kUtc);
        QTest::newRow("ticket customer") << storedValue<TicketModel>(t) << 10 << storedValue<CustomerModel>(t.customer);
        const TicketItem item = ticketItem();
        QTest::newRow("item cost") << storedValue<TicketItemModel>(item) << 6 << BoxValue::real(item.cost);
        QTest::newRow("item basePrice") << storedValue<TicketItemModel>(item) << 12 << BoxValue::real(*item.basePrice);
        // The quantity must be stored as an integer and not as a real, although the weight beside
        // it is a fraction.
        QTest::newRow("item quantity is an integer") << storedValue<TicketItemModel>(item) << 7 << BoxValue::integer(2);
        const Shift sh = shift();
        // Two records of a method and an amount lay them out in opposite order: a closing amount
        // starts with the method, a payment total with the amount.
        QTest::newRow("closing amount method first")
            << storedValue<ShiftClosingAmountModel>(sh.amounts.first()) << 0 << BoxValue::text(QStringLiteral("Efectivo"));
        QTest::newRow("payment total amount first")
            << storedValue<ShiftPaymentTotalModel>(sh.payments.first()) << 0 << BoxValue::real(200);
        QTest::newRow("employee role name") << storedValue<EmployeeModel>(employee()) << 7
                                            << BoxValue::text(QStringLiteral("Cajero"));
        QTest::newRow("employee last permission") << storedValue<EmployeeModel>(employee()) << 16 << BoxValue::boolean(true);
        QTest::newRow("role first permission") << storedValue<RoleModel>(Role{}) << 3 << BoxValue::boolean(false);
    }
    void indexesFollowTheRecordNotTheEntity()
    {
        QFETCH(BoxValue, record);
        QFETCH(int, index);
        QFETCH(BoxValue, expected);
        const Pairs pairs = pairsOf(record);
        // Records write their indexes from 0 upwards without gaps, so a pair's place in the list
        // is also its index.
        for (int i = 0; i < pairs.size(); ++i)
            QCOMPARE(pairs[i].first, i);
        // Must come before the access below: a failed QVERIFY leaves the function, and an index
        // out of range is not looked up.
        QVERIFY(index < pairs.size());
        QVERIFY(pairs[index].second == expected);
    }

    // Sets fields that the record types have no place for and expects them gone after a round
    // trip. Anyone who needs such a value after a restart cannot get it from the box.
    void fieldsTheRecordsDoNotKeep()
    {
        Payment payment;
        payment.id = 1;
        payment.email = QStringLiteral("cliente@example.com");
        QVERIFY(!storedEntity<PaymentModel>(decode(encode(storedValue<PaymentModel>(payment))))->email);

        Article weighed = article();
        weighed.weight = 1.25;
        QVERIFY(!storedEntity<ArticleModel>(decode(encode(storedValue<ArticleModel>(weighed))))->weight);

        Ticket receipt = ticket();
        receipt.tpvId = 4;
        QVERIFY(!storedEntity<TicketModel>(decode(encode(storedValue<TicketModel>(receipt))))->tpvId);

        // Employee details are cut down inside a shift: role name and permissions are dropped,
        // while pin and accesses stay.
        Shift withBoss = shift();
        withBoss.employee = employee();
        const Employee back = storedEntity<ShiftModel>(decode(encode(storedValue<ShiftModel>(withBoss))))->employee;
        QVERIFY(!back.rolName);
        QVERIFY(!back.acceptPayments && !back.viewCashClosing && !back.modifySettings);
        QCOMPARE(back.pin, employee().pin);
        QCOMPARE(back.accesses, employee().accesses);

        SessionUser user;
        user.id = 5;
        user.email = QStringLiteral("admin@example.com");
        user.token = QStringLiteral("secret-bearer-token");
        const QByteArray stored = encode(storedValue<SessionUserModel>(user));
        // Searches the bytes themselves, so it shows that the token is not written at all, and not
        // merely ignored when reading.
        QVERIFY(!stored.contains("secret-bearer-token"));
        QCOMPARE(storedEntity<SessionUserModel>(decode(stored))->token, QString());
    }

    // A ticket's times read back as the same instant and the same kind of
    // time (in UTC or not); its texts keep every character.
    void ticketsKeepTheirTimesAndTexts_data()
    {
        QTest::addColumn<QDateTime>("closedAt");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inUtc");
        const QDateTime utc = QDateTime::fromMSecsSinceEpoch(1709316300123, Qt::UTC);
        const QString name = QStringLiteral("Mesa 4");
        QTest::newRow("UTC") << utc << name << true;
        // Three ways to express UTC, by spec, by a zero offset and by zone, all count as UTC after
        // reading.
        QTest::newRow("offset zero") << utc.toOffsetFromUtc(0) << name << true;
        QTest::newRow("the UTC zone") << utc.toTimeZone(QTimeZone::utc()) << name << true;
        // Expects false on any machine, even one whose own zone has no offset: the kind of time
        // counts, not the distance from UTC.
        QTest::newRow("local") << utc.toLocalTime() << name << false;
        QTest::newRow("Mexico City") << utc.toTimeZone(QTimeZone("America/Mexico_City")) << name << false;
        // U+FEFF at the start of a text is also the byte order mark, which a UTF-8 decoder may
        // swallow. Here it belongs to the name and has to survive.
        QTest::newRow("name with a leading mark") << utc << QString(QChar(0xFEFF)) + name << true;
    }
    void ticketsKeepTheirTimesAndTexts()
    {
        QFETCH(QDateTime, closedAt);
        QFETCH(QString, name);
        QFETCH(bool, inUtc);
        Ticket t = ticket();
        t.closedAt = closedAt;
        t.name = name;
        QString error;
        const auto back = storedEntity<TicketModel>(decode(encode(storedValue<TicketModel>(t)), &error));
        QCOMPARE(error, QString());
        QVERIFY(back);
        QCOMPARE(back->name, name);
        // Only UTC or not is compared, so a time from a named zone need not come back with that
        // zone.
        QCOMPARE(isUtcTime(*back->closedAt), inUtc);
        // Compares to the millisecond; the sample ends in 123.
        QCOMPARE(back->closedAt->toMSecsSinceEpoch(), closedAt.toMSecsSinceEpoch());
        QVERIFY(*back == t);
    }

    // Since the reader replaces an unknown byte with a fallback, a status of 7 would silently come
    // back as OPEN. The writer therefore throws, both for a status inside a record and for an
    // enumeration on its own.
    void undeclaredEnumerationValueIsNotWritten()
    {
        Ticket t = ticket();
        t.status = static_cast<TicketStatus>(7);
        QVERIFY_THROWS_EXCEPTION(BoxError, encode(storedValue<TicketModel>(t)));
        QVERIFY_THROWS_EXCEPTION(BoxError, encode(BoxValue::of(static_cast<CashFlowType>(-1))));
    }

    // Keeps the writer in step with the reader, which rejects a type 37 record without a date. The
    // same entity as a ShiftCashFlowModel can be written.
    void listedCashFlowWithoutDateIsNotWritten()
    {
        CashFlow undated = cashFlow();
        undated.createdAt = std::nullopt;
        QVERIFY_THROWS_EXCEPTION(BoxError, encode(storedValue<CashFlowModel>(undated)));
    }

    void storedListsHelpers()
    {
        PaymentMethod a;
        a.id = 1;
        a.name = QStringLiteral("Efectivo");
        PaymentMethod b;
        b.id = 2;
        b.name = QStringLiteral("Tarjeta");
        const BoxValue list = decode(encode(storedList<PaymentMethodModel>({a, b})));
        // The result is an optional, so an empty list and no list differ: the stored empty list
        // below comes back as a present list without elements.
        QCOMPARE(storedEntities<PaymentMethodModel>(list), std::optional(QList<PaymentMethod>{a, b}));
        QCOMPARE(storedEntities<PaymentMethodModel>(decode(encode(storedList<PaymentMethodModel>({})))),
            std::optional(QList<PaymentMethod>{}));
        // The same list asked for as another record type, or a null in place of a list, gives no
        // list at all rather than a partial or empty one.
        QVERIFY(!storedEntities<CategoryModel>(list));
        QVERIFY(!storedEntities<PaymentMethodModel>(BoxValue()));
    }
};

// Runs without a GUI application; the .moc include belongs after the class, whose Q_OBJECT macro
// needs it in a .cpp file.
QTEST_GUILESS_MAIN(TestTypedRecords)
#include "test_typed_records.moc"
