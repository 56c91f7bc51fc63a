/*
 * Lays out a draft's name, its created mark and its two buttons above a divider. All of it is
 * fixed at construction from the draft and the two flags, so a new status needs a new header. The
 * buttons do nothing by themselves: the owner connects them through addButton and editButton.
 */
#include "features/tickets/split/presentation/split_ticket_header.h"

#include "features/tickets/split/domain/split_ticket_draft.h"
#include "ui/theme/icon_font.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

SplitTicketHeader::SplitTicketHeader(const SplitTicketDraft& draft, bool busy, bool created, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("splitTicketHeader"));
    auto* name = new QLabel(draft.name, this);
    name->setObjectName(QStringLiteral("splitColumnName"));
    // The name is text a user can edit; without this QLabel would guess the format and could
    // render tags in it as rich text.
    name->setTextFormat(Qt::PlainText);
    QFont bold = name->font();
    bold.setWeight(QFont::Bold);
    name->setFont(bold);
    auto* made = new QLabel(QStringLiteral("Ticket creado"), this);
    made->setObjectName(QStringLiteral("splitColumnCreated"));
    // A hidden label takes no room in the layout, so the name stands alone until the ticket is
    // made.
    made->setVisible(created);

    m_add = new QToolButton(this);
    m_add->setObjectName(QStringLiteral("addTicketButton"));
    m_add->setAutoRaise(true);
    m_add->setIcon(themedIcon(AppIcon::add, QPalette::ButtonText));
    m_add->setMinimumSize(48, 48);
    m_add->setToolTip(QStringLiteral("Agregar ticket"));
    // Adding depends only on busy, because a new draft can still be added beside a created one.
    m_add->setEnabled(!busy);
    m_edit = new QToolButton(this);
    m_edit->setObjectName(QStringLiteral("editTicketButton"));
    m_edit->setAutoRaise(true);
    m_edit->setIcon(themedIcon(AppIcon::edit, QPalette::ButtonText));
    m_edit->setMinimumSize(48, 48);
    m_edit->setToolTip(QStringLiteral("Editar ticket"));
    // A created draft can't be edited, which matches the refusal in applyEdit.
    m_edit->setEnabled(!busy && !created);

    auto* bar = new QHBoxLayout;
    auto* names = new QVBoxLayout;
    names->addWidget(name);
    names->addWidget(made);
    bar->addLayout(names, 1);
    bar->addWidget(m_add);
    bar->addWidget(m_edit);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 4, 4, 0);
    layout->addLayout(bar);
    layout->addWidget(divider);
}
