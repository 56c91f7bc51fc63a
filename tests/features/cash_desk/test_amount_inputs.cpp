/*
 * Typed amounts are submitted through the real controllers, and what the simulator received is
 * compared with what the text should come to. Fields wires the registry to the simulator and the
 * store; submit() picks a controller by the field's name and returns the amount sent, or nothing
 * when no request went out. It also leaves the field's message in shownMessage for the test to
 * read. The last slot goes without the registry and checks the cash received and a row's new
 * amount directly on their controller and dialog.
 */
#include "app/register_dependencies.h"
#include "core/local_store/local_store.h"
#include "core/registry/service_registry.h"
#include "features/cash_desk/cash_flows/presentation/cash_flow_controller.h"
#include "features/cash_desk/payment/presentation/change_amount_dialog.h"
#include "features/cash_desk/payment/presentation/payment_input_controller.h"
#include "features/cash_desk/shift/presentation/close_shift_controller.h"
#include "features/cash_desk/shift/presentation/shift_controller.h"
#include "features/sales/presentation/open_shift/open_shift_controller.h"
#include "support/run_task.h"
#include "support/shift_fixture.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const PaymentMethod kCash{1, QStringLiteral("Efectivo")};
const PaymentMethod kCard{2, QStringLiteral("Tarjeta")};

// A number of a request body, sent as a number or as a numeric text.
double amountOf(const QJsonValue& value)
{
    // Asking a JSON text for a double gives 0, so a text is converted by itself first. A missing
    // key also reads as 0.
    return value.isString() ? value.toString().toDouble() : value.toDouble();
}

// The fields that take an amount, with the real controllers the registry
// builds over the simulator (demo seed) and a real store. Each field is
// typed into and submitted; what reached the back office is the answer.
struct Fields {
    ShiftFixture f;
    ServiceRegistry registry;
    // The message under the field after the submission, if any.
    QString shownMessage;

    Fields()
    {
        // Preferences go into the store before any controller is built from the registry.
        f.storePrefs();
        registerFeatureModules(registry);
        f.sim.registerInto(registry);
        registry.registerLazySingleton<LocalStore>([store = f.store](ServiceRegistry&) { return store; });
    }

    // The amount the back office received for the field, or nothing when no
    // request was sent.
    std::optional<double> submit(const QString& field, const QString& text)
    {
        // The field names are plain text shared with kFields and expectedFor(). A name that
        // matches nothing ends in nullopt, the same answer as a refusal, so the spellings must
        // stay equal.
        if (field == QStringLiteral("opening fund, sale screen"))
            return saleOpening(text);
        if (field == QStringLiteral("opening fund, shift page"))
            return shiftOpening(text);
        if (field == QStringLiteral("cash flow"))
            return cashFlow(text);
        if (field == QStringLiteral("counted amount"))
            return closing(text, false);
        if (field == QStringLiteral("closing fund"))
            return closing(text, true);
        return std::nullopt;
    }

    // The caller counts the requests before it submits; the same count afterwards means that
    // nothing was sent. For example, 0 before and 1 after makes the last request the one to read.
    std::optional<double> lastShiftOpened(qsizetype before)
    {
        const QList<SimRequest> posts = f.simulator().requestsTo(QStringLiteral("POST"), QStringLiteral("/shifts"));
        if (posts.size() == before)
            return std::nullopt;
        // A body that is no JSON object is treated as an empty one, so the read cannot fail on it.
        return amountOf(posts.last().jsonObject().value_or(QJsonObject{}).value(QStringLiteral("startAmount")));
    }

    std::optional<double> saleOpening(const QString& text)
    {
        const qsizetype before = f.simulator().requestsTo(QStringLiteral("POST"), QStringLiteral("/shifts")).size();
        auto controller = registry.get<OpenShiftController>();
        controller->setOpenShiftFromSaleAmount(text);
        // This controller has a validation step of its own before submitting, whereas the shift
        // page's is just given the text and submitted.
        controller->validateOpenShift();
        runTask(controller->submitOpenShiftFromSale(ShiftFixture::kCashier, ShiftFixture::kRestaurant,
                                                    ShiftFixture::kTpv));
        // Read after the submission has finished, so it is the message the operator is left with.
        shownMessage = controller->state().amount.shownMessage().value_or(QString());
        return lastShiftOpened(before);
    }

    std::optional<double> shiftOpening(const QString& text)
    {
        const qsizetype before = f.simulator().requestsTo(QStringLiteral("POST"), QStringLiteral("/shifts")).size();
        auto controller = registry.get<ShiftController>();
        controller->setOpenShiftAmount(text);
        runTask(controller->submitOpenShift(ShiftFixture::kCashier, ShiftFixture::kRestaurant, ShiftFixture::kTpv));
        shownMessage = controller->state().amount.shownMessage().value_or(QString());
        return lastShiftOpened(before);
    }

    std::optional<double> cashFlow(const QString& text)
    {
        // A cash flow belongs to a shift, so one is opened first and its id is passed to the
        // deposit.
        const qint64 shiftId = f.openShift(500);
        auto controller = registry.get<CashFlowController>();
        controller->setCashFlowAmount(text);
        // The comments are filled in so that the amount alone decides whether the deposit goes
        // out.
        controller->setCashFlowComments(QStringLiteral("Cambio para la caja"));
        runTask(controller->createDeposit(shiftId));
        shownMessage = controller->state().amountError.value_or(QString());
        const QList<SimRequest> posts = f.simulator().requestsTo(QStringLiteral("POST"), QStringLiteral("/cashFlows"));
        // No count from before is needed here: each Fields has its own simulator, and nothing else
        // in it makes a cash flow.
        if (posts.isEmpty())
            return std::nullopt;
        return amountOf(posts.last().jsonObject().value_or(QJsonObject{}).value(QStringLiteral("amount")));
    }

    std::optional<double> closing(const QString& text, bool fund)
    {
        const qint64 shiftId = f.openShift(500);
        auto controller = registry.get<CloseShiftController>();
        // Must come before the texts are set, since it gives the controller the payment methods
        // the amounts belong to.
        controller->initCloseShift({kCash, kCard});
        // Just one of the two is typed and the other keeps its initial state, so a refusal comes
        // from the text under test.
        if (fund)
            controller->setFinalCashText(text);
        else
            controller->setClosingAmountText(kCash, text);
        runTask(controller->submitCloseShift(ShiftFixture::kCashier, shiftId, 0, 0));
        // Errors are kept per field: a counted amount under its payment method's name, the closing
        // fund under a key of its own.
        shownMessage = controller->state().fieldErrors.value(fund ? CloseShiftState::kFinalCashField : kCash.name);
        const QList<SimRequest> posts =
            f.simulator().requestsTo(QStringLiteral("POST"), QStringLiteral("/shifts/end/%1").arg(shiftId));
        if (posts.isEmpty())
            return std::nullopt;
        const QJsonObject body = posts.last().jsonObject().value_or(QJsonObject{});
        if (fund)
            return amountOf(body.value(QStringLiteral("endAmount")));
        // Cash is the first method given to initCloseShift, and its amount is expected first in
        // the list.
        return amountOf(body.value(QStringLiteral("amounts")).toArray().first().toObject().value(QStringLiteral("amount")));
    }
};

const QStringList kFields{"opening fund, sale screen", "opening fund, shift page", "cash flow", "counted amount",
                          "closing fund"};

// What each typed text comes to: the amount sent, or nothing sent. A cash
// flow of 0 moves nothing and is refused.
std::optional<double> expectedFor(const QString& field, const QString& text)
{
    // Zero is a real amount for an opening fund, a count or a closing fund, which gives
    // optional(0) and not an empty optional.
    if (text == QStringLiteral("0"))
        return field == QStringLiteral("cash flow") ? std::nullopt : std::optional<double>(0);
    // Blanks around the number are ignored, so this text is sent as 12.
    if (text == QStringLiteral("  12 "))
        return 12;
    if (text == QStringLiteral("999999.99"))
        return 999999.99;
    // The other seven texts are refused by every field.
    return std::nullopt;
}

// 1e309 is beyond the largest double, about 1.8e308, and 1000000 is one cent above the limit,
// while 999999.99 is the limit itself and is taken.
const QStringList kTexts{"abc", "-5", "0", "1e309", "99999999999999999999", "1,5", "12.345", "  12 ", "999999.99", "1000000"};

} // namespace

// Every field that takes an amount of money takes at most 999,999.99, read
// strictly: anything else is refused under the field and never sent, and
// what is sent is the number typed.
class TestAmountInputs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sentOrRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        for (const QString& field : kFields) {
            // Every field meets every text: 5 x 10 = 50 rows, with the text in quotes so that its
            // blanks show in the name.
            for (const QString& text : kTexts)
                QTest::newRow(qPrintable(field + QStringLiteral(": \"") + text + u'"')) << field << text;
        }
    }

    void sentOrRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        Fields fields;
        QVERIFY(fields.f.sim.isReady());
        const std::optional<double> expected = expectedFor(field, text);
        const std::optional<double> sent = fields.submit(field, text);
        // QCOMPARE leaves the function when it fails, so past this line both optionals are full or
        // both are empty, and reading *sent below is valid.
        QCOMPARE(sent.has_value(), expected.has_value());
        // A refusal says why under the field (an accepted amount may still
        // carry the sale screen's length hint).
        if (expected)
            QCOMPARE(*sent, *expected);
        else
            QVERIFY(!fields.shownMessage.isEmpty());
    }

    void emptyOpeningFundOpensWithZeroAndNoMessage_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("sale screen") << "opening fund, sale screen";
        QTest::newRow("shift page") << "opening fund, shift page";
    }

    void emptyOpeningFundOpensWithZeroAndNoMessage()
    {
        QFETCH(QString, field);
        Fields fields;
        // First shows that the field does send what is typed, so the 0 below comes from the empty
        // text.
        QCOMPARE(fields.submit(field, QStringLiteral("12")), std::optional<double>(12));
        // A second set of fields, with its own simulator and controllers, so the 12 just sent
        // cannot show through.
        Fields emptied;
        // A cleared field says nothing, and the shift opens with 0.
        QCOMPARE(emptied.submit(field, QString()), std::optional<double>(0));
        QCOMPARE(emptied.shownMessage, QString());
    }

    void cashReceivedAndARowsAmount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("received"); // taken as cash received for a row of 10.00
        QTest::addColumn<bool>("rowAmount"); // taken as a row's new amount
        QTest::newRow("abc") << "abc" << false << false;
        QTest::newRow("-5") << "-5" << false << false;
        QTest::newRow("0") << "0" << false << false;
        QTest::newRow("1e309") << "1e309" << false << false;
        QTest::newRow("20 digits") << "99999999999999999999" << false << false;
        QTest::newRow("1,5") << "1,5" << false << false;
        QTest::newRow("blanks around 12") << "  12 " << true << true;
        QTest::newRow("999999.99") << "999999.99" << true << true;
        QTest::newRow("1000000") << "1000000" << false << false;
        QTest::newRow("three decimals") << "12.345" << false << false;
    }

    void cashReceivedAndARowsAmount()
    {
        QFETCH(QString, text);
        QFETCH(bool, received);
        QFETCH(bool, rowAmount);

        Payment row;
        row.id = 1;
        row.amount = 10;
        row.paymentMethod = kCash.name;
        PaymentInputController input(row, {kCash, kCard});
        // The amount due goes along with the text, because cash received is judged against the row
        // it pays: 12 is enough for 10.00.
        input.setReceivedText(text, row.amount);
        QCOMPARE(input.validatePaymentRow(row.amount), received);
        if (received)
            QCOMPARE(input.cashNumber(), std::optional<double>(text.trimmed().toDouble()));
        // A message is shown exactly when the text is refused, so an accepted amount leaves none
        // behind.
        QCOMPARE(input.state().cashInput.shownMessage().has_value(), !received);

        QWidget parent;
        // Stays empty until the dialog calls back, which tells "not called" from a value of 0. It
        // is declared before the dialog because the callback refers to it.
        std::optional<double> given;
        // The dialog is declared after its parent, so it is destroyed first and the parent does
        // not delete it a second time.
        ChangeAmountDialog dialog(&parent, 10, 999999.99, [&given](double value) { given = value; });
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("changeAmountField"));
        QVERIFY(field);
        // The dialog opens for an amount of 10, so what it holds is selected for the typed text to
        // replace.
        field->selectAll();
        QTest::keyClicks(field, text);
        auto* change = dialog.findChild<QPushButton*>(QStringLiteral("changeAmountAccept"));
        QCOMPARE(change->isEnabled(), rowAmount);
        if (rowAmount) {
            // Clicked just when the amount is good, and then the callback must have received the
            // number typed, without its blanks.
            QTest::mouseClick(change, Qt::LeftButton);
            QCOMPARE(given, std::optional<double>(text.trimmed().toDouble()));
        }
    }
};

// The dialog is a real widget that receives key and mouse events, so a full GUI application is
// needed.
QTEST_MAIN(TestAmountInputs)
#include "test_amount_inputs.moc"
