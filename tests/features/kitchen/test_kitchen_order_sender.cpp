/*
 * Checks the kitchen sender end to end: orders and cancellations go in as lines, and the JSON that
 * reaches loopback listeners is compared with what each screen should get. A test builds a
 * Fixture, stores devices pointing at listener addresses, runs a send, then polls the listeners
 * and reads the undelivered list. Devices must be stored before the send, because routing goes by
 * the printing groups in the local store. Failed sends are followed through retry, dismissal and a
 * simulated restart. Tests about time limits hold a ManualClock and move it by hand while a send
 * is still pending.
 */
#include "core/kitchen/kitchen_order_sender.h"
#include "core/kitchen/undelivered_kitchen_messages.h"
#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/registry/service_registry.h"
#include "features/kitchen/kitchen_module.h"
#include "features/kitchen/presentation/sender/kitchen_order_controller.h"
#include "features/kitchen/presentation/undelivered/undelivered_kitchen_message_list.h"
#include "model/records/typed_records.h"
#include "features/kitchen/data/kitchen_screen_client.h"
#include "support/kitchen_screen_listener.h"
#include "support/manual_clock.h"
#include "support/run_task.h"
#include "support/sample_lines.h"
#include "support/shared_records.h"
#include "support/simulator_fixture.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

// Lets the enum be a column type for addColumn and QFETCH, which pass values through Qt's metatype
// system. The macro has to stand at global scope, ahead of those uses.
Q_DECLARE_METATYPE(KitchenScreenListener::Behaviour)

namespace {

Category category(qint64 id)
{
    return Category{id, QStringLiteral("Categoría %1").arg(id), QStringLiteral("#FF0000")};
}

// Builds the group's categories from bare ids, in the given order. The same id in two groups
// yields equal categories, which is how a test makes one line belong to several groups.
PrintingGroup group(qint64 id, const QList<qint64>& categories)
{
    PrintingGroup g{id, QStringLiteral("Grupo %1").arg(id), {}};
    for (qint64 c : categories)
        g.categories.append(category(c));
    return g;
}

KitchenDevice device(qint64 id, const QString& address, const QList<PrintingGroup>& groups)
{
    return KitchenDevice{id, QStringLiteral("Pantalla %1").arg(id), address, 1, groups};
}

// The sent flag lands in isReadOnly, the mark by which an order send tells old lines from new
// ones. The name built here, such as "Artículo 31", is what the message tests expect back.
OrderItem line(qint64 id, qint64 categoryId, bool sent = false)
{
    OrderItem item = SampleLines::unitLine(id, QStringLiteral("Artículo %1").arg(id), 10, 1, category(categoryId));
    item.isReadOnly = sent;
    return item;
}

// Text that isn't a JSON object gives an empty object, so a malformed message shows up as missing
// values in the comparisons that follow.
QJsonObject parsed(const QByteArray& message)
{
    return QJsonDocument::fromJson(message).object();
}

// Keeps the order of the products array, so comparisons with this list also check the order of the
// lines. A message without products gives an empty list.
QList<qint64> productIds(const QByteArray& message)
{
    QList<qint64> ids;
    for (const QJsonValue& product : parsed(message).value(QStringLiteral("products")).toArray())
        ids.append(product.toObject().value(QStringLiteral("id")).toInteger());
    return ids;
}

// The sender as the application registers it, over a real local store.
struct Fixture {
    // Declared first and so destroyed last: the folder is still there while the registry and the
    // objects it holds go away.
    TempHome home;
    ServiceRegistry registry;
    std::shared_ptr<KitchenOrderSender> sender;
    std::shared_ptr<UndeliveredKitchenMessages> undelivered;

    // copyStoreFrom: a folder whose store file this one starts with, as the
    // program does after a restart.
    explicit Fixture(const QString& copyStoreFrom = {})
    {
        // The copy has to happen before the sender is resolved below, since that is when the
        // lazily registered store can first be opened on this folder. The file is named after the
        // box in lower case.
        if (!copyStoreFrom.isEmpty()) {
            const QString file = LocalStore::kBoxName.toLower() + QStringLiteral(".box");
            QFile::copy(QDir(copyStoreFrom).filePath(file), QDir(home.path()).filePath(file));
        }
        // Registration only records factories; nothing is built until the first get. The client
        // and the store can therefore be added after the module, as long as that happens before
        // the sender is resolved.
        registerKitchenModule(registry);
        // The sender never calls the back office; its repository holds a client all the same.
        registry.registerLazySingleton<ApiClient>([](ServiceRegistry&) {
            return std::make_shared<ApiClient>(std::make_shared<QNetworkAccessManager>(),
                                               std::make_shared<InMemoryCredentialStore>(),
                                               SimulatorFixture::refusedBaseUrl());
        });
        // The path is captured by value, so the factory doesn't reach back into the Fixture when
        // it finally runs.
        registry.registerLazySingleton<LocalStore>(
            [folder = home.path()](ServiceRegistry&) { return std::make_shared<LocalStore>(folder); });
        // Resolving must come after every registration above, because it builds the sender
        // together with what it depends on.
        sender = registry.get<KitchenOrderSender>();
        undelivered = registry.get<UndeliveredKitchenMessages>();
    }

    // Replaces the whole stored device list and waits for the save to end, so the next send or
    // retry sees it. Calling it again with the same device id and another address simulates a
    // screen that moved.
    void store(const QList<KitchenDevice>& devices)
    {
        runTask(registry.get<LocalStore>()->saveLocal(StoreKeys::kitchenDevices,
                                                      storedList<KitchenDeviceModel>(devices)));
    }

    // Every change of the undelivered list is on disk.
    void flush()
    {
        // Polling keeps the event loop running, which lets the pending write finish. Call this
        // before another Fixture copies the store file, or the copy may lack the latest change.
        const QFuture<void> written = registry.get<UndeliveredKitchenMessageList>()->flushed();
        QTRY_VERIFY(written.isFinished());
    }

    // The state is read from the controller behind the sender interface. Casting to a reference
    // throws std::bad_cast if another implementation is registered, instead of giving a null
    // pointer.
    KitchenOrderState state() const { return dynamic_cast<KitchenOrderController&>(*sender).state(); }

    // Sends with fixed texts and ticket 42, values that messageKeysAndTypes and the undelivered
    // list test compare against. It returns once the send has ended, but a listener may still be
    // reading, so tests poll for its messages.
    void sendOrder(const QList<OrderItem>& lines, bool resendAll = false)
    {
        runTask(sender->sendOrderToKitchenDevices(QStringLiteral("Ana López"), QStringLiteral("Sin prisa"), 42, lines,
                                                  QStringLiteral("Mesa 4"), resendAll));
    }
};

} // namespace

// The kitchen sender against loopback listeners that stand in for the screens.
class TestKitchenOrderSender : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ensureSharedRecordsRegistered(); }

    void routesLinesByTheDevicesPrintingGroups()
    {
        Fixture f;
        KitchenScreenListener kitchen, bar, idle;
        QVERIFY(kitchen.isListening() && bar.isListening() && idle.isListening());
        // Categories 1 and 2 go to the kitchen and 3 to the bar. Device 3 has no groups and device
        // 4 only handles category 7; both share the idle listener, so a single connection count
        // covers them.
        f.store({device(1, kitchen.address(), {group(1, {1, 2})}), device(2, bar.address(), {group(2, {3})}),
                 device(3, idle.address(), {}), device(4, idle.address(), {group(4, {7})})});

        f.sendOrder({line(10, 1), line(11, 3), line(12, 2), line(13, 9)});

        QTRY_COMPARE(kitchen.messages().size(), 1);
        QTRY_COMPARE(bar.messages().size(), 1);
        QCOMPARE(productIds(kitchen.messages().first()), QList<qint64>({10, 12}));
        QCOMPARE(productIds(bar.messages().first()), QList<qint64>({11}));
        // A device without groups, or whose groups hold none of the lines, is not contacted.
        QCOMPARE(idle.connections(), 0);
        QCOMPARE(f.state().status, BlocDataStatus::success);
        QVERIFY(f.undelivered->messages().isEmpty());
    }

    void sendsNewLinesUnlessAllAreResent_data()
    {
        QTest::addColumn<QList<OrderItem>>("lines");
        QTest::addColumn<bool>("resendAll");
        QTest::addColumn<QList<qint64>>("sent");

        const QList<OrderItem> mixed = {line(1, 1, true), line(2, 1), line(3, 1, true), line(4, 1)};
        QTest::newRow("new lines only") << mixed << false << QList<qint64>{2, 4};
        QTest::newRow("resend all, in order") << mixed << true << QList<qint64>{1, 2, 3, 4};
        QTest::newRow("all already sent") << QList<OrderItem>{line(1, 1, true), line(3, 1, true)} << false
                                          << QList<qint64>{};
    }

    void sendsNewLinesUnlessAllAreResent()
    {
        QFETCH(QList<OrderItem>, lines);
        QFETCH(bool, resendAll);
        QFETCH(QList<qint64>, sent);
        Fixture f;
        KitchenScreenListener screen;
        QVERIFY(screen.isListening());
        f.store({device(1, screen.address(), {group(1, {1})})});

        f.sendOrder(lines, resendAll);

        // With nothing new to send the screen isn't even contacted, so no empty message may
        // arrive. There is no message to poll for, hence the early return.
        if (sent.isEmpty()) {
            QCOMPARE(screen.connections(), 0);
            return;
        }
        QTRY_COMPARE(screen.messages().size(), 1);
        QCOMPARE(productIds(screen.messages().first()), sent);
    }

    void cancellationsGoOncePerGroupAndAreMarked()
    {
        Fixture f;
        KitchenScreenListener screen;
        QVERIFY(screen.isListening());
        f.store({device(1, screen.address(), {group(1, {1, 2}), group(2, {2, 5}), group(3, {8})})});

        // The line goes in with isCanceled false and must still arrive as true: the mark comes
        // from the cancelling call, not from the line.
        OrderItem flagged = line(21, 1);
        flagged.isCanceled = false;
        runTask(f.sender->sendCancelledItemsToKitchenDevices(QStringLiteral("Ana López"),
                                                             {flagged, line(22, 2, true), line(23, 5)},
                                                             QStringLiteral("Cliente se fue"), 42,
                                                             QStringLiteral("Mesa 4")));

        // One message per group holding cancelled lines; a line of two groups is in both.
        QTRY_COMPARE(screen.messages().size(), 2);
        // The messages arrive in the order of the device's groups, so the positions can be
        // compared directly.
        QCOMPARE(productIds(screen.messages().at(0)), QList<qint64>({21, 22}));
        QCOMPARE(productIds(screen.messages().at(1)), QList<qint64>({22, 23}));
        for (const QByteArray& message : screen.messages()) {
            for (const QJsonValue& product : parsed(message).value(QStringLiteral("products")).toArray())
                QCOMPARE(product.toObject().value(QStringLiteral("isCanceled")).toBool(), true);
        }
    }

    // The exact compact text a kitchen screen receives; every product has
    // the same keys, whatever the line.
    void orderMessageIsTheExactCompactText_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("employee");
        QTest::addColumn<QString>("comments");
        QTest::addColumn<qint64>("ticketId");
        QTest::addColumn<QList<OrderItem>>("lines");
        QTest::addColumn<QString>("ticketName");
        QTest::addColumn<QString>("expected");

        // Each text holds something JSON must escape, a quote or a backslash, while the ñ stays as
        // plain UTF-8. The variant's name is added to the product name in brackets, giving Tacos
        // "al pastor" (Orden).
        OrderItem tacos = line(7, 1);
        tacos.quantity = 3;
        tacos.name = QStringLiteral("Tacos \"al pastor\"");
        tacos.variantSelected = Variant{.id = 2, .name = QStringLiteral("Orden"), .price = 12.0};
        tacos.comments = QStringLiteral("sin cebolla\\piña");
        // Set to true although the expected text says false: an order message writes isCanceled as
        // false whatever the line holds.
        tacos.isCanceled = true;
        tacos.modifiersSelected = {Modifier{5, 1, QStringLiteral("Salsas"),
                                            {ModifierOption{9, QStringLiteral("Verde"), 12, 0.1}}}};
        // A blank variant adds no brackets, so the name stays "Artículo 8".
        OrderItem plain = line(8, 1);
        plain.variantSelected = Variant::blank();
        // The time is given as local time, so the expected orderedAt is the same in any time zone
        // the test runs in. Prices and costs are written with a decimal part, 12 as 12.0, while
        // ids and quantities are whole numbers.
        QTest::newRow("escaped texts, a variant, a blank variant")
            << QDateTime(QDate(2026, 3, 14), QTime(12, 5, 9), Qt::LocalTime) << QStringLiteral("Ana")
            << QStringLiteral("Mesa\tjunto") << qint64(42) << QList<OrderItem>{tacos, plain} << QStringLiteral("Mesa 4")
            << QString::fromUtf8(
                   "{\"id\":42,\"name\":\"Mesa 4\",\"comments\":\"Mesa\\tjunto\",\"employee\":\"Ana\",\"products\":["
                   "{\"id\":7,\"qty\":3,\"name\":\"Tacos \\\"al pastor\\\" (Orden)\",\"comments\":\"sin cebolla\\\\piña\",\"modifiers\":["
                   "{\"id\":5,\"categoryId\":1,\"name\":\"Salsas\",\"options\":[{\"id\":9,\"name\":\"Verde\",\"price\":12.0,\"cost\":0.1}]}],"
                   "\"isPrepared\":false,\"isCanceled\":false},"
                   "{\"id\":8,\"qty\":1,\"name\":\"Artículo 8\",\"comments\":\"\",\"modifiers\":[],\"isPrepared\":false,\"isCanceled\":false}],"
                   "\"deliveryMethod\":\"COMER AQUI\",\"orderedAt\":\"2026-03-14T12:05:09\"}");

        // 0.750 kg of barbacoa at 420 per kilo, with an option, next to a unit line.
        OrderItem barbacoa = line(54, 1);
        // The price is the weight times the price per kilo, 0.75 × 420 = 315. None of these
        // figures reach the screen: the message shows qty 1, the line's count, and has no weight
        // key.
        barbacoa.name = QStringLiteral("Barbacoa por kilo");
        barbacoa.saleFor = QStringLiteral("WEIGHT");
        barbacoa.price = 315;
        barbacoa.basePrice = 420;
        barbacoa.weight = 0.75;
        barbacoa.quantityToDispatch = 0.75;
        barbacoa.modifiersSelected = {Modifier{3, 1, QStringLiteral("Extras"),
                                               {ModifierOption{21, QStringLiteral("Queso"), 12, 4}}}};
        OrderItem tortillas = line(62, 1);
        tortillas.name = QStringLiteral("Orden de tortillas");
        tortillas.quantity = 2;
        QTest::newRow("a weighed line next to a unit line")
            << QDateTime(QDate(2026, 3, 14), QTime(20, 41, 3), Qt::LocalTime) << QStringLiteral("Lucía") << QString()
            << qint64(57) << QList<OrderItem>{barbacoa, tortillas} << QStringLiteral("Mesa 12")
            << QString::fromUtf8(
                   "{\"id\":57,\"name\":\"Mesa 12\",\"comments\":\"\",\"employee\":\"Lucía\",\"products\":["
                   "{\"id\":54,\"qty\":1,\"name\":\"Barbacoa por kilo\",\"comments\":\"\",\"modifiers\":["
                   "{\"id\":3,\"categoryId\":1,\"name\":\"Extras\",\"options\":[{\"id\":21,\"name\":\"Queso\",\"price\":12.0,\"cost\":4.0}]}],"
                   "\"isPrepared\":false,\"isCanceled\":false},"
                   "{\"id\":62,\"qty\":2,\"name\":\"Orden de tortillas\",\"comments\":\"\",\"modifiers\":[],\"isPrepared\":false,\"isCanceled\":false}],"
                   "\"deliveryMethod\":\"COMER AQUI\",\"orderedAt\":\"2026-03-14T20:41:03\"}");
    }

    void orderMessageIsTheExactCompactText()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, employee);
        QFETCH(QString, comments);
        QFETCH(qint64, ticketId);
        QFETCH(QList<OrderItem>, lines);
        QFETCH(QString, ticketName);
        QFETCH(QString, expected);
        // The clock must be set before the send, since orderedAt is taken from it. Declared ahead
        // of the fixture, it also outlives the objects that read it.
        ManualClock clock(now);
        Fixture f;
        KitchenScreenListener screen;
        QVERIFY(screen.isListening());
        f.store({device(1, screen.address(), {group(1, {1})})});

        // Called directly because the fixture's sendOrder has fixed texts, while here each row
        // brings its own.
        runTask(f.sender->sendOrderToKitchenDevices(employee, comments, ticketId, lines, ticketName));

        QTRY_COMPARE(screen.messages().size(), 1);
        // Comparing the raw text also pins the key order and number format, which are lost once
        // the message is parsed.
        QCOMPARE(QString::fromUtf8(screen.messages().first()), expected);
        // Every product, weighed or not, carries exactly these keys.
        QStringList productKeys{"id", "qty", "name", "comments", "modifiers", "isPrepared", "isCanceled"};
        // QJsonObject returns its keys sorted, so the expected list has to be sorted too.
        productKeys.sort();
        for (const QJsonValue& product : parsed(screen.messages().first()).value(QStringLiteral("products")).toArray())
            QCOMPARE(product.toObject().keys(), productKeys);
    }

    void messageKeysAndTypes_data()
    {
        // A path names the way into the message, with steps split by slashes and numbers as array
        // positions. The type is checked in each row, the value only where a valid QVariant is
        // given.
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("value");

        QTest::newRow("ticket id") << "id" << int(QJsonValue::Double) << QVariant(42);
        QTest::newRow("ticket name") << "name" << int(QJsonValue::String) << QVariant("Mesa 4");
        QTest::newRow("ticket comments") << "comments" << int(QJsonValue::String) << QVariant("Sin prisa");
        QTest::newRow("employee") << "employee" << int(QJsonValue::String) << QVariant("Ana López");
        QTest::newRow("products") << "products" << int(QJsonValue::Array) << QVariant();
        QTest::newRow("always the same delivery method") << "deliveryMethod" << int(QJsonValue::String)
                                                         << QVariant("COMER AQUI");
        QTest::newRow("ordered at") << "orderedAt" << int(QJsonValue::String) << QVariant();
        QTest::newRow("line id") << "products/0/id" << int(QJsonValue::Double) << QVariant(31);
        QTest::newRow("quantity") << "products/0/qty" << int(QJsonValue::Double) << QVariant(1);
        QTest::newRow("line name") << "products/0/name" << int(QJsonValue::String) << QVariant("Artículo 31");
        QTest::newRow("line comments") << "products/0/comments" << int(QJsonValue::String) << QVariant("");
        QTest::newRow("modifiers") << "products/0/modifiers" << int(QJsonValue::Array) << QVariant();
        QTest::newRow("prepared") << "products/0/isPrepared" << int(QJsonValue::Bool) << QVariant(false);
        QTest::newRow("cancelled") << "products/0/isCanceled" << int(QJsonValue::Bool) << QVariant(false);
        // Undefined is the type QJsonValue reports for a missing key, so these two rows assert
        // that weight is absent rather than null or zero.
        QTest::newRow("a unit line has no weight") << "products/0/weight" << int(QJsonValue::Undefined) << QVariant();
        QTest::newRow("nor has a weighed line") << "products/1/weight" << int(QJsonValue::Undefined) << QVariant();
        QTest::newRow("a weighed line's count") << "products/1/qty" << int(QJsonValue::Double) << QVariant(1);
    }

    void messageKeysAndTypes()
    {
        QFETCH(QString, path);
        QFETCH(int, type);
        QFETCH(QVariant, value);
        Fixture f;
        KitchenScreenListener screen;
        QVERIFY(screen.isListening());
        f.store({device(1, screen.address(), {group(1, {1})})});
        // Sent second, so it is products/1 in the paths. Its quantity stays 1 despite the weight
        // of 0.75, which is what the count row expects.
        OrderItem weighed = line(32, 1);
        weighed.saleFor = QStringLiteral("KG");
        weighed.weight = 0.75;
        f.sendOrder({line(31, 1), weighed});
        QTRY_COMPARE(screen.messages().size(), 1);

        QJsonValue at = parsed(screen.messages().first());
        // For "products/0/id", "products" isn't a number and is looked up as a key, "0" picks the
        // first element, and "id" is a key again. A step that leads nowhere gives Undefined
        // instead of failing.
        for (const QString& step : path.split(u'/')) {
            bool index = false;
            const int i = step.toInt(&index);
            at = index ? at.toArray().at(i) : at.toObject().value(step);
        }
        // The type is compared first, so a number sent as a string fails here and isn't hidden by
        // QVariant's conversions below.
        QCOMPARE(int(at.type()), type);
        if (value.isValid())
            QCOMPARE(at.toVariant(), value);
    }

    void orderedAtIsLocalTimeWithoutZone()
    {
        Fixture f;
        KitchenScreenListener screen;
        QVERIFY(screen.isListening());
        f.store({device(1, screen.address(), {group(1, {1})})});
        f.sendOrder({line(1, 1)});
        QTRY_COMPARE(screen.messages().size(), 1);
        const QString orderedAt = parsed(screen.messages().first()).value(QStringLiteral("orderedAt")).toString();
        // A date and time to the second, like 2026-03-14T12:05:09, takes 19 characters.
        // Milliseconds, a Z or an offset would make it longer.
        QCOMPARE(orderedAt.size(), 19);
        QVERIFY(QDateTime::fromString(orderedAt, QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")).isValid());
    }

    void unreachableDeviceIsListedAndDeliveredOnceOnRetry()
    {
        Fixture f;
        const QString deadAddress = KitchenScreenListener::unusedAddress();
        KitchenScreenListener bar;
        QVERIFY(!deadAddress.isEmpty() && bar.isListening());
        // Both groups hold category 1, so the one line goes to both devices and the bar's copy can
        // later serve as the reference for the retried message.
        f.store({device(1, deadAddress, {group(1, {1})}), device(2, bar.address(), {group(2, {1})})});

        f.sendOrder({line(5, 1)});

        // The other device still gets its message.
        QTRY_COMPARE(bar.messages().size(), 1);
        // A copy of the list, so the entry's id can still be used after the retry has removed the
        // entry.
        QList<UndeliveredKitchenMessage> listed = f.undelivered->messages();
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.first().deviceId, qint64(1));
        QCOMPARE(listed.first().deviceAddress, deadAddress);
        QCOMPARE(listed.first().ticketId, qint64(42));
        QCOMPARE(listed.first().ticketName, QStringLiteral("Mesa 4"));
        QCOMPARE(listed.first().error, QStringLiteral("La pantalla de cocina rechazó la conexión"));

        // The screen is back: a retry delivers the very same message, once.
        KitchenScreenListener back(KitchenScreenListener::Behaviour::record, deadAddress);
        QVERIFY(back.isListening());
        // The spy has to be in place before the retry, or the signal for the removed entry would
        // be missed.
        QSignalSpy changed(f.undelivered.get(), &UndeliveredKitchenMessages::changed);
        QCOMPARE(runTask(f.undelivered->retry(listed.first().id)), true);
        QTRY_COMPARE(back.messages().size(), 1);
        // Equal byte for byte, orderedAt included: a retry sends the kept text and doesn't build
        // the order anew.
        QCOMPARE(back.messages().first(), bar.messages().first());
        QVERIFY(f.undelivered->messages().isEmpty());
        QVERIFY(changed.size() >= 1);
        // The id is no longer listed, so the retry answers false and opens no second connection,
        // which keeps a screen from showing the same order twice.
        QCOMPARE(runTask(f.undelivered->retry(listed.first().id)), false);
        QCOMPARE(back.connections(), 1);
    }

    void retryGoesToTheAddressStoredNow()
    {
        Fixture f;
        const QString oldAddress = KitchenScreenListener::unusedAddress();
        f.store({device(1, oldAddress, {group(1, {1})})});
        f.sendOrder({line(5, 1)});
        QCOMPARE(f.undelivered->messages().size(), 1);

        KitchenScreenListener moved;
        QVERIFY(moved.isListening());
        // Same device id, new address. The message was kept while the old address was stored, so
        // it can only arrive here if the retry looks the device up again.
        f.store({device(1, moved.address(), {group(1, {1})})});
        runTask(f.undelivered->retryAll());
        QTRY_COMPARE(moved.messages().size(), 1);
        QVERIFY(f.undelivered->messages().isEmpty());
    }

    void stalledDeviceEndsWithinTheTimeLimitWithoutDelayingOthers()
    {
        ManualClock clock;
        Fixture f;
        KitchenScreenListener stalled(KitchenScreenListener::Behaviour::stall), bar;
        QVERIFY(stalled.isListening() && bar.isListening());
        f.store({device(1, stalled.address(), {group(1, {1})}), device(2, bar.address(), {group(1, {1})})});

        bool done = false;
        // The send has to stay pending while the clock is moved, so it isn't run through runTask,
        // which would wait for its end. The lambda is kept in a named variable because the
        // coroutine uses its captures after the first suspension, and they live in the lambda
        // object.
        const auto body = [&]() -> QCoro::Task<void> {
            QCoro::Task<void> sending = f.sender->sendOrderToKitchenDevices(
                QStringLiteral("Ana"), {}, 9, {line(5, 1)}, QStringLiteral("Barra"));
            co_await std::move(sending);
            done = true;
        };
        QCoro::Task<void> running = body();

        // The bar has its message while the other screen still holds up the send, so devices
        // aren't served one after another. Until the limit passes, the stalled message isn't
        // listed as undelivered.
        QTRY_COMPARE(bar.messages().size(), 1);
        QVERIFY(!done);
        QVERIFY(f.undelivered->messages().isEmpty());
        // Checks both sides of the limit: at 4999 ms the send is still waiting, and one more
        // millisecond, 5000 in all, ends it.
        clock.advance(4999ms);
        QVERIFY(!done);
        clock.advance(1ms);
        // Polled because the coroutine may need a turn of the event loop to resume after the clock
        // has moved.
        QTRY_VERIFY(done);
        QCOMPARE(f.undelivered->messages().size(), 1);
        QCOMPARE(f.undelivered->messages().first().error, QStringLiteral("La pantalla de cocina no respondió a tiempo"));
    }

    void screenThatDropsTheConnectionKeepsTheMessage()
    {
        Fixture f;
        KitchenScreenListener dropping(KitchenScreenListener::Behaviour::closeEarly);
        QVERIFY(dropping.isListening());
        f.store({device(1, dropping.address(), {group(1, {1})})});
        // A long order: far more than the connection holds before the screen drops it.
        QList<OrderItem> lines;
        // The comments alone come to 60000 × 200 = 12,000,000 characters, so the message can't be
        // handed over whole before the connection closes. A short order could fit in the socket
        // buffers and look delivered.
        for (int i = 0; i < 60000; ++i) {
            OrderItem item = line(i, 1);
            item.comments = QString(200, u'x');
            lines.append(item);
        }
        f.sendOrder(lines);
        QCOMPARE(f.undelivered->messages().size(), 1);
        QCOMPARE(f.undelivered->messages().first().deviceId, qint64(1));
    }

    void screenThatTakesNothingKeepsTheMessage_data()
    {
        QTest::addColumn<KitchenScreenListener::Behaviour>("behaviour");
        // One screen takes no bytes and the other takes a few; a partly read message must count as
        // undelivered just the same.
        QTest::newRow("accepts and never reads") << KitchenScreenListener::Behaviour::neverRead;
        QTest::newRow("reads 1 KB and stops") << KitchenScreenListener::Behaviour::readThenStall;
    }

    void screenThatTakesNothingKeepsTheMessage()
    {
        QFETCH(KitchenScreenListener::Behaviour, behaviour);
        ManualClock clock;
        Fixture f;
        // Held in an optional so the listener can be destroyed halfway through the test, which
        // frees its address for the one that replaces it.
        std::optional<KitchenScreenListener> screen(std::in_place, behaviour);
        QVERIFY(screen->isListening());
        const QString address = screen->address();
        f.store({device(1, address, {group(1, {1})})});
        // Far more than the screen's buffer holds.
        QList<OrderItem> lines;
        // The comments add up to 200 × 200 = 40,000 characters, well above the 1 KB that the
        // second kind of screen reads.
        for (int i = 0; i < 200; ++i) {
            OrderItem item = line(i, 1);
            item.comments = QString(200, u'x');
            lines.append(item);
        }
        bool done = false;
        const auto body = [&]() -> QCoro::Task<void> {
            QCoro::Task<void> sending = f.sender->sendOrderToKitchenDevices(
                QStringLiteral("Ana"), {}, 9, lines, QStringLiteral("Mesa 7"));
            co_await std::move(sending);
            done = true;
        };
        QCoro::Task<void> running = body();
        // Waits until the send is under way, so that the clock isn't moved before the time limit
        // has started to count.
        QTRY_COMPARE(f.undelivered->inFlight(), 1);
        // Real time passes while the manual clock stands still. A send that wrongly counted as
        // delivered once its bytes were queued would have the chance to finish here and be caught.
        QTest::qWait(100);
        QVERIFY(!done);
        clock.advance(KitchenScreenClient::kTimeLimit);
        QTRY_VERIFY(done);
        QCOMPARE(f.undelivered->messages().size(), 1);
        // A message that timed out must leave the in-flight count as it enters the undelivered
        // list, and not be counted in both.
        QCOMPARE(f.undelivered->inFlight(), 0);

        // The screen reads again: one retry delivers the message once.
        screen.reset();
        // Takes the address over from the destroyed listener, so the retry reaches a working
        // screen without any change to the stored device.
        KitchenScreenListener back(KitchenScreenListener::Behaviour::record, address);
        QVERIFY(back.isListening());
        QCOMPARE(runTask(f.undelivered->retry(f.undelivered->messages().first().id)), true);
        QTRY_COMPARE(back.messages().size(), 1);
        // All 200 lines arrive, so the retry starts the message from its beginning and doesn't
        // continue where the first attempt stopped.
        QCOMPARE(productIds(back.messages().first()).size(), 200);
        QVERIFY(f.undelivered->messages().isEmpty());
    }

    void undeliveredMessagesAreListedAgainAfterARestart()
    {
        const QString deadAddress = KitchenScreenListener::unusedAddress();
        QVERIFY(!deadAddress.isEmpty());
        Fixture before;
        before.store({device(1, deadAddress, {group(1, {1})})});
        before.sendOrder({line(5, 1)});
        QCOMPARE(before.undelivered->messages().size(), 1);
        const UndeliveredKitchenMessage lost = before.undelivered->messages().first();
        // The next fixture copies the store file while this one is still alive, so the entry must
        // be on disk by then.
        before.flush();

        Fixture after(before.home.path());
        // Polled because the list may not be loaded yet when the constructor returns.
        QTRY_COMPARE(after.undelivered->messages().size(), 1);
        const UndeliveredKitchenMessage listed = after.undelivered->messages().first();
        QCOMPARE(listed.ticketName, lost.ticketName);
        QCOMPARE(listed.deviceName, lost.deviceName);
        QCOMPARE(listed.error, lost.error);

        KitchenScreenListener back(KitchenScreenListener::Behaviour::record, deadAddress);
        QVERIFY(back.isListening());
        QCOMPARE(runTask(after.undelivered->retry(listed.id)), true);
        QTRY_COMPARE(back.messages().size(), 1);
        QCOMPARE(productIds(back.messages().first()), QList<qint64>{5});
        // Writes the removal to disk. Without it the third fixture could copy a file that still
        // holds the delivered message.
        after.flush();

        Fixture last(after.home.path());
        // An empty list could also mean that loading hasn't finished, so the check waits a little
        // to give a leftover entry time to appear.
        QTest::qWait(50);
        QVERIFY(last.undelivered->messages().isEmpty());
    }

    void anAddressWithLeadingZerosIsReadAsDecimal()
    {
        Fixture f;
        KitchenScreenListener screen;
        QVERIFY(screen.isListening());
        // 127.x.y.z written with three digits a part: octal would be elsewhere.
        QStringList parts = screen.address().split(u'.');
        for (QString& part : parts)
            part = part.rightJustified(3, u'0');
        f.store({device(1, parts.join(u'.'), {group(1, {1})})});
        f.sendOrder({line(5, 1)});
        QTRY_COMPARE(screen.messages().size(), 1);
        QVERIFY(f.undelivered->messages().isEmpty());
    }

    void dismissedMessagesLeaveTheList()
    {
        Fixture f;
        // One device with two groups: the cancellation yields two messages for the same
        // unreachable screen.
        f.store({device(1, KitchenScreenListener::unusedAddress(), {group(1, {1}), group(2, {2})})});
        runTask(f.sender->sendCancelledItemsToKitchenDevices(QStringLiteral("Ana"), {line(1, 1), line(2, 2)}, {}, 3,
                                                             QStringLiteral("Mesa 1")));
        // The second group's message is kept untried with the first's.
        QList<UndeliveredKitchenMessage> listed = f.undelivered->messages();
        QCOMPARE(listed.size(), 2);
        QVERIFY(listed.at(0).cancellation && listed.at(1).cancellation);
        // Dismissing by id removes just that entry; the other stays until dismissAll. Nothing is
        // sent in either case.
        f.undelivered->dismiss(listed.at(0).id);
        QCOMPARE(f.undelivered->messages().size(), 1);
        f.undelivered->dismissAll();
        QVERIFY(f.undelivered->messages().isEmpty());
    }

    void storedDevicesDecideTheStatus_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("status");
        // An empty stored list is a valid answer: there is nobody to send to and the send
        // succeeds. When no list was ever stored, the sender can't know the devices and reports a
        // failure.
        QTest::newRow("no device stored") << true << int(BlocDataStatus::success);
        QTest::newRow("nothing downloaded") << false << int(BlocDataStatus::failure);
    }

    void storedDevicesDecideTheStatus()
    {
        QFETCH(bool, stored);
        QFETCH(int, status);
        Fixture f;
        if (stored)
            f.store({});
        f.sendOrder({line(1, 1)});
        QCOMPARE(int(f.state().status), status);
        // Both cases in one comparison: the state's message is empty on success and has text on
        // failure. Neither case leaves an undelivered entry, as no device was addressed.
        QCOMPARE(f.state().message.isEmpty(), stored);
        QVERIFY(f.undelivered->messages().isEmpty());
    }
};

// Supplies main and the application object that the event loop, and with it sockets and polling,
// relies on. The moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(TestKitchenOrderSender)
#include "test_kitchen_order_sender.moc"
