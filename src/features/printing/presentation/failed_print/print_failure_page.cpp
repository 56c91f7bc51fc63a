/*
 * Shows the board's items as rows with buttons for a retry or a dismissal. The buttons only call
 * the board or an item's closure; the page learns the result from the board's changed() signal,
 * which leads to boardChanged(). That rebuilds all rows from the board and then closes the page if
 * nothing is left and no dismissal is running. When another page covers this one at that moment,
 * m_closeWhenShown puts the closing off until showEvent().
 */
#include "features/printing/presentation/failed_print/print_failure_page.h"

#include "features/printing/presentation/failed_print/failed_print_item.h"
#include "features/printing/presentation/failed_print/failed_print_jobs_board.h"
#include "ui/router/app_router.h"
#include "ui/theme/icon_font.h"
#include "ui/widgets/app_bar.h"
#include "ui/widgets/back_button.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/touch_scrolling.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QFrame* separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: #9E9E9E; border: none;"));
    return line;
}

} // namespace

// Members are initialized in the order the class declares them, and two depend on it: m_dismissing
// takes m_dismissAll as its parent, and m_rows is set on m_list. Declaring either pair the other
// way round would use a pointer before it is set.
PrintFailurePage::PrintFailurePage(std::shared_ptr<FailedPrintJobsBoard> board,
                                   std::function<Restaurant()> restaurant, QWidget* parent)
    : QWidget(parent), m_board(std::move(board)), m_restaurant(std::move(restaurant)),
      m_dismissAll(new QToolButton(this)), m_dismissing(new QProgressBar(m_dismissAll)),
      m_retryAll(new QToolButton(this)), m_list(new QWidget), m_rows(new QVBoxLayout(m_list))
{
    setObjectName(QStringLiteral("printFailurePage"));

    auto* appBar = new AppBar(kTitle, this);
    appBar->backButton()->setObjectName(QStringLiteral("printFailureBack"));
    appBar->titleLabel()->setObjectName(QStringLiteral("printFailureTitle"));

    m_retryAll->setObjectName(QStringLiteral("printFailureRetryAll"));
    m_retryAll->setText(QStringLiteral("Reintentar todo"));
    m_retryAll->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_retryAll->setAutoRaise(true);
    m_retryAll->setMinimumHeight(48);
    connect(m_retryAll, &QToolButton::clicked, this, [this] { m_board->retryAll(m_restaurant()); });

    m_dismissAll->setObjectName(QStringLiteral("printFailureDismissAll"));
    m_dismissAll->setToolTip(QStringLiteral("Descartar todo"));
    m_dismissAll->setIconSize(QSize(28, 28));
    m_dismissAll->setFixedSize(48, 48);
    m_dismissAll->setAutoRaise(true);
    // The button still reacts while the progress shows in it.
    m_dismissing->setObjectName(QStringLiteral("printFailureDismissing"));
    // An equal minimum and maximum of 0 makes the bar a busy indicator, as the dismissal reports
    // no progress.
    m_dismissing->setRange(0, 0);
    m_dismissing->setTextVisible(false);
    // Centers the bar in the 48 by 48 button: 10 + 28 + 10 across and 20 + 8 + 20 down. A new
    // button size needs new numbers here.
    m_dismissing->setGeometry(10, 20, 28, 8);
    m_dismissing->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_dismissAll, &QToolButton::clicked, this, [this] { m_board->dismissAll(); });

    appBar->addAction(m_retryAll);
    appBar->addAction(m_dismissAll);

    m_rows->setContentsMargins(16, 0, 16, 0);
    m_rows->setSpacing(0);
    m_list->setObjectName(QStringLiteral("failedPrintList"));
    auto* scroll = new QScrollArea(this);
    auto* holder = new QWidget;
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(m_list);
    // Takes up the spare height, so that a few rows stay at the top instead of spreading over the
    // page.
    holderLayout->addStretch(1);
    scroll->setWidget(holder);
    // Lets the holder follow the width of the view, which the word-wrapped labels need in order to
    // wrap there.
    scroll->setWidgetResizable(true);
    TouchScrolling::enable(scroll);
    scroll->setFrameShape(QFrame::NoFrame);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(appBar);
    layout->addWidget(scroll, 1);

    connect(m_board.get(), &FailedPrints::changed, this, &PrintFailurePage::boardChanged);
    // Calls rebuild() and not boardChanged(), so an empty board does not make the page try to
    // close from its own constructor.
    rebuild();
}

PrintFailurePage::~PrintFailurePage() = default;

// Dismissing two failed jobs with the button brings a first change with dismissing() true, which
// only shows the progress, and a later one with it false and a count of 0, which closes the page.
void PrintFailurePage::boardChanged()
{
    rebuild();
    if (m_board->dismissing())
        return;
    if (m_board->count() == 0)
        closeWhenEmpty();
}

void PrintFailurePage::closeWhenEmpty()
{
    AppRouter* router = AppRouter::of(this);
    // Only this page may go: when another screen covers it, it goes once it
    // is shown again with nothing left.
    if (!router || router->currentPage() != this) {
        m_closeWhenShown = true;
        return;
    }
    // Cleared before the pop, so that a later showEvent() does not start a second closing. If
    // pop() fails, the page stays open and only a warning is logged.
    m_closeWhenShown = false;
    if (!router->pop())
        qWarning().noquote() << "The failed-print page could not be closed";
}

void PrintFailurePage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The flag alone does not decide: something else may have failed while the page was covered,
    // so the board is asked again.
    if (m_closeWhenShown && m_board->count() == 0 && !m_board->dismissing())
        closeWhenEmpty();
}

void PrintFailurePage::rebuild()
{
    const bool dismissing = m_board->dismissing();
    // The icon makes way for the progress bar, which lies in the middle of the same button.
    m_dismissAll->setIcon(dismissing ? QIcon() : themedIcon(AppIcon::deleteBin, QPalette::ButtonText));
    m_dismissing->setVisible(dismissing);

    // A row may be rebuilt away from inside its own button's click.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            // The old row lives on until the event loop deletes it, so it is hidden now to keep it
            // from showing among the new rows.
            old->hide();
            old->deleteLater();
        }
        // takeAt() hands over the layout item, which does not own its widget, so the two are
        // released separately.
        delete item;
    }
    const QList<FailedPrintItem> items = m_board->items();
    m_retryAll->setEnabled(!items.isEmpty());
    // The index given to each row is its place in this list, which the row's buttons use later to
    // find their item.
    for (int i = 0; i < items.size(); ++i)
        m_rows->addWidget(row(i, items[i]));
}

// Builds one row from the parts the item has: the printer, error and warning appear only when set,
// and a kitchen message adds its ticket line and its own error. The row belongs to m_list, and its
// widgets belong to the row.
QWidget* PrintFailurePage::row(int index, const FailedPrintItem& item)
{
    auto* row = new QWidget(m_list);
    row->setObjectName(QStringLiteral("failedPrintRow"));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 12, 0, 0);

    auto* name = new QLabel(item.title, row);
    name->setObjectName(QStringLiteral("failedPrintTitle"));
    // Plain text is set because QLabel otherwise guesses the format and could take characters in a
    // name for markup.
    name->setTextFormat(Qt::PlainText);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    column->addWidget(name);
    if (!item.printer.isEmpty()) {
        auto* printer = new QLabel(item.printer, row);
        printer->setObjectName(QStringLiteral("failedPrintPrinter"));
        printer->setTextFormat(Qt::PlainText);
        column->addWidget(printer);
    }
    // A kitchen message's error is added further down, under its ticket line, so it is left out
    // here.
    if (!item.kitchenMessage && !item.error.isEmpty()) {
        auto* error = new QLabel(item.error, row);
        error->setObjectName(QStringLiteral("failedPrintError"));
        error->setTextFormat(Qt::PlainText);
        error->setWordWrap(true);
        column->addWidget(error);
    }
    if (item.mayHavePrinted) {
        // A retry is then the operator's choice, not a surprise second copy.
        auto* warning = new QLabel(kMayHavePrinted, row);
        warning->setObjectName(QStringLiteral("failedPrintMayHavePrinted"));
        warning->setTextFormat(Qt::PlainText);
        warning->setWordWrap(true);
        QFont bold = warning->font();
        bold.setBold(true);
        warning->setFont(bold);
        column->addWidget(warning);
    }

    // Refers into the item passed in, so it is valid only during this call. The click handlers
    // capture the index instead.
    const std::optional<UndeliveredKitchenMessage>& kitchen = item.kitchenMessage;
    if (kitchen) {
        // A ticket with no name and id 42 becomes "Ticket 42", so the line reads "Comanda: Ticket
        // 42", or "Cancelación: Ticket 42" for a cancellation.
        const QString ticketName =
            kitchen->ticketName.isEmpty() ? kUnnamedTicket.arg(kitchen->ticketId) : kitchen->ticketName;
        auto* ticket = new QLabel((kitchen->cancellation ? kKitchenCancellation : kKitchenOrder).arg(ticketName), row);
        ticket->setObjectName(QStringLiteral("failedPrintTicket"));
        ticket->setTextFormat(Qt::PlainText);
        auto* error = new QLabel(kitchen->error, row);
        error->setObjectName(QStringLiteral("failedPrintError"));
        error->setTextFormat(Qt::PlainText);
        error->setWordWrap(true);
        column->addWidget(ticket);
        column->addWidget(error);
    }
    auto* hint = new QLabel(kitchen ? kKitchenHint : kHint, row);
    hint->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    auto* retry = new QPushButton(QStringLiteral("Reintentar"), row);
    retry->setObjectName(QStringLiteral("failedPrintRetry"));
    retry->setProperty("posRole", QStringLiteral("outlinedButton"));
    // A message on its way is not sent twice; its row stays until it arrives.
    retry->setEnabled(!(kitchen && kitchen->retrying));
    auto* dismiss = new QPushButton(QStringLiteral("Descartar"), row);
    dismiss->setObjectName(QStringLiteral("failedPrintDismiss"));
    dismiss->setProperty("posRole", QStringLiteral("textButton"));
    dismiss->setFlat(true);
    // The row's item is looked up when pressed: the list may have changed.
    connect(retry, &QPushButton::clicked, this, [this, index] {
        // This copy keeps the closure alive while it runs, even if the retry changes the board and
        // the page rebuilds. An index past the end, such as 2 when two items are left, does
        // nothing.
        const QList<FailedPrintItem> items = m_board->items();
        if (index < items.size())
            items[index].retry(m_restaurant());
    });
    connect(dismiss, &QPushButton::clicked, this, [this, index] {
        const QList<FailedPrintItem> items = m_board->items();
        if (index < items.size())
            items[index].dismiss();
    });
    buttons->addWidget(retry);
    buttons->addWidget(dismiss);
    buttons->addStretch(1);

    column->addWidget(hint);
    column->addLayout(buttons);
    column->addSpacing(12);
    column->addWidget(separator(row));
    return row;
}
