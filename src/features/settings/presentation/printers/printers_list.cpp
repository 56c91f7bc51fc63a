/*
 * Draws the printers held by a configuration controller and opens the dialogs that add, edit or
 * delete one. Data comes in one direction: each controller state change passes through
 * stateChanged(), which picks the page, shows a failure and rebuilds the cards if the printers
 * differ. The dialogs never touch the cards; an accepted dialog or a failed request asks the
 * controller to refresh, and the new state redraws the list.
 */
#include "features/settings/presentation/printers/printers_list.h"

#include "features/settings/presentation/configuration_controller.h"
#include "features/settings/presentation/printers/delete_printer_dialog.h"
#include "features/settings/presentation/printers/printer_card.h"
#include "features/settings/presentation/printers/printer_form_controller.h"
#include "features/settings/presentation/printers/printer_form_dialog.h"
#include "features/settings/presentation/printers/printers_empty_view.h"
#include "ui/widgets/bottom_sheet.h"
#include "ui/theme/icon_font.h"
#include "ui/widgets/floating_button.h"
#include "ui/widgets/touch_scrolling.h"

#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

PrintersList::PrintersList(ConfigurationController* configuration, PrinterScreenHooks hooks, QWidget* parent)
    : QWidget(parent), m_configuration(configuration), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("printersList"));
    m_pages = new QStackedWidget(this);

    auto* progressPage = new QWidget;
    auto* progress = new QProgressBar(progressPage);
    progress->setObjectName(QStringLiteral("printersProgress"));
    // An equal minimum and maximum turn the bar into a busy indicator, as the length of the load
    // is unknown.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setMaximumWidth(160);
    auto* progressLayout = new QVBoxLayout(progressPage);
    progressLayout->addWidget(progress, 0, Qt::AlignCenter);

    auto* listPage = new QWidget;
    m_failure = new QLabel(listPage);
    m_failure->setObjectName(QStringLiteral("printersFailure"));
    m_failure->setProperty("posRole", QStringLiteral("fieldError"));
    m_failure->setWordWrap(true);
    // Plain text shows the message as it came, without reading markup in it.
    m_failure->setTextFormat(Qt::PlainText);
    m_failure->hide();
    auto* cardsBox = new QWidget;
    m_cards = new QVBoxLayout(cardsBox);
    QMargins room = m_cards->contentsMargins();
    // The room at the bottom lets the last card scroll clear of the floating button.
    room.setBottom(kFloatingButtonRoom);
    m_cards->setContentsMargins(room);
    m_scroll = new QScrollArea(listPage);
    m_scroll->setObjectName(QStringLiteral("printersScroll"));
    m_scroll->setWidgetResizable(true);
    TouchScrolling::enable(m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidget(cardsBox);
    m_empty = new PrintersEmptyView(listPage);
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(m_failure);
    listLayout->addWidget(m_scroll, 1);
    listLayout->addWidget(m_empty, 1);

    m_pages->addWidget(progressPage);
    m_pages->addWidget(listPage);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    m_add = floatingButton(AppIcon::add, QStringLiteral("addPrinterButton"), QStringLiteral("Agregar impresora"), this);
    connect(m_add, &QToolButton::clicked, this, [this] { openForm(std::nullopt); });

    connect(m_configuration, &ControllerBase::stateChanged, this, &PrintersList::stateChanged);
    // The signal tells only of later changes, so the state already held is drawn here once.
    stateChanged();
}

// The add button belongs to no layout, so it has to be placed again whenever the list changes
// size.
void PrintersList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeAddButton();
}

void PrintersList::placeAddButton()
{
    placeFloatingButton(m_add, this);
}

// Without the hook the id is 0. It is asked for at each call, so a refresh uses the terminal of
// that moment.
qint64 PrintersList::terminalId() const
{
    return m_hooks.terminalId ? m_hooks.terminalId() : 0;
}

void PrintersList::reload()
{
    m_configuration->refreshPrinters(terminalId());
}

void PrintersList::reloadAfterFailure(const std::shared_ptr<PrinterFormController>& controller)
{
    // A save or a delete that failed may still have been taken: the list
    // shown is read again from the back office.
    auto failed = std::make_shared<bool>(false);
    // Only the step into failure reloads: failure followed by another change still in failure
    // reads once, while failure, a new attempt and failure again reads twice. The flag is shared
    // because the lambda cannot change its own captures. The controller is captured as a bare
    // pointer, since a shared one held by its own connection would keep it alive.
    connect(controller.get(), &ControllerBase::stateChanged, this, [this, failed, form = controller.get()] {
        const bool now = form->state().formStatus == SendFormStatus::failure;
        if (now && !*failed)
            reload();
        *failed = now;
    });
}

void PrintersList::stateChanged()
{
    const ConfigurationState& s = m_configuration->state();
    const bool loading = s.printersStatus == BlocDataStatus::loading;
    // The indexes follow the order of the addWidget calls in the constructor: 0 is the progress
    // page, 1 the list.
    m_pages->setCurrentIndex(loading ? 0 : 1);
    // Kept through a reload of a list already shown: a message placed while
    // it was away would otherwise come to lie over it when it returns.
    m_listed = m_listed || s.printersStatus == BlocDataStatus::success || s.printersStatus == BlocDataStatus::failure;
    // During the first load the button is hidden; on later reloads m_listed is already true and it
    // stays.
    m_add->setVisible(!loading || m_listed);
    placeAddButton();
    // The printers stay listed when the printing groups could not be read.
    const bool failed = s.printersStatus == BlocDataStatus::failure;
    m_failure->setText(failed ? s.message : QString());
    m_failure->setVisible(failed && !s.message.isEmpty());
    // Unchanged printers keep their cards. m_built forces the first build, as an empty list would
    // equal the empty m_shown and neither the cards nor the empty view would be set.
    if (!m_built || s.printers != m_shown)
        rebuildCards();
}

void PrintersList::rebuildCards()
{
    m_built = true;
    m_shown = m_configuration->state().printers;
    // takeAt() hands over the layout item but not its widget, so both are deleted. The closing
    // stretch has no widget, and deleting null does nothing.
    while (QLayoutItem* item = m_cards->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const Printer& printer : m_shown) {
        auto* card = new PrinterCard(printer);
        // The card's lambda keeps its own copy of the printer, so the form is filled with the
        // values listed when the card was built.
        connect(card, &PrinterCard::clicked, this, [this, printer] { openForm(printer); });
        connect(card, &PrinterCard::deleteRequested, this, [this, id = printer.id] { askToDelete(id); });
        m_cards->addWidget(card);
    }
    m_cards->addStretch();
    m_scroll->setVisible(!m_shown.isEmpty());
    m_empty->setVisible(m_shown.isEmpty());
}

// With a printer the form edits it; with nullopt it adds one. The printer is loaded before the
// dialog is made, so the dialog starts over a filled controller. Without the newForm hook nothing
// opens.
void PrintersList::openForm(const std::optional<Printer>& printer)
{
    if (!m_hooks.newForm)
        return;
    std::shared_ptr<PrinterFormController> controller = m_hooks.newForm();
    if (printer)
        controller->loadPrinter(*printer);
    reloadAfterFailure(controller);
    auto* dialog = new PrinterFormDialog(this, controller, m_configuration, m_hooks);
    connect(dialog, &QDialog::accepted, this, &PrintersList::reload);
    BottomSheet::open(dialog);
}

// Deleting goes through a form controller too, so a failed delete reaches reloadAfterFailure()
// just as a failed save does.
void PrintersList::askToDelete(qint64 id)
{
    if (!m_hooks.newForm)
        return;
    std::shared_ptr<PrinterFormController> controller = m_hooks.newForm();
    reloadAfterFailure(controller);
    auto* dialog = new DeletePrinterDialog(this, id, terminalId(), controller);
    connect(dialog, &QDialog::accepted, this, &PrintersList::reload);
    dialog->present();
}
