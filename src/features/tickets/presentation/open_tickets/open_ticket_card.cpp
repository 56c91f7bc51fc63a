/*
 * Builds the card of one open ticket, with a tick box beside a separate area that opens the
 * ticket. Both report the operator's actions as signals and leave the decision to the owner. The
 * card keeps its own copy of the ticket: refresh() changes only the tick and the age, so a ticket
 * with other data needs a new card.
 */
#include "features/tickets/presentation/open_tickets/open_ticket_card.h"

#include "ui/widgets/touch_check_box.h"
#include "features/tickets/domain/ticket_figures.h"
#include "ui/widgets/elided_label.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <functional>

namespace {

// The part of the card that opens the ticket.
class TapArea : public QFrame {
public:
    using QFrame::QFrame;
    // A plain callback, because the class has no Q_OBJECT and so cannot declare a signal of its
    // own. It may be empty; the release handler checks for that.
    std::function<void()> onTap;

protected:
    // Accepting the press makes this widget the one that receives the release; an ignored press
    // would go on to the parent.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A tap counts when the left button is released inside the area, so sliding off before
        // letting go cancels it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap)
            onTap();
    }
};

QLabel* label(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

OpenTicketCard::OpenTicketCard(const Ticket& ticket, bool ticked, const QDateTime& now, bool wide, bool last,
                               QWidget* parent)
    : QFrame(parent), m_ticket(ticket)
{
    setObjectName(QStringLiteral("openTicketCard%1").arg(ticket.id));
    auto* check = m_check = new TouchCheckBox(this);
    check->setObjectName(QStringLiteral("ticketCheck"));
    check->setChecked(ticked);
    // clicked is not emitted by setChecked(), so refresh() can set the tick without reporting it
    // as the operator's change.
    connect(check, &QCheckBox::clicked, this, &OpenTicketCard::tickChanged);

    auto* area = new TapArea(this);
    area->setObjectName(QStringLiteral("ticketTapArea"));
    area->setCursor(Qt::PointingHandCursor);
    area->onTap = [this] { Q_EMIT tapped(); };
    auto* texts = new QVBoxLayout(area);
    texts->setContentsMargins(4, 4, 4, 4);
    auto* name = new ElidedLabel(ticket.name, area);
    name->setObjectName(QStringLiteral("ticketName"));
    QFont nameFont = name->font();
    nameFont.setBold(true);
    name->setFont(nameFont);
    texts->addWidget(name);
    if (!ticket.comments.isEmpty())
        texts->addWidget(label(QStringLiteral("ticketComments"), ticket.comments, area));
    m_age = label(QStringLiteral("ticketAge"), ticket_figures::ticketAgeText(ticket, now), area);
    texts->addWidget(m_age);
    auto* employee = label(QStringLiteral("ticketEmployee"), ticket.employee.name, area);
    auto* amount = label(QStringLiteral("ticketAmount"), amountText(ticket), area);
    // The arrangement is fixed at construction; a change of width takes effect only through a new
    // card.
    if (wide) {
        auto* row = new QHBoxLayout;
        row->addWidget(employee, 1);
        row->addWidget(amount, 0, Qt::AlignRight);
        texts->addLayout(row);
    } else {
        texts->addWidget(employee);
        texts->addWidget(amount);
    }

    auto* row = new QHBoxLayout;
    row->addWidget(check, 0, Qt::AlignVCenter);
    row->addWidget(area, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    if (!last) {
        auto* divider = new QFrame(this);
        divider->setObjectName(QStringLiteral("ticketDivider"));
        divider->setFrameShape(QFrame::HLine);
        divider->setFrameShadow(QFrame::Plain);
        auto* indented = new QHBoxLayout;
        indented->setContentsMargins(20, 0, 0, 0);
        indented->addWidget(divider);
        layout->addLayout(indented);
    }
}

void OpenTicketCard::refresh(bool ticked, const QDateTime& now)
{
    m_check->setChecked(ticked);
    // The age depends on the moment passed in, so the text goes stale until the next refresh.
    m_age->setText(ticket_figures::ticketAgeText(m_ticket, now));
}

QString OpenTicketCard::amountText(const Ticket& ticket)
{
    const money::Cents cents = ticket_figures::ticketAmountCents(ticket);
    const QString sign = cents < 0 ? QStringLiteral("-") : QString();
    // The sign is taken off before the division, because / and % would otherwise work on a
    // negative number. For -5 cents, whole is 5, giving 0 and 05, so the text is "$ -0.05";
    // dividing -5 directly would give 0 and lose the sign in front. The cents are padded to two
    // digits.
    const money::Cents whole = cents < 0 ? -cents : cents;
    return QStringLiteral("$ %1%2.%3").arg(sign).arg(whole / 100).arg(whole % 100, 2, 10, QLatin1Char('0'));
}
