/*
 * Checks print jobs as plain values, with no window or printer. One test wraps different jobs in
 * PrintData and compares them, the other turns ticket jobs into JSON and reads the fields back.
 * The jobs come from PrintSamples, so the ids, names and times expected here must change together
 * with those samples.
 */
#include "features/printing/layouts/print_data/print_data.h"
#include "support/print_samples.h"

#include <QJsonArray>
#include <QTest>

using namespace PrintSamples;

// The print jobs: equal by kind and value, and the ticket job's map.
class TestPrintData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void jobsCompareByKindAndValue()
    {
        const PrintData receipt = sale(PrinterPaperSize::mm80);
        QVERIFY(receipt == PrintData(sale(PrinterPaperSize::mm80)));
        QVERIFY(receipt != PrintData(sale(PrinterPaperSize::mm58)));
        // Same paper as the receipt, so the employee's name is the one difference and must be
        // enough to make the jobs unequal.
        TicketPrintData otherEmployee = sale(PrinterPaperSize::mm80);
        otherEmployee.employeeName = QStringLiteral("Ana López");
        QVERIFY(receipt != PrintData(otherEmployee));

        CashFlowPrintData slip;
        slip.printer = printer(PrinterPaperSize::mm80);
        slip.printType = PrintDataType::cashflow;
        slip.cashFlow = deposit();
        QVERIFY(PrintData(slip) == PrintData(slip));
        QVERIFY(PrintData(slip) != receipt);

        ShiftReportPrintData report;
        report.printType = PrintDataType::closeShift;
        report.shift = closedShift();
        report.isClosed = true;
        // A copy that differs in printType alone: with equal shift and isClosed, the comparison
        // still has to tell the two reports apart.
        ShiftReportPrintData current = report;
        current.printType = PrintDataType::currentShift;
        QVERIFY(PrintData(report) != PrintData(current));
        QVERIFY(PrintData(kitchenOrder(PrinterPaperSize::mm80)) == PrintData(kitchenOrder(PrinterPaperSize::mm80)));
    }

    void ticketJobMap()
    {
        const QJsonObject json = sale(PrinterPaperSize::mm58).toJson();
        // QJsonObject keeps its keys sorted, so the expected list is alphabetical. A field added
        // to the map or renamed fails here first.
        QCOMPARE(json.keys(), (QStringList{"billInfo", "closedAt", "employeeName", "folio", "printer", "subBills", "ticketId",
                                           "ticketType", "tpvId", "tpvName"}));
        QCOMPARE(json.value("ticketId").toInteger(), 101);
        QCOMPARE(json.value("folio").toInteger(), 57);
        QCOMPARE(json.value("tpvId").toInteger(), 1);
        QCOMPARE(json.value("ticketType").toString(), QStringLiteral("sale"));
        QCOMPARE(json.value("employeeName").toString(), QStringLiteral("Lucía Hernández"));
        QCOMPARE(json.value("tpvName").toString(), QStringLiteral("Caja principal"));
        QCOMPARE(QDateTime::fromString(json.value("closedAt").toString(), Qt::ISODateWithMs), at(20, 48));
        QCOMPARE(json.value("printer").toObject().value("paperWidth").toString(), QStringLiteral("58mm"));
        QCOMPARE(json.value("billInfo").toObject().value("name").toString(), QStringLiteral("Mesa 4"));
        const QJsonObject payment = json.value("subBills").toArray().first().toObject();
        QCOMPARE(payment.keys(), (QStringList{"amount", "cashReceived", "email", "id", "isAmountEdited", "isPaid", "paymentMethod",
                                              "ticketId"}));
        QCOMPARE(payment.value("ticketId").toInteger(), 101);

        const QJsonObject bill = billToPay(PrinterPaperSize::mm80).toJson();
        // A missing key reads as undefined, for which isNull() is false, so these fields must be
        // written as an explicit null, not left out.
        QVERIFY(bill.value("tpvId").isNull());
        QVERIFY(bill.value("closedAt").isNull());
        QCOMPARE(bill.value("subBills").toArray().size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPrintData)
#include "test_print_data.moc"
