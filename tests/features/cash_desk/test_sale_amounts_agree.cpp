#include "core/formats/decimal_text.h"
#include "core/local_store/store_keys.h"
#include "core/money/cents.h"
#include "core/money/order_line_amount.h"
#include "features/cash_desk/payment/presentation/payment_controller.h"
#include "features/sales/presentation/product_entry/order_line_from_article.h"
#include "model/records/typed_records.h"
#include "support/escpos_decoder.h"
#include "support/loopback_printer.h"
#include "support/payment_page_rig.h"
#include "support/print_samples.h"
#include "support/run_task.h"
#include "support/shared_records.h"
#include "support/stored_printing.h"

#include <QTest>

namespace {

const QString kPrinterAddress = QStringLiteral("127.0.0.1");

// The line a tap on the article puts on the order, with the pads' values.
OrderItem tapped(const Article& article, std::optional<double> price = std::nullopt,
                 std::optional<double> weight = std::nullopt)
{
    return tappedLine(article, price, weight);
}

// One receipt printer on a loopback listener, printing every sale.
Printer receiptPrinter()
{
    Printer p = PrintSamples::printerAt(1, QStringLiteral("Caja"), kPrinterAddress);
    p.canPrintReceipts = true;
    p.canPrintReceiptsAutomatic = true;
    p.canPrintOrders = false;
    p.printingGroups = {};
    return p;
}

// The cents a receipt's "Total" row prints ("Total $315.0"); -1 when none.
money::Cents printedTotal(const QByteArray& bytes)
{
    const DecodedDocument document = DecodedDocument::decode(bytes);
    const DecodedItem* total = document.lineStartingWith(QStringLiteral("Total $"));
    if (!document.error.isEmpty() || !total)
        return -1;
    const std::optional<double> amount = parseDecimalText(total->words().mid(QStringLiteral("Total $").size()));
    return amount ? money::toCents(*amount) : -1;
}

// A whole sale, from the order to the receipt: the sale screen's order and
// save over the simulator (demo seed), the payment page on a real router,
// and the real printing controller with a receipt printer on loopback.
struct Day : PaymentPageRig {
    std::unique_ptr<LoopbackPrinter> printer;
    std::unique_ptr<PrintingController> printing;
    std::unique_ptr<CurrentOrderController> order = f.orderController();

    Day() : PaymentPageRig([this] { return hooks(); })
    {
        printer = std::make_unique<LoopbackPrinter>(LoopbackPrinter::Mode::record, kPrinterAddress);
        runTask(f.store->saveLocal(StoreKeys::printers, storedList<PrinterModel>({receiptPrinter()})));
        printing = storedPrinting(f.store, printer->port());
    }
    ~Day() override { closeAfterPrints(*printing); }

    PaymentPageHooks hooks()
    {
        PaymentPageHooks h = usualHooks();
        h.prefs = [] { return SaleFixture::cashDesk(kTpv, 7); };
        h.paymentMethods = [] { return QList<PaymentMethod>{{1, QStringLiteral("Efectivo")}}; };
        h.printing = printing.get();
        h.kitchen = registry.get<KitchenOrderSender>();
        return h;
    }

    // Saves the order as an open ticket and reopens it from the open list,
    // as the sale screen does; a loaded ticket is already open.
    Ticket saveAndReopen()
    {
        if (order->state().hasTicket())
            return order->state().ticket;
        order->setOrderType(QStringLiteral("Comer aquí"));
        order->setTicketName(QStringLiteral("Mesa 12"));
        runTask(order->saveNewTicket(SaleFixture::kRestaurant, SaleFixture::kEmployee));
        if (order->state().saveStatus != SendFormStatus::success)
            return Ticket::blank();
        return f.openTicket(QStringLiteral("Mesa 12"));
    }

    // Charges the ticket whole in cash on the payment page and waits for the
    // close; the total the page charges, in cents.
    money::Cents charge(const Ticket& ticket)
    {
        open(ticket.id, billOf(ticket));
        if (!page() || state().payments.isEmpty())
            return -1;
        const money::Cents charged = money::toCents(state().total);
        // The row is marked paid 800 ms after the press, the close starts at 1100 ms.
        chargeRow(state().payments.first().id);
        if (!state().payments.first().isPaid)
            return -1;
        clock.advance(std::chrono::milliseconds(300));
        if (!QTest::qWaitFor([&] { return state().status == CompletePaymentStatus::saleClosed; }))
            return -1;
        return charged;
    }

    // The back office's own figure for the ticket.
    money::Cents backOfficeTotal(qint64 ticketId)
    {
        const QJsonObject ticket = runTask(f.sim.api()->get(QStringLiteral("/tickets/%1").arg(ticketId))).dataObject();
        return money::toCents(ticket.value(QStringLiteral("total")).toString().toDouble());
    }

    money::Cents receiptTotal()
    {
        if (!QTest::qWaitFor([&] { return !printer->jobs().isEmpty(); }))
            return -1;
        return printedTotal(printer->jobs().last());
    }
};

Article withoutPrice(Article article)
{
    article.price.reset();
    article.basePrice.reset();
    return article;
}

// The first option of the first group of that article, on another line.
QList<Modifier> firstOptionOf(const Article& article)
{
    const Modifier& group = article.articleModifiers.first();
    return {group.withOptions({group.options.first()})};
}

} // namespace

// What the terminal shows and charges for a sale, what the back office says
// the ticket amounts to once saved and closed, and what the receipt prints
// agree to the cent, whatever the sale holds.
class TestSaleAmountsAgree : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void threeWays_data()
    {
        QTest::addColumn<QString>("sale");
        QTest::addColumn<money::Cents>("expected");
        // Tacos al pastor (22) with the first option of each group (0 and
        // 12 of cheese), tapped three times and merged; a guacamole (95).
        QTest::newRow("unit lines with options, merged") << "options" << money::Cents(34 * 3 * 100 + 9500);
        // Two litres of horchata (55 each).
        QTest::newRow("a variant") << "variant" << money::Cents(11000);
        // 0.750 kg of barbacoa at 420 per kilo.
        QTest::newRow("a priced weighed article") << "weighed" << money::Cents(31500);
        // Chicharrón with no price: 320 per kilo keyed in, 0.5 kg.
        QTest::newRow("an unpriced weighed article") << "unpriced weighed" << money::Cents(16000);
        // 0.333 kg of carnitas at 380 (126.54) and extra cheese (12) once.
        QTest::newRow("a weighed line with an option") << "weighed with option" << money::Cents(13854);
        // "Sr. Gómez": 0.750 kg of carnitas held at 285.00, and two tortillas.
        QTest::newRow("a ticket with a weighed line from the back office") << "loaded" << money::Cents(31500);
    }

    void threeWays()
    {
        QFETCH(QString, sale);
        QFETCH(money::Cents, expected);
        Day day;
        QVERIFY(day.f.sim.isReady());
        CurrentOrderController& order = *day.order;
        SaleFixture& f = day.f;
        if (sale == QStringLiteral("options")) {
            const OrderItem tacos = orderLineWithOptions(f.seedArticle(7));
            for (int i = 0; i < 3; ++i)
                order.addItem(tacos);
            order.addItem(tapped(f.seedArticle(1)));
            QCOMPARE(order.state().items.size(), 2);
            QCOMPARE(order.state().items.first().quantity, 3);
        } else if (sale == QStringLiteral("variant")) {
            order.addItem(orderLineWithVariant(f.seedArticle(28), 1).withQuantity(2));
        } else if (sale == QStringLiteral("weighed")) {
            order.addItem(tapped(f.seedArticle(54), std::nullopt, 0.75));
            QCOMPARE(order.state().items.first().price, 315.0);
            QCOMPARE(order.state().items.first().basePrice, 420.0);
        } else if (sale == QStringLiteral("unpriced weighed")) {
            order.addItem(tapped(withoutPrice(f.seedArticle(56)), 320.0, 0.5));
            QCOMPARE(order.state().items.first().price, 160.0);
            QCOMPARE(order.state().items.first().basePrice, 320.0);
        } else if (sale == QStringLiteral("weighed with option")) {
            order.addItem(tapped(f.seedArticle(53), std::nullopt, 0.333).withModifiersSelected(firstOptionOf(f.seedArticle(2))));
        } else if (sale == QStringLiteral("loaded")) {
            loadTicket(order, f.openTicket(QStringLiteral("Sr. Gómez")));
            QVERIFY(order.state().hasTicket());
        }

        const money::Cents shown = order_amounts::orderTotalCents(order.state().items);
        QCOMPARE(shown, expected);
        const Ticket ticket = day.saveAndReopen();
        QVERIFY(ticket.id > 0);
        QCOMPARE(day.backOfficeTotal(ticket.id), expected); // saved
        QCOMPARE(day.charge(ticket), expected);
        QCOMPARE(day.backOfficeTotal(ticket.id), expected); // closed
        QCOMPARE(f.backOfficeTicket(ticket.id).value(QStringLiteral("status")).toString(), QStringLiteral("CLOSED"));
        QCOMPARE(day.receiptTotal(), expected);
    }
};

QTEST_MAIN(TestSaleAmountsAgree)
#include "test_sale_amounts_agree.moc"
