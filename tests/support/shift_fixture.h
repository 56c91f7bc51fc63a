#pragma once

#include "support/simulator_fixture.h"
#include "support/temp_home.h"

#include "core/local_store/local_store.h"
#include "core/registry/service_registry.h"
#include "features/cash_desk/shift/data/shift_local_data_source_impl.h"
#include "features/cash_desk/shift/data/shift_remote_data_source_impl.h"
#include "features/cash_desk/shift/data/shift_repository_impl.h"
#include "model/cash/payment.h"
#include "model/staff/app_prefs.h"

#include <memory>
#include <optional>

// The shift module's data over the simulator (demo seed, signed in) and a
// real local store in a private folder, with "Caja principal" of La Cazuela
// chosen as the terminal.
class ShiftFixture {
public:
    static constexpr qint64 kRestaurant = 1;
    static constexpr qint64 kTpv = 1;
    static constexpr qint64 kCashier = 3; // Lucía Hernández

    ShiftFixture();

    SimulatorFixture sim;
    TempHome home;
    std::shared_ptr<LocalStore> store;
    std::shared_ptr<ShiftRemoteDataSourceImpl> remote;
    std::shared_ptr<ShiftLocalDataSourceImpl> local;
    std::shared_ptr<ShiftRepositoryImpl> repository;

    BackOfficeSimulator& simulator() { return sim.simulator(); }

    static AppPrefs chosenTerminal();
    void storePrefs(const AppPrefs& prefs = chosenTerminal());
    std::optional<AppPrefs> storedPrefs();
    qint64 storedCurrentShiftId();
    std::optional<Shift> storedShift();
    QList<CashFlow> storedCashFlows();
    bool hasKey(const QString& key);
    void storePayments(const QList<Payment>& payments);

    // Opens a shift on the terminal through the repository; its id.
    qint64 openShift(double startAmount);
    // A sale of the terminal closed now in the back office, paid by one method.
    void addClosedSale(const QString& paymentMethod, const QString& amount);
    QJsonObject lastBody(const QString& method, const QString& path);
};
