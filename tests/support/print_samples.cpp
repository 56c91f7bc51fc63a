/*
 * Builds fixed values for printed documents in layers: small builders make the lines, the customer
 * and the payments, and the job builders further down assemble those. Each call returns a fresh
 * value, so a test can change its copy without touching another's. The figures are tied together:
 * the lines add up to 613, which the two payments settle, and ticket 101 and shift 31 recur where
 * one record refers to another. A changed price therefore needs changed payments.
 */
#include "support/print_samples.h"
#include "support/sample_lines.h"

#include <QBuffer>
#include <QTimeZone>

namespace PrintSamples {

QDateTime at(int hour, int minute)
{
    // A fixed offset of -21600 seconds, not the machine's own zone, keeps the printed times the
    // same wherever the tests run.
    return QDateTime(QDate(2026, 12, 16), QTime(hour, minute), QTimeZone(-6 * 3600));
}

QDateTime now()
{
    return at(21, 5);
}

Printer printer(PrinterPaperSize paper)
{
    Printer p;
    p.id = 1;
    p.name = QStringLiteral("Caja");
    p.paperWidth = paper;
    p.paperCutMode = QStringLiteral("full");
    p.drawerAction = QStringLiteral("pin2");
    p.connectionData.address = QStringLiteral("127.0.0.1");
    p.canPrintReceipts = true;
    p.canPrintOrders = true;
    p.canPrintGraphics = true;
    return p;
}

Printer printerAt(qint64 id, const QString& name, const QString& address)
{
    // Starts from the shared printer, so the cut, drawer and print permissions stay alike and only
    // three fields differ.
    Printer p = printer(PrinterPaperSize::mm80);
    p.id = id;
    p.name = name;
    p.connectionData.address = address;
    return p;
}

QImage logo()
{
    QImage image(240, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const bool frame = x < 4 || y < 4 || x >= image.width() - 4 || y >= image.height() - 4;
            // The width is three times the height, so x = 3y runs from corner to corner. The
            // tolerance blackens x from 3y - 2 to 3y + 2: row 10 gets 28 to 32 and row 11 gets 31
            // to 35, an overlap that leaves no gap.
            const bool diagonal = std::abs(x - 3 * y) < 3;
            if (frame || diagonal)
                image.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    return image;
}

Restaurant restaurant()
{
    Restaurant r;
    r.id = 1;
    r.name = QStringLiteral("La Cazuela de Doña Lupe");
    r.phone = QStringLiteral("55 1234 5678");
    r.address = QStringLiteral("Av. Insurgentes Sur 1450, Col. Actipan");
    r.postalCode = QStringLiteral("03230");
    r.city = QStringLiteral("Ciudad de México");
    r.state = QStringLiteral("CDMX");
    QByteArray png;
    // The buffer writes into png itself, so it has to be open before the save. PNG is lossless, so
    // the stored logo keeps its pure black and white.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo().save(&buffer, "PNG");
    r.imageBlack = png;
    r.headerText = QStringLiteral("RFC: CDL210512AB3");
    r.footerText = QStringLiteral("¡Gracias por su visita, vuelva pronto!");
    r.suggestedTip = 10;
    return r;
}

// The first option adds 10 to each unit, so the line comes to (58 + 10) x 2 = 136. The second adds
// nothing, the case of a modifier without a surcharge.
OrderItem latteWithOptions()
{
    OrderItem line = SampleLines::unitLine(42, QStringLiteral("Latte"), 58, 2, Category{7, QStringLiteral("Cafetería"), QString()});
    line.hasVariant = true;
    line.variantSelected = Variant{.id = 3, .name = QStringLiteral("Grande"), .price = 58.0};
    line.modifiersSelected = {
        Modifier{4, 7, QStringLiteral("Leche"), {ModifierOption{33, QStringLiteral("Almendra"), 10, 4.5}}},
        Modifier{5, 7, QStringLiteral("Endulzante"), {ModifierOption{43, QStringLiteral("Sin endulzar"), 0, 0}}},
    };
    line.quantityToDispatch = 2;
    return line;
}

// Both options add to each unit: (22 + 5 + 12) x 3 = 117.
OrderItem tacosWithComment()
{
    OrderItem line =
        SampleLines::unitLine(7, QStringLiteral("Tacos al pastor"), 22, 3, Category{2, QStringLiteral("Tacos"), QString()});
    line.modifiersSelected = {
        Modifier{2, 2, QStringLiteral("Salsas"), {ModifierOption{13, QStringLiteral("Habanero"), 5, 1}}},
        Modifier{3, 2, QStringLiteral("Extras"), {ModifierOption{21, QStringLiteral("Queso"), 12, 4}}},
    };
    line.comments = QStringLiteral("Sin cebolla, tortilla bien dorada");
    line.quantityToDispatch = 3;
    return line;
}

OrderItem carnitasByWeight()
{
    OrderItem line;
    line.id = 53;
    line.articleId = 53;
    line.name = QStringLiteral("Carnitas por kilo");
    line.price = 285; // the amount of 0.75 kg at 380 per kilo
    line.basePrice = 380;
    // The quantity stays 1 because price already holds the whole amount, 380 x 0.75 = 285. With
    // the weight here, price x quantity would count it twice.
    line.quantity = 1;
    line.category = Category{9, QStringLiteral("Por kilo"), QString()};
    line.saleFor = QStringLiteral("WEIGHT");
    line.weight = 0.75;
    line.quantityToDispatch = 0.75;
    return line;
}

OrderItem soup()
{
    OrderItem line =
        SampleLines::unitLine(23, QStringLiteral("Sopa de tortilla"), 75, 1, Category{4, QStringLiteral("Sopas"), QString()});
    line.comments = QStringLiteral("Sin crema");
    line.quantityToDispatch = 1;
    return line;
}

// The amounts are 136, 117, 285 and 75, together the 613 that the payments cover.
QList<OrderItem> orderLines()
{
    return {latteWithOptions(), tacosWithComment(), carnitasByWeight(), soup()};
}

Customer customer()
{
    Customer c;
    c.id = 8;
    c.name = QStringLiteral("Sr. Gómez");
    c.phone = QStringLiteral("55 8765 4321");
    c.address = QStringLiteral("Calle Pino 12");
    c.postalCode = QStringLiteral("03230");
    c.city = QStringLiteral("Ciudad de México");
    c.state = QStringLiteral("CDMX");
    c.comments = QStringLiteral("Tocar el timbre");
    return c;
}

BillInfo bill()
{
    return BillInfo{QStringLiteral("Mesa 4"), QStringLiteral("Cliente frecuente"), QStringLiteral("Comer aquí"), orderLines(),
                    customer()};
}

Payment cashPayment()
{
    // 500 handed over for 400 leaves 100 of change.
    return Payment{1, 101, 400, 500, QStringLiteral("Efectivo"), true, true, std::nullopt};
}

Payment cardPayment()
{
    return Payment{2, 101, 213, 0, QStringLiteral("Tarjeta"), true, false, std::nullopt};
}

KitchenOrderPrintData kitchenOrder(PrinterPaperSize paper)
{
    KitchenOrderPrintData job;
    job.printer = printer(paper);
    job.printType = PrintDataType::order;
    job.employeeName = QStringLiteral("Lucía Hernández");
    job.tpvName = QStringLiteral("Caja principal");
    job.ticketId = 101;
    job.ticketName = QStringLiteral("Mesa 4");
    job.deliveryMethod = QStringLiteral("Comer aquí");
    job.orderNumber = 17;
    job.orderItems = orderLines();
    return job;
}

namespace {

// Common part of the three ticket jobs. Folio, terminal id, payments and closing time keep their
// defaults here; sale() sets all four, subBill() only the folio and its payment, and billToPay()
// none.
TicketPrintData ticketJob(PrinterPaperSize paper, TicketType type)
{
    TicketPrintData job;
    job.printer = printer(paper);
    job.printType = PrintDataType::payment;
    job.employeeName = QStringLiteral("Lucía Hernández");
    job.tpvName = QStringLiteral("Caja principal");
    job.ticketId = 101;
    job.billInfo = bill();
    job.ticketType = type;
    return job;
}

} // namespace

TicketPrintData sale(PrinterPaperSize paper)
{
    TicketPrintData job = ticketJob(paper, TicketType::sale);
    job.folio = 57;
    job.tpvId = 1;
    job.subBills = {cashPayment(), cardPayment()};
    job.closedAt = at(20, 48);
    return job;
}

TicketPrintData billToPay(PrinterPaperSize paper)
{
    return ticketJob(paper, TicketType::bill);
}

TicketPrintData subBill(PrinterPaperSize paper)
{
    TicketPrintData job = ticketJob(paper, TicketType::subBill);
    // A partial payment's ticket carries the payment's own id as its folio, here 2, not the sale's
    // 57.
    job.folio = cardPayment().id;
    job.subBills = {cardPayment()};
    return job;
}

CashFlow deposit()
{
    return CashFlow{5, 31, 250, CashFlowType::deposit, QStringLiteral("Cambio para la caja: monedas y billetes de $20"),
                    at(12, 30), false};
}

CashFlow outflow()
{
    return CashFlow{6, 31, 120, CashFlowType::outflow, QStringLiteral("Compra de hielo"), at(15, 10), false};
}

Shift closedShift()
{
    Shift s;
    s.id = 31;
    s.folio = 12;
    s.employee.id = 3;
    s.employee.name = QStringLiteral("Lucía Hernández");
    s.tpvId = 1;
    s.restaurantId = 1;
    s.startTime = at(8, 0);
    s.endTime = at(22, 10);
    s.startAmount = 500;
    s.endAmount = 500;
    s.cashAmount = 1400;
    s.cardAmount = 1213;
    s.status = QStringLiteral("CLOSED");
    Employee closer;
    closer.id = 2;
    closer.name = QStringLiteral("Carlos Méndez");
    s.employeeClosed = closer;
    s.cashFlows = {deposit(), outflow()};
    s.payments = {ShiftPaymentTotal{1400, QStringLiteral("Efectivo")}, ShiftPaymentTotal{1213, QStringLiteral("Tarjeta")}};
    // Opening cash of 500, plus 1400 in sales and the 250 deposit, less the 120 outflow, makes
    // 2030. The 2010 declared in cash is thus 20 short, while the card amount matches its 1213.
    s.amounts = {ShiftClosingAmount{2010, QStringLiteral("Efectivo")}, ShiftClosingAmount{1213, QStringLiteral("Tarjeta")}};
    return s;
}

} // namespace PrintSamples
