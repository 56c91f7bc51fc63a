/*
 * Shows a live list of found printers and hands the tapped one to the caller's callback. The
 * constructor builds the widgets, subscribes to the controller's state and only then starts the
 * scan; after that rebuild() redraws the cards at each state change. Both done() and the
 * destructor close the controller, so the scan ends whether the dialog is answered or simply
 * deleted.
 */
#include "features/settings/presentation/discovery/printer_search_dialog.h"

#include "features/settings/presentation/discovery/printer_discovery_controller.h"
#include "ui/root/modal_scrim.h"
#include "ui/widgets/touch_scrolling.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

PrinterSearchDialog::PrinterSearchDialog(QWidget* parent, std::shared_ptr<PrinterDiscoveryController> controller,
                                         OnChosen onChosen)
    : QDialog(parent), m_controller(std::move(controller)), m_onChosen(std::move(onChosen))
{
    setObjectName(QStringLiteral("printerSearchDialog"));
    // The dialog deletes itself once closed, so it must be created with new and not used through a
    // plain pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // A tap beside it closes it and ends the search, like "Cerrar".
    setProperty(ModalScrim::kClosesOnTapOutside, true);
    setMinimumWidth(360);

    auto* progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("printerSearchProgress"));
    // A range of 0 to 0 makes the bar a busy indicator, since the scan has no known end.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedWidth(48);
    auto* title = new QLabel(QStringLiteral("Impresora bluetooth"), this);
    title->setObjectName(QStringLiteral("printerSearchTitle"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto* subtitle = new QLabel(QStringLiteral("Buscando..."), this);
    subtitle->setObjectName(QStringLiteral("printerSearchSubtitle"));
    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(subtitle);
    auto* header = new QHBoxLayout;
    header->addWidget(progress);
    header->addLayout(texts, 1);

    // Created without a parent; setWidget() below gives it to the scroll area, which then owns it.
    auto* cardsBox = new QWidget;
    m_cards = new QVBoxLayout(cardsBox);
    m_cards->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("printerSearchList"));
    m_scroll->setWidgetResizable(true);
    TouchScrolling::enable(m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFixedHeight(300);
    m_scroll->setWidget(cardsBox);

    auto* close = new QPushButton(QStringLiteral("Cerrar"), this);
    close->setObjectName(QStringLiteral("printerSearchClose"));
    close->setProperty("posRole", QStringLiteral("textButton"));
    close->setAutoDefault(false);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(m_scroll);
    layout->addLayout(actions);

    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Connected before the scan starts, so its first list is drawn too.
    connect(m_controller.get(), &ControllerBase::stateChanged, this, &PrinterSearchDialog::rebuild);
    // Draws the state the controller already holds; while that is empty, the list area is hidden.
    rebuild();
    m_controller->startUsbScan();
}

PrinterSearchDialog::~PrinterSearchDialog()
{
    // Covers a dialog deleted without passing through done(), for instance together with its
    // parent. After done(), this second call does nothing more.
    m_controller->close();
}

void PrinterSearchDialog::done(int result)
{
    // QDialog's accept() and reject() both end here, so a tapped card, "Cerrar" and Escape all
    // stop the scan.
    m_controller->close();
    QDialog::done(result);
}

void PrinterSearchDialog::rebuild()
{
    // takeAt() only takes the item out of the layout, so the widget and the item are deleted by
    // hand. The closing stretch has no widget, and deleting null does nothing.
    while (QLayoutItem* item = m_cards->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<FoundPrinter> printers = m_controller->state().printers;
    for (const FoundPrinter& printer : printers) {
        // The substitute name is only for display: the callback still receives the printer with
        // its empty name.
        const QString name = printer.name.isEmpty() ? QStringLiteral("Sin nombre") : printer.name;
        auto* card = new QPushButton(name + QLatin1Char('\n') + printer.address);
        card->setObjectName(QStringLiteral("printerSearchCard"));
        card->setProperty("printerName", name);
        card->setAutoDefault(false);
        card->setStyleSheet(QStringLiteral("text-align: left; padding: 10px;"));
        // The printer is captured by value because the local list is gone by the time a card is
        // tapped.
        connect(card, &QPushButton::clicked, this, [this, printer] {
            // The callback is copied out and called after accept(), so the scan has already been
            // stopped when the caller gets the printer. An empty callback is skipped.
            const OnChosen chosen = m_onChosen;
            accept();
            if (chosen)
                chosen(printer);
        });
        m_cards->addWidget(card);
    }
    // Keeps a few cards together at the top instead of spread over the fixed height.
    m_cards->addStretch();
    m_scroll->setVisible(!printers.isEmpty());
}
