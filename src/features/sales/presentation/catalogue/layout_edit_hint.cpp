/*
 * Builds a card with an icon, an explanatory text and a button that ends page editing through the
 * pages controller. One box layout holds the three parts in a fixed order, and only its direction
 * depends on the width; it is set anew at each resize and each show.
 */
#include "features/sales/presentation/catalogue/layout_edit_hint.h"

#include "features/sales/presentation/catalogue/catalog_pages_controller.h"
#include "features/sales/presentation/catalogue/catalogue_icon.h"
#include "ui/theme/breakpoints.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

// The starting direction of the layout lasts only until the first resize or show.
LayoutEditHint::LayoutEditHint(CatalogPagesController* pages, QWidget* parent)
    : QFrame(parent), m_pages(pages), m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    setObjectName(QStringLiteral("layoutEditHint"));
    setFrameShape(QFrame::StyledPanel);
    auto* icon = new QLabel(this);
    setCatalogueGlyph(icon, CatalogueIcon::info, 32);
    auto* texts = new QWidget(this);
    auto* textLayout = new QVBoxLayout(texts);
    textLayout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QStringLiteral("Ajuste de la disposición de los artículos"), texts);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setWordWrap(true);
    auto* body = new QLabel(
        QStringLiteral("Use las páginas para añadir los artículos y categorías para acceder a ellos rápidamente."),
        texts);
    body->setWordWrap(true);
    textLayout->addWidget(title);
    textLayout->addWidget(body);
    auto* done = new QPushButton(QStringLiteral("HECHO"), this);
    done->setObjectName(QStringLiteral("layoutEditDone"));
    done->setProperty("posRole", QStringLiteral("filledButton"));
    m_layout->addWidget(icon, 0, Qt::AlignCenter);
    // The stretch gives the spare room to the texts, so icon and button keep their own size.
    m_layout->addWidget(texts, 1);
    m_layout->addWidget(done, 0, Qt::AlignCenter);
    connect(done, &QPushButton::clicked, this, [this] {
        if (m_pages)
            m_pages->finishEditing();
    });
}

void LayoutEditHint::applyDirection()
{
    const bool expanded = !Breakpoints::isNarrowerThan(this, Breakpoints::expanded);
    // The parts are neither moved nor recreated, and setting the direction already in force
    // changes nothing, so calling this at every resize is cheap.
    m_layout->setDirection(expanded ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void LayoutEditHint::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    applyDirection();
}

void LayoutEditHint::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    applyDirection();
}
