/*
 * Shows the customers as cards under a search box and hands the chosen one on through
 * customerChosen. Loading and searching go through the shared controller, whose stateChanged
 * signal leads back here to switch between progress and list and to rebuild the cards when the
 * customers differ. A tap on a card opens its details, and accepting those opens the edit form.
 * Each form gets a controller of its own, so typing there leaves the list's state alone.
 */
#include "features/customers/presentation/customer_select_view.h"

#include "features/customers/presentation/customer_card.h"
#include "features/customers/presentation/customer_form_dialog.h"
#include "features/customers/presentation/customer_info_dialog.h"
#include "features/customers/presentation/customers_controller.h"
#include "ui/theme/icon_font.h"
#include "ui/widgets/search_field.h"
#include "ui/widgets/touch_scrolling.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

CustomerSelectView::CustomerSelectView(std::shared_ptr<CustomersController> controller,
                                       ControllerFactory newController, QWidget* parent)
    : QWidget(parent), m_controller(std::move(controller)), m_newController(std::move(newController))
{
    setObjectName(QStringLiteral("customerSelectView"));
    auto* title = new QLabel(QStringLiteral("Seleccione un cliente"), this);
    title->setObjectName(QStringLiteral("customerSelectTitle"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    title->setFont(titleFont);
    auto* create = new QPushButton(QStringLiteral("Crear"), this);
    create->setObjectName(QStringLiteral("customerCreateButton"));
    create->setProperty("posRole", QStringLiteral("textButton"));
    create->setIcon(themedIcon(AppIcon::add, QPalette::ButtonText));
    create->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addWidget(title, 1);
    row->addWidget(create);

    auto* search = new SearchField([this](const QString& text) { m_controller->search(text); });
    search->setParent(this);
    search->setObjectName(QStringLiteral("customerSearchField"));

    m_pages = new QStackedWidget(this);
    auto* progressPage = new QWidget;
    auto* progress = new QProgressBar(progressPage);
    progress->setObjectName(QStringLiteral("customersProgress"));
    // An equal minimum and maximum make the bar a busy indicator, as the length of a download is
    // not known.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setMaximumWidth(160);
    auto* progressLayout = new QVBoxLayout(progressPage);
    progressLayout->addWidget(progress, 0, Qt::AlignCenter);
    auto* cardsBox = new QWidget;
    m_cards = new QVBoxLayout(cardsBox);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("customersList"));
    scroll->setWidgetResizable(true);
    TouchScrolling::enable(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(cardsBox);
    m_pages->addWidget(progressPage);
    m_pages->addWidget(scroll);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addLayout(row);
    layout->addWidget(search);
    layout->addWidget(m_pages, 1);

    connect(create, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
    connect(m_controller.get(), &ControllerBase::stateChanged, this, &CustomerSelectView::stateChanged);
    // The first build and the page choice come before loadCustomers(), so its loading state finds
    // the widgets ready and the signal already connected.
    rebuildCards();
    stateChanged();
    m_controller->loadCustomers();
}

CustomerSelectView::~CustomerSelectView()
{
    // The controller is shared, so releasing the view's pointer need not end it; it is closed
    // explicitly.
    m_controller->close();
}

void CustomerSelectView::stateChanged()
{
    const CustomersState& s = m_controller->state();
    // Only loading shows the progress page: initial, success and failure all show the list.
    m_pages->setCurrentIndex(s.status == BlocDataStatus::loading ? 0 : 1);
    // A failure shows an empty list, without its message.
    if (s.customers != m_shown || !m_built)
        rebuildCards();
}

void CustomerSelectView::rebuildCards()
{
    m_built = true;
    m_shown = m_controller->state().customers;
    // The layout does not own the cards' widgets, so each is deleted beside its item. For the
    // stretch at the end widget() is null, and deleting null does nothing.
    while (QLayoutItem* item = m_cards->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const Customer& customer : m_shown) {
        auto* card = new CustomerCard(customer);
        // The customer is captured by value, since m_shown is replaced at the next rebuild.
        connect(card, &CustomerCard::chosen, this, [this, customer] { Q_EMIT customerChosen(customer); });
        connect(card, &CustomerCard::clicked, this, [this, customer] { showInfo(customer); });
        m_cards->addWidget(card);
    }
    m_cards->addStretch();
}

void CustomerSelectView::showInfo(const Customer& customer)
{
    auto* info = new CustomerInfoDialog(customer, this);
    connect(info, &QDialog::accepted, this, [this, customer] { openForm(customer); });
    // Not open(): its modality would keep the tap beside it from the scrim.
    info->show();
}

void CustomerSelectView::openForm(const std::optional<Customer>& customer)
{
    auto* form = new CustomerFormDialog(this, m_newController(), customer);
    // Reloads the list so that a customer just created or edited shows up in it.
    connect(form, &CustomerFormDialog::closedAfterSending, this, [this] { m_controller->loadCustomers(); });
    form->open();
}
