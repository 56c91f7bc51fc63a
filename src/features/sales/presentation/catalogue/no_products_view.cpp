/*
 * Builds a static placeholder: a large grey icon above a grey bold message, both centred.
 */
#include "features/sales/presentation/catalogue/no_products_view.h"

#include "features/sales/presentation/catalogue/catalogue_icon.h"

#include <QLabel>
#include <QVBoxLayout>

NoProductsView::NoProductsView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("noProductsView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 0, 24, 0);
    // This stretch and the one at the end share the spare height equally, which keeps icon and
    // text in the vertical middle.
    layout->addStretch();
    auto* icon = new QLabel(this);
    setCatalogueGlyph(icon, CatalogueIcon::empty, 48);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("color: grey;"));
    layout->addWidget(icon);
    layout->addSpacing(16);
    auto* text = new QLabel(kText, this);
    text->setObjectName(QStringLiteral("noProductsText"));
    text->setAlignment(Qt::AlignCenter);
    // Lets the message break into lines when the view is narrow.
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: grey; font-weight: bold;"));
    layout->addWidget(text);
    layout->addStretch();
}
