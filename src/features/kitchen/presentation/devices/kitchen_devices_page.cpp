#include "features/kitchen/presentation/devices/kitchen_devices_page.h"

#include "features/kitchen/presentation/devices/kitchen_devices_view.h"
#include "ui/router/app_router.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

KitchenDevicesPage::KitchenDevicesPage(KitchenDevicesView* view, QWidget* parent) : QWidget(parent), m_view(view)
{
    setObjectName(QStringLiteral("kitchenDevicesPage"));
    auto* appBar = new QWidget(this);
    appBar->setObjectName(QStringLiteral("appBar"));
    auto* back = new QToolButton(appBar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setArrowType(Qt::LeftArrow);
    back->setAutoRaise(true);
    auto* title = new QLabel(QStringLiteral("Pantallas de cocina"), appBar);
    title->setObjectName(QStringLiteral("appBarTitle"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    title->setFont(titleFont);
    auto* barLayout = new QHBoxLayout(appBar);
    barLayout->addWidget(back);
    barLayout->addWidget(title, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(appBar);
    layout->addWidget(m_view, 1);

    connect(back, &QToolButton::clicked, this, [this] {
        if (AppRouter* router = AppRouter::of(this))
            router->pop();
    });
}
