/*
 * Puts an app bar above a customer list view built elsewhere and turns the view's choice into the
 * page's result: the chosen Customer is wrapped in a QVariant and popped from the router found
 * through this page.
 */
#include "features/customers/presentation/customer_select_page.h"

#include "features/customers/presentation/customer_select_view.h"
#include "ui/router/app_router.h"
#include "ui/widgets/app_bar.h"

#include <QVBoxLayout>

CustomerSelectPage::CustomerSelectPage(CustomerSelectView* view, QWidget* parent) : QWidget(parent), m_view(view)
{
    setObjectName(QStringLiteral("customerSelectPage"));
    auto* appBar = new AppBar(QStringLiteral("Agregar Cliente"), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(appBar);
    layout->addWidget(m_view, 1);

    connect(m_view, &CustomerSelectView::customerChosen, this, [this](const Customer& customer) {
        // Without a router around the page, a choice does nothing.
        if (AppRouter* router = AppRouter::of(this))
            router->pop(QVariant::fromValue(customer));
    });
}
