#include "support/shift_fixture.h"

#include "support/run_task.h"
#include "support/shared_records.h"

#include "core/local_store/store_keys.h"
#include "model/records/typed_records.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

ShiftFixture::ShiftFixture()
{
    ensureSharedRecordsRegistered();
    sim.signIn();
    store = std::make_shared<LocalStore>(home.path());
    remote = std::make_shared<ShiftRemoteDataSourceImpl>(sim.api());
    local = std::make_shared<ShiftLocalDataSourceImpl>(store);
    repository = std::make_shared<ShiftRepositoryImpl>(remote, local);
}

AppPrefs ShiftFixture::chosenTerminal()
{
    AppPrefs prefs;
    prefs.restaurant.id = kRestaurant;
    prefs.restaurant.name = QStringLiteral("La Cazuela de Doña Lupe");
    prefs.tpv.id = kTpv;
    prefs.tpv.name = QStringLiteral("Caja principal");
    prefs.tpv.restaurantId = kRestaurant;
    return prefs;
}

void ShiftFixture::storePrefs(const AppPrefs& prefs)
{
    runTask(store->saveLocal(StoreKeys::appPrefs, storedValue<AppPrefsModel>(prefs)));
}

std::optional<AppPrefs> ShiftFixture::storedPrefs()
{
    return storedEntity<AppPrefsModel>(runTask(store->loadLocal(StoreKeys::appPrefs)));
}

qint64 ShiftFixture::storedCurrentShiftId()
{
    const std::optional<AppPrefs> prefs = storedPrefs();
    return prefs ? prefs->tpv.currentShiftId.value_or(0) : -1;
}

std::optional<Shift> ShiftFixture::storedShift()
{
    return storedEntity<ShiftModel>(runTask(store->loadLocal(StoreKeys::shift)));
}

QList<CashFlow> ShiftFixture::storedCashFlows()
{
    return storedEntities<CashFlowModel>(runTask(store->loadLocal(StoreKeys::cashFlows))).value_or(QList<CashFlow>{});
}

bool ShiftFixture::hasKey(const QString& key)
{
    return !runTask(store->loadLocal(key)).isNull();
}

void ShiftFixture::storePayments(const QList<Payment>& payments)
{
    runTask(store->saveLocal(StoreKeys::billPayments, storedList<PaymentModel>(payments)));
}

qint64 ShiftFixture::openShift(double startAmount)
{
    const Result<Unit> opened = runTask(repository->openShift(kCashier, kRestaurant, kTpv, startAmount));
    if (opened.isFailure())
        return 0;
    return storedCurrentShiftId();
}

void ShiftFixture::addClosedSale(const QString& paymentMethod, const QString& amount)
{
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    simulator().data().insert(
        QStringLiteral("tickets"),
        {{"folio", 90}, {"tpvId", kTpv}, {"restaurantId", kRestaurant}, {"name", "Venta"}, {"status", "CLOSED"},
         {"employee", QJsonObject{{"id", kCashier}, {"name", "Lucía Hernández"}}}, {"createdAt", now},
         {"closedAt", now}, {"items", QJsonArray{}},
         {"payments", QJsonArray{QJsonObject{{"amount", amount}, {"cashReceived", amount},
                                             {"paymentMethod", paymentMethod}}}}});
}

QJsonObject ShiftFixture::lastBody(const QString& method, const QString& path)
{
    const QList<SimRequest> sent = simulator().requestsTo(method, path);
    return sent.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(sent.last().body).object();
}
