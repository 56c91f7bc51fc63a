/*
 * Builds write cases whose PUT request overwrites one existing row: a customer, a printer, a
 * kitchen screen or a terminal. A lookup by name picks a builder, which hands updateCase() the
 * route, the table, the row id, a factory for the action and a check on the stored row. Nothing
 * runs at that point: the simulator-backed fixture is created when the caller invokes setUp, which
 * then fills in the members that send the write and count its effect. Those members are empty
 * until then, so setUp has to come before act and applied.
 */
#include "support/update_write_cases.h"

#include "support/run_task.h"
#include "support/sale_fixture.h"

#include "core/api/api_client.h"
#include "features/customers/data/customers_local_data_source_impl.h"
#include "features/customers/data/customers_remote_data_source_impl.h"
#include "features/customers/data/customers_repository_impl.h"
#include "features/kitchen/data/kitchen_devices_local_data_source.h"
#include "features/kitchen/data/kitchen_devices_remote_data_source.h"
#include "features/kitchen/data/kitchen_devices_repository_impl.h"
#include "features/session/sign_in/data/auth_local_data_source_impl.h"
#include "features/session/sign_in/data/auth_remote_data_source_impl.h"
#include "features/session/sign_in/data/auth_repository_impl.h"
#include "features/settings/data/configuration_local_data_source.h"
#include "features/settings/data/configuration_remote_data_source.h"
#include "features/settings/data/configuration_repository_impl.h"

using namespace std::chrono_literals;

namespace update_write_cases {

namespace {

// These constants are both the listed names and the lookup keys. A new case needs a constant, an
// entry in names() and a branch in named(); a name that is listed without a branch comes back as
// nullopt.
const QString kCustomer = QStringLiteral("update a customer");
const QString kPrinter = QStringLiteral("update a printer");
const QString kKitchenScreen = QStringLiteral("update a kitchen screen");
const QString kTerminal = QStringLiteral("take a terminal");

// Entry 1 of the table (terminal 2 for the terminals) changed to hold the
// values `holds` checks, through the repository `act` builds.
WriteCase updateCase(QString route, QString table, qint64 id,
                     std::function<std::function<QString()>(SaleFixture&)> act,
                     std::function<bool(const QJsonObject&)> holds)
{
    // Filled by position in the order WriteCase declares its members, up to simulator; the later
    // ones keep their defaults. readRoute stays empty because the outcome of a repeatable write is
    // not looked up.
    WriteCase c{"PUT", std::move(route), QString(), "GET", {}, {}, {}, {}, nullptr};
    c.repeatable = true;
    // Everything is captured by value because setUp runs after updateCase() has returned. The case
    // itself arrives as `self` instead of being captured, so a copied or moved case fills in its
    // own members.
    c.setUp = [act, holds, table, id](WriteCase& self) {
        auto f = std::make_shared<SaleFixture>();
        // A request that gets no answer fails after 300 ms, which keeps the lost-answer tests
        // short.
        f->sim.api()->setTimeout(300ms);
        // The shared_ptr<void> still destroys a SaleFixture, since the deleter is fixed when the
        // pointer is made. `simulator` is a plain pointer into that fixture and is valid only
        // while the fixture lives.
        self.fixture = f;
        self.simulator = &f->sim.simulator();
        self.act = act(*f);
        self.applied = [f, holds, table, id] {
            // Looks at one row, so the count is 0 or 1: the same write sent twice still gives 1,
            // and a missing row gives 0. `holds` has to be false for the row as seeded, or the
            // count would be 1 before anything is sent.
            const auto row = f->sim.simulator().data().find(table, id);
            return row && holds(*row) ? 1 : 0;
        };
    };
    return c;
}

WriteCase customerCase()
{
    return updateCase(
        "/customers/{id}", "customers", 1,
        [](SaleFixture& f) -> std::function<QString()> {
            // The returned action shares ownership of the repository, which would otherwise end
            // with this factory. A unique_ptr would not do, because std::function needs a copyable
            // closure.
            auto repository = std::make_shared<CustomersRepositoryImpl>(
                std::make_shared<CustomersRemoteDataSourceImpl>(f.sim.api()),
                std::make_shared<CustomersLocalDataSourceImpl>(f.store));
            return [repository] {
                // The name is repeated in the check below. Changing it in one place only leaves
                // applied at 0 even when the write arrives.
                const CustomerTexts texts{.name = "Ana López Ruiz", .code = "0001", .phone = "55 1234 5678"};
                return outcomeOf(runTask(repository->updateCustomer(1, texts)));
            };
        },
        [](const QJsonObject& row) { return row.value("name").toString() == "Ana López Ruiz"; });
}

WriteCase printerCase()
{
    return updateCase(
        "/tpv/printers/{id}", "printers", 1,
        [](SaleFixture& f) -> std::function<QString()> {
            auto repository = std::make_shared<ConfigurationRepositoryImpl>(
                std::make_shared<ConfigurationLocalDataSourceImpl>(f.store),
                std::make_shared<ConfigurationRemoteDataSourceImpl>(f.sim.api()));
            return [repository] {
                // Of these values only the name is compared with the stored row; the others just
                // travel with the request.
                PrinterDraft draft;
                draft.name = "Caja nueva";
                draft.connectionData.address = "192.168.1.51";
                draft.cutMode = "full";
                draft.drawerPin = "pin2";
                draft.tpvId = 1;
                return outcomeOf(runTask(repository->updatePrinter(1, draft)));
            };
        },
        [](const QJsonObject& row) { return row.value("name").toString() == "Caja nueva"; });
}

WriteCase kitchenScreenCase()
{
    return updateCase(
        "/screen-devices/{id}", "screenDevices", 1,
        [](SaleFixture& f) -> std::function<QString()> {
            auto repository = std::make_shared<KitchenDevicesRepositoryImpl>(
                std::make_shared<KitchenDevicesRemoteDataSourceImpl>(f.sim.api()),
                std::make_shared<KitchenDevicesLocalDataSourceImpl>(f.store));
            return [repository] {
                // Filled by position: the second value is the name the check below looks for.
                const KitchenDeviceDraft draft{"192.168.1.61", "Cocina caliente", {}, 1};
                return outcomeOf(runTask(repository->updateKitchenDevice(1, draft)));
            };
        },
        [](const QJsonObject& row) { return row.value("name").toString() == "Cocina caliente"; });
}

// "Barra" (terminal 2), free in the seed, chosen on this computer.
WriteCase terminalCase()
{
    // Row 2 has to be the terminal given to cashDesk() below, or the check would read another
    // terminal's row. It tests the "active" flag, not the name, because taking the terminal is
    // what this write is about.
    return updateCase(
        "/tpv/{id}", "tpvs", 2,
        [](SaleFixture& f) -> std::function<QString()> {
            auto repository = std::make_shared<AuthRepositoryImpl>(
                std::make_shared<AuthRemoteDataSourceImpl>(f.sim.api()),
                std::make_shared<AuthLocalDataSourceImpl>(f.sim.credentials(), f.store));
            AppPrefs prefs = SaleFixture::cashDesk(2, std::nullopt);
            prefs.tpv.name = QStringLiteral("Barra");
            SessionUser user;
            user.id = 1;
            user.email = QStringLiteral("demo@cazuela.mx");
            // prefs and user are locals of the factory, so the action carries its own copies.
            return [repository, prefs, user] { return outcomeOf(runTask(repository->selectTerminal(prefs, user))); };
        },
        [](const QJsonObject& row) { return row.value("active").toBool(); });
}

} // namespace

QStringList names()
{
    return {kCustomer, kPrinter, kKitchenScreen, kTerminal};
}

std::optional<WriteCase> named(const QString& name)
{
    if (name == kCustomer)
        return customerCase();
    if (name == kPrinter)
        return printerCase();
    if (name == kKitchenScreen)
        return kitchenScreenCase();
    if (name == kTerminal)
        return terminalCase();
    // An unknown name gives no case at all, so the caller has to test the result before running
    // setUp.
    return std::nullopt;
}

} // namespace update_write_cases
