/*
 * Draws one device as a card and turns mouse input into two signals: clicked for the card itself
 * and deleteRequested for its button. The card changes nothing on its own; whoever listens opens
 * the form or asks about the delete.
 */
#include "features/kitchen/presentation/devices/kitchen_device_card.h"

#include "ui/theme/icon_font.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

KitchenDeviceCard::KitchenDeviceCard(const KitchenDevice& device, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("kitchenDeviceCard%1").arg(device.id));
    setFrameShape(QFrame::StyledPanel);
    setCursor(Qt::PointingHandCursor);
    auto* name = new QLabel(device.name, this);
    name->setObjectName(QStringLiteral("kitchenDeviceName"));
    // Plain text keeps a name that contains markup, such as <b>Bar</b>, shown letter for letter.
    name->setTextFormat(Qt::PlainText);
    QFont titleFont = name->font();
    titleFont.setBold(true);
    name->setFont(titleFont);
    auto* address = new QLabel(device.idDevice, this);
    address->setObjectName(QStringLiteral("kitchenDeviceAddress"));
    address->setTextFormat(Qt::PlainText);
    auto* remove = new QToolButton(this);
    remove->setObjectName(QStringLiteral("deleteKitchenDeviceButton"));
    remove->setIcon(themedIcon(AppIcon::deleteBin, QPalette::WindowText));
    remove->setAutoRaise(true);
    remove->setToolTip(QStringLiteral("Eliminar"));

    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(address);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(texts, 1);
    layout->addWidget(remove);
    connect(remove, &QToolButton::clicked, this, &KitchenDeviceCard::deleteRequested);
}

// Only a left release inside the card counts, so dragging off it before letting go cancels the
// tap. The delete button takes its own left clicks, so they do not arrive here as well.
void KitchenDeviceCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QFrame::mouseReleaseEvent(event);
}
