/*
 * Runs the terminal download against a simulated back office and a real local store, then reads
 * the store back to see what was written. DownloadFixture signs in and seeds stale data, so that
 * replaced, kept and untouched values can be told apart. Failure tests compare snapshots taken
 * before and after the download, and the last test cuts the store's file writes short.
 * ScreenFixture wraps the same download in the real root view to follow the page through success,
 * failure, retry and the way back.
 */
#include "support/file_size_limit.h"
#include "support/run_task.h"
#include "support/shared_records.h"
#include "support/session_store_fixture.h"
#include "support/simulator_fixture.h"

#include "core/local_store/store_keys.h"
#include "ui/messages/snack_bar_host.h"
#include "core/registry/service_registry.h"
#include "ui/root/pos_app.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "features/session/sync/data/sync_remote_data_source_impl.h"
#include "features/session/pin/data/pin_local_data_source_impl.h"
#include "core/result/exceptions.h"
#include "core/result/failure.h"
#include "features/session/sync/data/sync_repository_impl.h"
#include "features/session/pin_and_sync_module.h"
#include "features/session/sync/presentation/get_data_page.h"
#include "features/session/pin_and_sync_routes.h"
#include "features/session/pin/presentation/pin_code_page.h"
#include "model/records/typed_records.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QPushButton>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace std::chrono_literals;

constexpr qint64 kRestaurant = 1;
constexpr qint64 kTpv = 1; // "Caja principal": one printer, one kitchen screen, no open shift

// The terminal choice stored before the download, with a stale restaurant
// and a stale shift id.
AppPrefs storedChoice()
{
    // The shift id 9 matches oldShift(), so prefs and shift agree before the download. It
    // summarises as "Nombre viejo|1|9".
    AppPrefs prefs;
    prefs.restaurant.id = kRestaurant;
    prefs.restaurant.name = QStringLiteral("Nombre viejo");
    prefs.tpv.id = kTpv;
    prefs.tpv.name = QStringLiteral("Caja principal");
    prefs.tpv.restaurantId = kRestaurant;
    prefs.tpv.currentShiftId = 9;
    return prefs;
}

// The shift that the terminal choice points at. The fixture saves it straight to the store, past
// the writer, so its pin text is stored as written here.
Shift oldShift()
{
    Shift shift;
    shift.id = 9;
    shift.tpvId = kTpv;
    shift.restaurantId = kRestaurant;
    shift.employee.id = 1;
    shift.employee.pin = QStringLiteral("digest");
    return shift;
}

// The download over the simulator and a real store.
struct DownloadFixture {
    SimulatorFixture sim;
    SessionStoreFixture data;
    // Declared after the simulator and the store it works with, so it is destroyed before them.
    std::shared_ptr<SyncRepositoryImpl> repository;

    // Passing false leaves out the terminal choice but still seeds the shift and the payment
    // method.
    explicit DownloadFixture(bool withChoice = true)
    {
        sim.signIn();
        // Keeps the "no answer" row short: the request gives up after one second.
        sim.api()->setTimeout(1s);
        repository = std::make_shared<SyncRepositoryImpl>(std::make_shared<SyncRemoteDataSourceImpl>(sim.api()),
                                                          data.writer());
        if (withChoice)
            runTask(data.store()->saveLocal(StoreKeys::appPrefs, storedValue<AppPrefsModel>(storedChoice())));
        runTask(data.store()->saveLocal(StoreKeys::shift, storedValue<ShiftModel>(oldShift())));
        // Method 9 is not among the downloaded ones, so a list that was merged instead of replaced
        // would show it.
        runTask(data.store()->saveLocal(StoreKeys::paymentMethods,
                                        storedList<PaymentMethodModel>({PaymentMethod{9, QStringLiteral("Vales")}})));
        // Comes last so that the requests of the sign-in are not counted as part of the download.
        sim.simulator().clearRequests();
    }

    Result<Unit> download() { return runTask(repository->downloadTerminalData(kRestaurant, kTpv)); }
};

// Decodes the value as a list of R and joins one text per entity with commas. An empty list gives
// an empty text, which stays distinct from "not a list".
template <typename R, typename Show>
QString listSummary(const BoxValue& value, Show show)
{
    const auto entities = storedEntities<R>(value);
    if (!entities)
        return QStringLiteral("not a list");
    QStringList parts;
    for (const auto& entity : *entities)
        parts << show(entity);
    return parts.join(u',');
}

// A short text of what a key holds, enough to tell right from wrong.
QString summary(const QString& key, const BoxValue& value)
{
    // Tested before any decoding, so an absent or cleared value reads "null" whatever its key.
    if (value.isNull())
        return QStringLiteral("null");
    if (key == StoreKeys::employees) {
        return listSummary<EmployeeModel>(value, [](const Employee& e) {
            // The bool prints as 1 or 0, so employee 4, who takes no payments, reads "4:Mesero:0".
            // A missing role name leaves the middle part empty.
            return QStringLiteral("%1:%2:%3").arg(e.id).arg(e.rolName.value_or(QString())).arg(e.acceptPayments);
        });
    }
    if (key == StoreKeys::roles)
        return listSummary<RoleModel>(value, [](const Role& r) { return QString::number(r.id); });
    if (key == StoreKeys::paymentMethods) {
        return listSummary<PaymentMethodModel>(value, [](const PaymentMethod& m) {
            return QStringLiteral("%1:%2").arg(m.id).arg(m.name);
        });
    }
    if (key == StoreKeys::printers)
        return listSummary<PrinterModel>(value, [](const Printer& p) { return QString::number(p.id); });
    if (key == StoreKeys::kitchenDevices)
        return listSummary<KitchenDeviceModel>(value, [](const KitchenDevice& d) { return QString::number(d.id); });
    // Long lists are reduced to their count. A value that does not decode counts as 0 and so
    // cannot match the expected number.
    if (key == StoreKeys::categories)
        return QString::number(storedEntities<CategoryModel>(value).value_or(QList<Category>()).size());
    if (key == StoreKeys::deliveryMethods)
        return QString::number(storedEntities<DeliveryMethodModel>(value).value_or(QList<DeliveryMethod>()).size());
    if (key == StoreKeys::articles)
        return QString::number(storedEntities<ArticleModel>(value).value_or(QList<Article>()).size());
    if (key == StoreKeys::appPrefs) {
        // Name, terminal id and shift id. An absent shift id reads -1, which keeps it apart from a
        // stored 0.
        const auto prefs = storedEntity<AppPrefsModel>(value);
        return prefs ? QStringLiteral("%1|%2|%3")
                           .arg(prefs->restaurant.name)
                           .arg(prefs->tpv.id)
                           .arg(prefs->tpv.currentShiftId.value_or(-1))
                     : QStringLiteral("not prefs");
    }
    if (key == StoreKeys::shift) {
        const auto shift = storedEntity<ShiftModel>(value);
        return shift ? QString::number(shift->id) : QStringLiteral("not a shift");
    }
    // A key without a branch above gives a text that no row expects, so the row fails instead of
    // passing unnoticed.
    return QStringLiteral("?");
}

} // namespace

class TestSyncDownload : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void requestsInOrder();
    void storeAfterDownload_data();
    void storeAfterDownload();
    void failureWritesNothing_data();
    void failureWritesNothing();
    void saltUnavailableWritesNothing();
    void withoutTerminalChoice();
    void cashRule_data();
    void cashRule();
    void openShiftIsStoredWithDigests();
    void screenGoesToFirstAccess();
    void screenShowsFailure();
    void failedScreenOffersRetryAndWayBack();
    void errorKeyOfEachRequest_data();
    void errorKeyOfEachRequest();
    void storeWriteFailingPartWay_data();
    void storeWriteFailingPartWay();

private:
    // Number of articles in the simulator's own data, read once in initTestCase and compared after
    // each download in storeAfterDownload.
    int m_articles = 0;
};

void TestSyncDownload::initTestCase()
{
    SimulatorFixture sim;
    QVERIFY(sim.isReady());
    m_articles = int(sim.simulator().data().rows(QStringLiteral("articles")).size());
    // With no articles, the later count would also match a list that failed to decode.
    QVERIFY(m_articles > 0);
}

void TestSyncDownload::requestsInOrder()
{
    DownloadFixture f;
    QVERIFY(f.sim.isReady());
    QVERIFY(f.download().isValue());
    QStringList seen;
    for (const SimRequest& request : f.sim.simulator().requests())
        seen << request.method + u' ' + request.path;
    // The terminal is read twice: first for its printers, then after the employees for its open
    // shift. No shift request follows, because this terminal has none open.
    const QStringList expected = {
        "POST /articles/search", "GET /categories",        "GET /deliveryMethods",
        "GET /restaurants/1",    "GET /tpv/1",             "GET /tpv/printers/1",
        "GET /screen-devices/tpv/1", "POST /employees/search", "GET /tpv/1",
        "GET /roles",            "GET /paymentMethods",
    };
    // Compares the whole list, so an extra, missing or reordered request fails as well.
    QCOMPARE(seen, expected);
    const SimRequest& search = f.sim.simulator().requests().first();
    QCOMPARE(*search.jsonObject(), (QJsonObject{{"search", ""}, {"restaurantId", kRestaurant}}));
    // Index 3 is the restaurant request in the list above.
    QCOMPARE(f.sim.simulator().requests().at(3).query.queryItemValue(QStringLiteral("images")), QStringLiteral("true"));
}

void TestSyncDownload::storeAfterDownload_data()
{
    // Each row names one key and repeats the whole download on a fresh fixture.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    // Employees 5, 6 and 7 have no allowed access to restaurant 1.
    QTest::newRow("employees") << StoreKeys::employees
                               << "1:Administrador:1,2:Gerente:1,3:Cajero:1,4:Mesero:0";
    QTest::newRow("roles") << StoreKeys::roles << "1,2,3,4";
    QTest::newRow("paymentMethods") << StoreKeys::paymentMethods << "1:Efectivo,2:Tarjeta,3:Transferencia";
    QTest::newRow("printers") << StoreKeys::printers << "1";
    QTest::newRow("kitchenDevices") << StoreKeys::kitchenDevices << "1";
    QTest::newRow("categories") << StoreKeys::categories << "10";
    QTest::newRow("deliveryMethods") << StoreKeys::deliveryMethods << "3";
    // The old name is replaced and the stale shift id 9 becomes 0, while the chosen terminal
    // stays.
    QTest::newRow("app_prefs") << StoreKeys::appPrefs << "La Cazuela de Doña Lupe|1|0";
    // The seeded shift 9 is cleared, since the terminal has no open shift.
    QTest::newRow("shift") << StoreKeys::shift << "null";
}

void TestSyncDownload::storeAfterDownload()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    DownloadFixture f;
    QVERIFY(f.download().isValue());
    QCOMPARE(summary(key, runTask(f.data.store()->loadLocal(key))), expected);
    QCOMPARE(summary(StoreKeys::articles, runTask(f.data.store()->loadLocal(StoreKeys::articles))),
             QString::number(m_articles));
    // PINs are kept only as digests.
    const auto employees = storedEntities<EmployeeModel>(runTask(f.data.store()->loadLocal(StoreKeys::employees)));
    // Also refuses an empty list, for which the loop below would check nothing.
    QVERIFY(employees && !employees->isEmpty());
    for (const Employee& e : *employees)
        QCOMPARE(e.pin.size(), 2 * PinDigester::kKeyBytes);
}

void TestSyncDownload::failureWritesNothing_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("key"); // the error text's key in the answer
    QTest::newRow("articles") << "POST" << "/articles/search" << "error";
    QTest::newRow("categories") << "GET" << "/categories" << "error";
    QTest::newRow("delivery methods") << "GET" << "/deliveryMethods" << "error";
    // The restaurant answer carries its error text under "message", unlike the other rows with a
    // server error.
    QTest::newRow("restaurant") << "GET" << "/restaurants/{id}" << "message";
    QTest::newRow("terminal") << "GET" << "/tpv/{id}" << "error";
    QTest::newRow("printer") << "GET" << "/tpv/printers/{id}" << "error";
    QTest::newRow("kitchen screens") << "GET" << "/screen-devices/tpv/{tpvId}" << "error";
    QTest::newRow("employees") << "POST" << "/employees/search" << "error";
    QTest::newRow("roles") << "GET" << "/roles" << "error";
    QTest::newRow("payment methods") << "GET" << "/paymentMethods" << "error";
    // An empty key selects an answer that is not JSON, and "-" in the next row selects no answer
    // at all.
    QTest::newRow("not json") << "GET" << "/roles" << "";
    QTest::newRow("no answer") << "GET" << "/paymentMethods" << "-";
}

void TestSyncDownload::failureWritesNothing()
{
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QString, key);
    DownloadFixture f;
    // Taken after the fixture has seeded its stale values, so the final compare also proves that
    // those survive.
    const QMap<QString, BoxValue> before = f.data.snapshot();
    // The path makes the text differ from row to row, so a message from another request would not
    // match.
    const QString text = QStringLiteral("Falla en ") + path;
    if (key.isEmpty())
        f.sim.simulator().setFault(method, path, SimFault::notJson());
    else if (key == QLatin1String("-"))
        f.sim.simulator().setFault(method, path, SimFault::noAnswer());
    else
        f.sim.simulator().setFault(method, path, SimFault::answer(500, {{key, text}, {"otro", "no"}}));

    const Result<Unit> result = f.download();
    QVERIFY(result.isFailure());
    QVERIFY(!result.failure().message().isEmpty());
    // True for "error" and "message", false for "" and "-". Those two rows have no server text to
    // compare, so a non-empty message is enough.
    if (key.size() > 1) {
        QVERIFY(result.failure().isServer());
        QCOMPARE(result.failure().message(), text);
    }
    // Holds even for the payment methods, the last request of the download: ten good answers
    // before it must leave no trace in the store.
    QCOMPARE(f.data.snapshot(), before);
}

void TestSyncDownload::saltUnavailableWritesNothing()
{
    DownloadFixture f;
    const QMap<QString, BoxValue> before = f.data.snapshot();
    // No request is made to fail here. The error comes from the credential store, and the stored
    // data must still be unchanged afterwards.
    f.data.credentials()->setError(QStringLiteral("Almacén seguro bloqueado"));
    const Result<Unit> result = f.download();
    QVERIFY(result.isFailure());
    QCOMPARE(f.data.snapshot(), before);
}

void TestSyncDownload::withoutTerminalChoice()
{
    // Without a stored choice the download still succeeds, but it does not create one.
    DownloadFixture f(false);
    QVERIFY(f.download().isValue());
    QCOMPARE(summary(StoreKeys::appPrefs, runTask(f.data.store()->loadLocal(StoreKeys::appPrefs))), "null");
    // "shift" keeps what it held.
    QCOMPARE(summary(StoreKeys::shift, runTask(f.data.store()->loadLocal(StoreKeys::shift))), "9");
    // Shows that the other lists were written, so the two checks above are not passing on a
    // download that did nothing.
    QCOMPARE(summary(StoreKeys::roles, runTask(f.data.store()->loadLocal(StoreKeys::roles))), "1,2,3,4");
}

void TestSyncDownload::cashRule_data()
{
    QTest::addColumn<QList<PaymentMethod>>("downloaded");
    QTest::addColumn<QList<PaymentMethod>>("stored");
    // The same name under id 5 and the lower-case spelling show that cash is recognised by name,
    // ignoring case, and not by id.
    const PaymentMethod cash{1, "Efectivo"}, card{2, "Tarjeta"}, cashElsewhere{5, "Efectivo"}, lower{4, "efectivo"};
    // An empty download still leaves the terminal with one way to pay.
    QTest::newRow("empty") << QList<PaymentMethod>{} << QList<PaymentMethod>{cash};
    QTest::newRow("with cash") << QList<PaymentMethod>{card, cashElsewhere} << QList<PaymentMethod>{card, cashElsewhere};
    // The added cash entry goes to the front; a list that already has cash keeps its order and
    // gains nothing.
    QTest::newRow("without cash") << QList<PaymentMethod>{card} << QList<PaymentMethod>{cash, card};
    QTest::newRow("any casing is cash") << QList<PaymentMethod>{lower} << QList<PaymentMethod>{lower};
}

void TestSyncDownload::cashRule()
{
    QFETCH(QList<PaymentMethod>, downloaded);
    QFETCH(QList<PaymentMethod>, stored);
    SessionStoreFixture data;
    // Calls the writer directly, so the rule is tested without the simulator's fixed payment
    // methods.
    runTask(data.writer()->savePaymentMethods(downloaded));
    QCOMPARE(storedEntities<PaymentMethodModel>(runTask(data.store()->loadLocal(StoreKeys::paymentMethods))),
             std::optional<QList<PaymentMethod>>(stored));
}

void TestSyncDownload::openShiftIsStoredWithDigests()
{
    SessionStoreFixture data;
    // The writer needs a stored choice to put the new shift id into.
    runTask(data.store()->saveLocal(StoreKeys::appPrefs, storedValue<AppPrefsModel>(storedChoice())));
    Shift shift = oldShift();
    shift.id = 21;
    shift.employee.pin = QStringLiteral("1234");
    // Copied after the PIN is set, so both employees carry "1234" and both must come out as
    // digests.
    shift.employeeClosed = shift.employee;
    runTask(data.writer()->saveCurrentShift(shift));
    const auto stored = storedEntity<ShiftModel>(runTask(data.store()->loadLocal(StoreKeys::shift)));
    QVERIFY(stored);
    QCOMPARE(stored->id, qint64(21));
    // Uses the fixture's own digester, which has to give the same result for the same PIN as the
    // writer's.
    const QString digest = runTask(data.digester()->digest(QStringLiteral("1234")));
    QCOMPARE(stored->employee.pin, digest);
    QCOMPARE(stored->employeeClosed->pin, digest);
    // Only the shift part changes, from 9 to 21; the old restaurant name stays because no
    // restaurant was downloaded.
    QCOMPARE(summary(StoreKeys::appPrefs, runTask(data.store()->loadLocal(StoreKeys::appPrefs))),
             "Nombre viejo|1|21");
}

namespace {

// The download screen inside the real root view.
struct ScreenFixture {
    // What the way back to the sign-in answers, and how often it was taken.
    std::optional<QString> signOutRefusal;
    int signOuts = 0;
    // A static function with the fixture as a parameter: the coroutine frame keeps its own copy of
    // the pointer. A capturing lambda that was itself a coroutine would depend on the lambda
    // object staying alive.
    static QCoro::Task<std::optional<QString>> signOut(ScreenFixture* self)
    {
        ++self->signOuts;
        // No value means the sign-out went through; a text is the reason it was refused.
        co_return self->signOutRefusal;
    }

    DownloadFixture download;
    ServiceRegistry registry;
    // Declared last so that it is destroyed first, while the registry and the store behind its
    // pages still exist.
    PosApp app{[] { return AuthenticationStatus::authenticated; }};

    ScreenFixture()
    {
        registerPinAndSyncModule(registry);
        download.sim.registerInto(registry);
        // Hands the screen the fixture's own store, so the page works on the seeded data.
        registry.registerLazySingleton<LocalStore>([this](ServiceRegistry&) { return download.data.store(); });
        // The employee callback stays empty because no test here goes on to enter a PIN.
        addPinAndSyncRoutes(*app.router(), registry,
                            {.prefs = [] { return storedChoice(); },
                             .setCurrentEmployee = {},
                             .signOut = [this] { return signOut(this); }});
        app.resize(1000, 700);
        // The window has to be shown, since a child's isVisible() is false while its window is
        // hidden.
        app.show();
    }
};

} // namespace

void TestSyncDownload::screenGoesToFirstAccess()
{
    ScreenFixture f;
    f.app.router()->go(AppRoutes::getData);
    auto* text = f.app.router()->currentPage()->findChild<QLabel*>(QStringLiteral("getDataText"));
    QVERIFY(text);
    // Read before the event loop runs again, so the download cannot have finished yet.
    QCOMPARE(text->text(), QStringLiteral("Obteniendo datos..."));
    QTRY_COMPARE(f.app.router()->location(), AppRoutes::pinCode);
    // A depth of one means the PIN page replaced the download page, leaving nothing to go back to.
    QCOMPARE(f.app.router()->depth(), 1);
    auto* pin = qobject_cast<PinCodePage*>(f.app.router()->currentPage());
    QVERIFY(pin);
    QCOMPARE(pin->type(), PinCodeScreenType::initialAccess);
}

void TestSyncDownload::screenShowsFailure()
{
    ScreenFixture f;
    f.download.sim.simulator().setFault("GET", "/roles", SimFault::answer(500, {{"error", "Sin roles"}}));
    // Connected before the navigation so that the bar cannot be missed.
    QSignalSpy shown(f.app.snackBars(), &SnackBarHost::barShown);
    f.app.router()->go(AppRoutes::getData);
    QTRY_COMPARE(shown.count(), 1);
    QCOMPARE(shown.first().first().toString(), QStringLiteral("Sin roles"));
    // The failure leaves the operator on the download page and does not move on to the PIN page.
    QCOMPARE(f.app.router()->location(), AppRoutes::getData);
    QVERIFY(f.app.router()->currentPage()->findChild<QLabel*>(QStringLiteral("getDataText")));
}

void TestSyncDownload::failedScreenOffersRetryAndWayBack()
{
    ScreenFixture f;
    BackOfficeSimulator& sim = f.download.sim.simulator();
    sim.setFault("GET", "/roles", SimFault::answer(500, {{"error", "Sin roles"}}));
    f.app.router()->go(AppRoutes::getData);
    QWidget* page = f.app.router()->currentPage();
    // The widgets are looked up once and checked by visibility, as the page keeps them in every
    // state.
    auto* retry = page->findChild<QPushButton*>(QStringLiteral("getDataRetry"));
    auto* back = page->findChild<QPushButton*>(QStringLiteral("getDataBackToSignIn"));
    auto* error = page->findChild<QLabel*>(QStringLiteral("getDataError"));
    QVERIFY(retry && back && error);
    // The download is still running at this point, so there is nothing to retry.
    QVERIFY(!retry->isVisible());
    // The failure stays on the page, without a spinner, until the operator acts.
    QTRY_VERIFY(retry->isVisible());
    QCOMPARE(retry->text(), QStringLiteral("Reintentar"));
    QVERIFY(back->isVisible());
    QCOMPARE(error->text(), QStringLiteral("Sin roles"));
    QVERIFY(!page->findChild<QWidget*>(QStringLiteral("getDataProgress"))->isVisible());
    QVERIFY(!page->findChild<QLabel*>(QStringLiteral("getDataText"))->isVisible());

    // The way back asks for the sign-out; a refusal is told and the page stays.
    f.signOutRefusal = QStringLiteral("No se pudo liberar el TPV");
    // Created only now, so a bar already shown for the failed download is not counted.
    QSignalSpy shown(f.app.snackBars(), &SnackBarHost::barShown);
    QTest::mouseClick(back, Qt::LeftButton);
    // Checked without waiting: the click itself has to start the sign-out.
    QCOMPARE(f.signOuts, 1);
    QTRY_COMPARE(shown.count(), 1);
    QCOMPARE(shown.first().first().toString(), QStringLiteral("No se pudo liberar el TPV"));
    // After a refusal both ways on must be open again, or the operator would be stuck on this
    // page.
    QVERIFY(retry->isEnabled() && back->isEnabled());

    // Retried twice in a row: one download, which now ends on the PIN screen.
    sim.clearFaults();
    // Forgets the failed attempt, whose request for the roles would otherwise add to the count
    // below.
    sim.clearRequests();
    retry->click();
    // This click arrives before the event loop has run, while the first retry is still under way.
    retry->click();
    QTRY_COMPARE(f.app.router()->location(), AppRoutes::pinCode);
    QCOMPARE(sim.requestsTo(QStringLiteral("GET"), QStringLiteral("/roles")).size(), 1);
}

void TestSyncDownload::errorKeyOfEachRequest_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown"); // the text under "error" or under "message"
    // This row and the "terminal printers" row request the same path but expect different keys, so
    // the key belongs to the operation and not to the address.
    QTest::newRow("terminal shift") << "openShift" << "GET" << "/tpv/{id}" << "message";
    QTest::newRow("shift") << "shift" << "GET" << "/shifts/9" << "message";
    QTest::newRow("restaurant") << "restaurant" << "GET" << "/restaurants/{id}" << "message";
    QTest::newRow("terminal printers") << "printers" << "GET" << "/tpv/{id}" << "error";
    QTest::newRow("roles") << "roles" << "GET" << "/roles" << "error";
}

void TestSyncDownload::errorKeyOfEachRequest()
{
    QFETCH(QString, operation);
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QString, shown);
    DownloadFixture f;
    // Both keys are filled, so reading the wrong one gives the other text and the compare shows
    // which was used.
    f.sim.simulator().setFault(method, path,
                               SimFault::answer(500, {{"error", "Texto de error"}, {"message", "Texto de mensaje"}}));
    // Called without the repository, so the error arrives as an exception and not as a failure
    // result.
    SyncRemoteDataSourceImpl remote(f.sim.api());
    // Stays empty if nothing is thrown, which matches neither text and fails the compare.
    QString thrown;
    try {
        if (operation == QLatin1String("openShift"))
            runTask(remote.fetchOpenShift(kTpv));
        else if (operation == QLatin1String("shift"))
            runTask(remote.fetchShiftById(9));
        else if (operation == QLatin1String("restaurant"))
            runTask(remote.fetchTerminalRestaurant(kRestaurant));
        else if (operation == QLatin1String("printers"))
            runTask(remote.fetchTerminalPrinters(kTpv));
        else
            runTask(remote.fetchRoles());
    } catch (const ServerException& e) {
        thrown = e.message();
    }
    QCOMPARE(thrown, shown == QLatin1String("message") ? QStringLiteral("Texto de mensaje")
                                                         : QStringLiteral("Texto de error"));
}

namespace {

// The employees a PIN screen would find in the box file of the folder, read
// by a box of its own from a copy of the file.
std::optional<QList<Employee>> employeesOnDisk(const QString& folder)
{
    // Declared before the reopened store, so the store is closed before its folder is removed.
    QTemporaryDir copy;
    const QStringList files = QDir(folder).entryList(QDir::Files);
    for (const QString& file : files) {
        // Lock files are not copied; the original store is still open while this runs.
        if (!file.endsWith(QLatin1String(".lock")))
            QFile::copy(QDir(folder).filePath(file), copy.filePath(file));
    }
    ensureSharedRecordsRegistered();
    LocalStore reopened(copy.path());
    try {
        return storedEntities<EmployeeModel>(runTask(reopened.loadLocal(StoreKeys::employees)));
    } catch (const std::exception& e) {
        qWarning() << "reopening failed:" << e.what() << QDir(folder).entryList(QDir::Files);
        // The caller treats no value as a failed check, so an unreadable file ends in a test
        // failure and not in a stray exception.
        return std::nullopt;
    }
}

} // namespace

void TestSyncDownload::storeWriteFailingPartWay_data()
{
    // The limit becomes the current file size plus this share: if a download writes 40000 bytes,
    // 0.5 lets the file grow by 20000.
    QTest::addColumn<double>("share"); // of the bytes the download writes
    QTest::newRow("first write") << 0.001;
    QTest::newRow("half way") << 0.5;
    QTest::newRow("near the end") << 0.97;
}

void TestSyncDownload::storeWriteFailingPartWay()
{
    QFETCH(double, share);
    // How many bytes a whole download writes, measured on a store of its own.
    qint64 written = 0;
    {
        DownloadFixture probe;
        const qint64 before = QDir(probe.data.folder()).entryInfoList(QDir::Files).value(0).size();
        QVERIFY(probe.download().isValue());
        qint64 after = 0;
        // The largest file is taken as the box file, so small companions in the folder do not
        // matter.
        for (const QFileInfo& file : QDir(probe.data.folder()).entryInfoList(QDir::Files))
            after = qMax(after, file.size());
        written = after - qMax<qint64>(before, 0);
        // Above 1000 bytes even the smallest share, 0.001, leaves room for at least one byte.
        QVERIFY(written > 1000);
    }

    DownloadFixture f;
    // Id 42 and its PIN do not occur in the download's expected list, so the old list can be
    // recognised afterwards.
    const QList<Employee> old = {employeeWithPin(42, QStringLiteral("Empleada anterior"), QStringLiteral("9090"))};
    f.data.storeEmployees(old);
    const QMap<QString, BoxValue> before = f.data.snapshot();
    // Measured after the old employee is stored, since that write makes the file grow too.
    qint64 size = 0;
    for (const QFileInfo& file : QDir(f.data.folder()).entryInfoList(QDir::Files))
        size = qMax(size, file.size());

    Result<Unit> result = Unit{};
    {
        // Applies to this block only, so the checks below can write their own files.
        const FileSizeLimit limit(size + qint64(written * share));
        result = f.download();
    }
    QVERIFY(result.isFailure());
    // The operator reads a sentence, not the file system's error.
    QCOMPARE(result.failure().message(), kLocalDataErrorText);

    // What the PIN screen reads is whole: the old list or the new one, in
    // the store and in the file alike.
    const auto live = storedEntities<EmployeeModel>(runTask(f.data.store()->loadLocal(StoreKeys::employees)));
    const auto onDisk = employeesOnDisk(f.data.folder());
    QVERIFY(live && onDisk);
    QCOMPARE(*onDisk, *live);
    // Either list is accepted, as the cut may fall before or after the employees are written. A
    // mixture is not.
    const bool kept = *live == storedEntities<EmployeeModel>(before.value(StoreKeys::employees)).value();
    if (!kept)
        QCOMPARE(live->size(), 4); // every allowed employee of the download
    // Looks the employee up as the PIN screen does, which proves that the stored digests still
    // match a typed PIN.
    PinLocalDataSourceImpl pins(f.data.store(), f.data.digester());
    // 9090 belongs to the old employee 42, and 1234 to employee 1 of the download.
    const QString pin = kept ? QStringLiteral("9090") : QStringLiteral("1234");
    try {
        QCOMPARE(runTask(pins.findEmployeeByPin(pin)).id, kept ? qint64(42) : qint64(1));
    } catch (const PosException& e) {
        QFAIL(qPrintable(QStringLiteral("kept %1, %2 employees: %3").arg(kept).arg(live->size()).arg(e.message())));
    }
}

QTEST_MAIN(TestSyncDownload)
#include "test_sync_download.moc"
