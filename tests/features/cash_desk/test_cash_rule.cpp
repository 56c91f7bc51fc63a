#include "features/cash_desk/payment/presentation/payment_input_state.h"
#include "features/cash_desk/shift/domain/cash_closing_figures.h"
#include "features/printing/layouts/receipt_layout.h"
#include "features/printing/layouts/shift_report_layout.h"
#include "model/catalog/payment_method.h"
#include "support/escpos_decoder.h"
#include "support/print_samples.h"

#include <QTest>

namespace {

// An open shift with 500.00 of opening cash: 100.00 sold in the method
// named, 50.00 by card.
Shift shiftSelling(const QString& method)
{
    Shift shift = PrintSamples::closedShift();
    shift.startAmount = 500;
    shift.cashAmount = 0;
    shift.cardAmount = 0;
    shift.payments = {{100, method}, {50, QStringLiteral("Tarjeta")}};
    shift.amounts = {};
    return shift;
}

QString row(const QByteArray& bytes, const QString& label)
{
    const DecodedDocument document = DecodedDocument::decode(bytes);
    const DecodedItem* line = document.lineStartingWith(label);
    return document.error.isEmpty() && line ? line->words() : QStringLiteral("<none>");
}

} // namespace

// One cash rule for the program: the cash closing on screen, the printed
// shift report, the payment row's cash field and the receipt's change all
// tell cash the same way, so screen and paper agree.
class TestCashRule : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everywhereTheSame_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("cash");
        QTest::newRow("Efectivo") << "Efectivo" << true;
        QTest::newRow("EFECTIVO") << "EFECTIVO" << true;
        QTest::newRow("efectivo dólares, blanks around") << " efectivo dólares " << true;
        QTest::newRow("Tarjeta") << "Tarjeta" << false;
    }

    void everywhereTheSame()
    {
        QFETCH(QString, method);
        QFETCH(bool, cash);
        QCOMPARE(PaymentMethod::isCashName(method), cash);

        // The cash closing on screen.
        const Shift shift = shiftSelling(method);
        const CashClosingFigures figures = CashClosingFigures::of(shift, money::Cents(0), money::Cents(0));
        QCOMPARE(figures.cashSales, money::Cents(cash ? 10000 : 0));
        QCOMPARE(figures.nonCashSales, money::Cents(cash ? 5000 : 15000));
        QCOMPARE(figures.expectedCash, money::Cents(cash ? 60000 : 50000));

        // The printed report: the same figures.
        const QByteArray report =
            buildShiftReportTicket(false, PrintSamples::printer(PrinterPaperSize::mm80), PrintSamples::restaurant(),
                                   shift, QStringLiteral("Caja principal"), 0, 0, PrintSamples::now());
        QCOMPARE(row(report, QStringLiteral("Cobros en efectivo")),
                 cash ? QStringLiteral("Cobros en efectivo $100.00") : QStringLiteral("Cobros en efectivo $0.00"));
        QVERIFY(row(report, QStringLiteral("Efectivo te")).endsWith(cash ? QStringLiteral("$600.00")
                                                                          : QStringLiteral("$500.00")));

        // The payment row's cash field and suggested amounts.
        PaymentInputState input;
        input.methodInput = PaymentMethodInput(PaymentMethod{7, method}, false);
        QCOMPARE(input.isCash(), cash);

        // The receipt's change: 85.00 paid with 100.00 handed over.
        TicketPrintData sale = PrintSamples::sale(PrinterPaperSize::mm80);
        sale.subBills = {Payment{1, 1, 85, 100, method, true, false, {}}};
        const QByteArray receipt = buildReceiptTicket(sale, PrintSamples::restaurant(), PrintSamples::now());
        QCOMPARE(row(receipt, QStringLiteral("Cambio")),
                 cash ? QStringLiteral("Cambio $15.00") : QStringLiteral("<none>"));
    }
};

QTEST_MAIN(TestCashRule)
#include "test_cash_rule.moc"
