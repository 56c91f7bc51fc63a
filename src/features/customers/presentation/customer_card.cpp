/*
 * Lays out one customer as a row and reports two separate gestures: the button emits chosen, and a
 * left click on the rest of the row emits clicked. The card keeps no copy of the customer, so the
 * receiver must know which one it stands for.
 */
#include "features/customers/presentation/customer_card.h"

#include "ui/theme/icon_font.h"
#include "ui/widgets/elided_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

CustomerCard::CustomerCard(const Customer& customer, QWidget* parent) : QFrame(parent)
{
    // The id makes the name unique per row, such as "customerCard7".
    setObjectName(QStringLiteral("customerCard%1").arg(customer.id));
    setFrameShape(QFrame::StyledPanel);
    setCursor(Qt::PointingHandCursor);

    auto* icon = new QLabel(this);
    setIconGlyph(icon, AppIcon::person, 32);
    // Name and e-mail are cut to the row: a long one never pushes "Agregar" away.
    auto* name = new ElidedLabel(customer.name, this);
    name->setObjectName(QStringLiteral("customerName"));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* email = new ElidedLabel(customer.email, this);
    email->setObjectName(QStringLiteral("customerEmail"));
    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(email);
    auto* add = new QPushButton(QStringLiteral("Agregar"), this);
    add->setObjectName(QStringLiteral("customerAddButton"));
    add->setProperty("posRole", QStringLiteral("textButton"));
    add->setAutoDefault(false);
    add->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* row = new QHBoxLayout(this);
    row->addWidget(icon);
    row->addLayout(texts, 1);
    row->addWidget(add);

    connect(add, &QPushButton::clicked, this, &CustomerCard::chosen);
}

void CustomerCard::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    // Only a left release inside the card counts, so dragging off the row cancels the click. The
    // button handles its own mouse events, so pressing it does not emit clicked as well.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}
