// The screens of a large open ticket: ticking one line of a 200-line ticket
// on the split screen, and ticking one ticket of the open-tickets list
// among 1, 50 or 200, each from the tick to the painted screen, styled as
// the terminal's.

#include "features/tickets/presentation/open_tickets/open_tickets_list.h"
#include "features/tickets/split/presentation/split_ticket_controller.h"
#include "features/tickets/split/presentation/split_ticket_view.h"

#include "support/paint_probe.h"
#include "support/terminal_window.h"

#include <benchmark/benchmark.h>

#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Line i of a saved ticket: one unit of an article of its own.
OrderItem sentLine(int i)
{
    OrderItem line;
    line.id = 5000 + i;
    line.articleId = i + 1;
    line.name = QStringLiteral("Platillo de la casa %1").arg(i + 1);
    line.price = line.basePrice = 40 + i % 30;
    line.quantity = 1;
    line.saleFor = QStringLiteral("UNIT");
    line.isReadOnly = true;
    return line;
}

Ticket ticketOf(int i, qint64 employee)
{
    Ticket ticket;
    ticket.id = i + 1;
    ticket.name = QStringLiteral("Mesa %1").arg(i + 1);
    ticket.comments = i % 3 == 0 ? QStringLiteral("Junto a la ventana") : QString();
    ticket.employee = EmployeeRef{employee, QStringLiteral("Diego Ramírez")};
    ticket.createdAt = QDateTime(QDate(2026, 12, 17), QTime(13, 0));
    TicketItem item;
    item.id = 100 + i;
    item.ticketId = ticket.id;
    item.name = QStringLiteral("Tacos de suadero");
    item.price = 24;
    item.basePrice = 24;
    item.quantity = 1 + i % 4;
    item.saleFor = QStringLiteral("UNIT");
    ticket.items.append(item);
    return ticket;
}

// A tick of the first line of the split screen's first column, then
// (outside the timing) the tick taken off again.
void BM_TickSplitLine(benchmark::State& state)
{
    const int lines = int(state.range(0));
    auto controller = std::make_shared<SplitTicketController>(MoveAndCreateTickets(nullptr), ReadSplitTicket(nullptr));
    QList<OrderItem> order;
    for (int i = 0; i < lines; ++i)
        order.append(sentLine(i));
    Ticket ticket;
    ticket.id = 1;
    ticket.name = QStringLiteral("Banquete");
    controller->initialize(ticket, 1, order);
    QWidget window;
    styleAsTerminal(window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new SplitTicketView(controller, ticket.id, &window));
    window.resize(1280, 800);
    window.show();
    PaintProbe painted(window.findChild<QScrollArea*>(QStringLiteral("splitColumnsScroll")));
    painted.waitForPaint();
    const SplitTicketItem item = controller->state().tickets.first().items.first();
    for (auto _ : state) {
        controller->selectItem(item);
        if (!painted.waitForPaint()) {
            state.SkipWithError("the screen was not painted");
            break;
        }
        state.PauseTiming();
        controller->deselectItem(item);
        painted.waitForPaint();
        state.ResumeTiming();
    }
}

// A tick of the first ticket of the open-tickets list, as the screen shows
// the state that holds it ticked, then (outside the timing) the tick taken
// off again.
void BM_TickOpenTicket(benchmark::State& state)
{
    const int tickets = int(state.range(0));
    const Employee employee = [] {
        Employee e;
        e.id = 4;
        e.manageOpenTickets = true;
        return e;
    }();
    OpenTicketsState shown;
    for (int i = 0; i < tickets; ++i) {
        shown.allTickets.append(ticketOf(i, i % 2 == 0 ? employee.id : 9));
        (i % 2 == 0 ? shown.myTickets : shown.otherTickets).append(shown.allTickets.last());
    }
    shown.loadStatus = BlocDataStatus::success;
    OpenTicketsState ticked = shown;
    ticked.selectedTickets = {shown.allTickets.first()};
    const QDateTime now(QDate(2026, 12, 17), QTime(14, 30));
    QWidget window;
    styleAsTerminal(window);
    auto* layout = new QVBoxLayout(&window);
    auto* list = new OpenTicketsList(&window);
    layout->addWidget(list);
    window.resize(1280, 800);
    window.show();
    list->render(shown, employee, now);
    PaintProbe painted(list);
    painted.waitForPaint();
    for (auto _ : state) {
        list->render(ticked, employee, now);
        if (!painted.waitForPaint()) {
            state.SkipWithError("the list was not painted");
            break;
        }
        state.PauseTiming();
        list->render(shown, employee, now);
        painted.waitForPaint();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_TickSplitLine)->Arg(1)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TickOpenTicket)->Arg(1)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
