/*
 * Checks the sale controller's save-dialog state by calling its operations directly and reading
 * back `state()`, with no dialog on screen. Typing sets the inputs and leaves `saveStatus` at
 * `invalid`; `validateTicketForm()` then moves it to `validate` when the form passes or
 * `validating` when it does not; `applyTicketDetails()` writes the inputs to the order. Tests take
 * their own controller, mostly from one shared fixture, while the loaded-ticket test builds a
 * private fixture because it inspects the request log.
 */
#include "support/manual_clock.h"
#include "support/run_task.h"
#include "support/sale_fixture.h"

#include <QTest>

// Lets QTest store this type in a data table and hand it back through QFETCH.
Q_DECLARE_METATYPE(SendFormStatus)

namespace {

void load(CurrentOrderController& order, const Ticket& ticket)
{
    // Created before `loadTicket()` so the load's delay can elapse by advancing this clock instead
    // of by really waiting.
    ManualClock clock;
    order.loadTicket(ticket);
    clock.advance(CurrentOrderController::kLoadDelay);
}

} // namespace

// The operations behind the save dialog: the default name, the name and
// comment as typed, the form check and the edit of a loaded ticket.
class TestSaveDialogOperations : public QObject {
    Q_OBJECT

    std::unique_ptr<SaleFixture> m_fixture;

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<SaleFixture>(); }

    // QTest runs this first, then the test of the same name once per row. The clock is 12-hour
    // with a padded hour: 21:05 gives 21 - 12 = 9, hence "09:05 PM", while hour 0 is written as 12
    // AM.
    void defaultNameIsTheTimeOfDay_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("name");
        QTest::newRow("evening") << QTime(21, 5) << "Ticket - 09:05 PM";
        QTest::newRow("noon") << QTime(12, 0) << "Ticket - 12:00 PM";
        QTest::newRow("after midnight") << QTime(0, 30) << "Ticket - 12:30 AM";
    }

    void defaultNameIsTheTimeOfDay()
    {
        QFETCH(QTime, time);
        QFETCH(QString, name);
        // Must be in place before the default name is set, since the name comes from the current
        // time.
        ManualClock clock(QDateTime(QDate(2026, 3, 14), time));
        auto order = m_fixture->orderController();
        order->setDefaultTicketName();
        QCOMPARE(order->state().nameInput.value(), name);
        QVERIFY(!order->state().nameInput.isPristine());
        // Valid as it stands: the form passes without a change.
        order->validateTicketForm();
        QCOMPARE(order->state().saveStatus, SendFormStatus::validate);
    }

    void theNameDecidesTheForm_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<SendFormStatus>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("blank") << "" << "" << SendFormStatus::validating << "El campo es requerido";
        QTest::newRow("two characters") << "M4" << "" << SendFormStatus::validating
                                        << "Ingresa un valor mayor a 3 caracteres";
        // Seven characters, so length is not what fails here; the "!" is.
        QTest::newRow("exclamation mark") << "Mesa 4!" << "" << SendFormStatus::validating
                                          << "Ingresa un valor con caracteres válidos";
        // Long enough at four characters, so the accent alone rejects it, although the ñ two rows
        // down is accepted.
        QTest::newRow("accented vowel") << "Café" << "" << SendFormStatus::validating
                                        << "Ingresa un valor con caracteres válidos";
        QTest::newRow("ñ, #, / and &") << "Peña #4/2 & Co" << "" << SendFormStatus::validate << "";
        // "¡!" would fail as a name, but only the name decides the outcome.
        QTest::newRow("a short odd comment does not stop it") << "Mesa 4" << "¡!" << SendFormStatus::validate << "";
    }

    void theNameDecidesTheForm()
    {
        QFETCH(QString, name);
        QFETCH(QString, comment);
        QFETCH(SendFormStatus, status);
        QFETCH(QString, error);
        auto order = m_fixture->orderController();
        order->setTicketName(name);
        order->setTicketComments(comment);
        // Validity is already known while typing, yet `saveStatus` stays `invalid` even for a good
        // name until validation is asked for.
        QCOMPARE(order->state().isFormValid, error.isEmpty());
        QCOMPARE(order->state().saveStatus, SendFormStatus::invalid);
        order->validateTicketForm();
        QCOMPARE(order->state().saveStatus, status);
        QCOMPARE(simpleTextErrorMessage(order->state().nameInput).value_or(QString()), error);
    }

    void validationRebuildsBothInputsAsEdited()
    {
        auto order = m_fixture->orderController();
        QList<SendFormStatus> seen;
        connect(order.get(), &ControllerBase::stateChanged, this, [&] { seen.append(order->state().saveStatus); });
        order->validateTicketForm();
        // Exactly one notification is expected, so the rebuilt inputs and the new status arrive
        // together. The untouched name is blank, hence `validating`.
        QCOMPARE(seen, QList<SendFormStatus>{SendFormStatus::validating});
        QVERIFY(!order->state().nameInput.isPristine());
        QVERIFY(!order->state().commentsInput.isPristine());
        QVERIFY(order->state().commentsInput.validatesCharacters());
    }

    void editingALoadedTicketWritesItsDetailsWithoutARequest()
    {
        SaleFixture f;
        auto order = f.orderController();
        const Ticket ticket = runTask(f.ticketsRepository->refreshOpenTickets(SaleFixture::kRestaurant)).value().first();
        load(*order, ticket);
        // Drops what fetching and loading recorded, so the empty check below covers the edit
        // alone.
        f.sim.simulator().clearRequests();
        order->setTicketName(QStringLiteral("Mesa 4 terraza"));
        order->setTicketComments(QStringLiteral("Traer hielo"));
        order->validateTicketForm();
        order->applyTicketDetails();
        const CurrentOrderState& s = order->state();
        QCOMPARE(s.ticket.id, ticket.id);
        QCOMPARE(s.ticket.name, QStringLiteral("Mesa 4 terraza"));
        QCOMPARE(s.ticket.comments, QStringLiteral("Traer hielo"));
        QVERIFY(s.detailsEdited);
        // Applying takes the status back from `validate` to `invalid`, so a later save has to
        // validate again.
        QCOMPARE(s.saveStatus, SendFormStatus::invalid);
        QVERIFY(f.sim.simulator().requests().isEmpty());
        // Typing again reopens the dialog's edit.
        order->setTicketName(QStringLiteral("Mesa 4"));
        QVERIFY(!order->state().detailsEdited);
    }

    // Applies without validating first: the details count as edited, but the order gains no
    // ticket.
    void editingANewOrderKeepsItNew()
    {
        auto order = m_fixture->orderController();
        order->setTicketName(QStringLiteral("Barra 2"));
        order->applyTicketDetails();
        QVERIFY(order->state().detailsEdited);
        QVERIFY(!order->state().hasTicket());
        QCOMPARE(order->state().nameInput.value(), QStringLiteral("Barra 2"));
    }
};

// Supplies `main()`. The moc include has to follow the class, because a Q_OBJECT class defined in
// a .cpp needs its generated code compiled in the same unit.
QTEST_MAIN(TestSaveDialogOperations)
#include "test_save_dialog_operations.moc"
