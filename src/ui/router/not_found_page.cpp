/*
 * Lays out a title, the location that could not be shown and a home button as a centred column. A
 * click is passed on as homeRequested; the page does no navigation itself.
 */
#include "ui/router/not_found_page.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

NotFoundPage::NotFoundPage(const QString& location, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("notFoundPage"));
    auto* layout = new QVBoxLayout(this);
    // Equal stretches before and after the contents keep them in the vertical middle at any
    // height.
    layout->addStretch();
    auto* title = new QLabel(QStringLiteral("Página no encontrada"), this);
    title->setObjectName(QStringLiteral("notFoundTitle"));
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    title->setFont(font);
    // A location is arbitrary text; with the label's automatic format detection, one that looks
    // like markup would be rendered instead of shown literally.
    auto* where = new QLabel(location, this);
    where->setObjectName(QStringLiteral("notFoundLocation"));
    where->setAlignment(Qt::AlignCenter);
    where->setTextFormat(Qt::PlainText);
    auto* home = new QPushButton(QStringLiteral("Ir al inicio"), this);
    home->setObjectName(QStringLiteral("notFoundHomeButton"));
    home->setProperty("posRole", QStringLiteral("filledButton"));
    home->setMinimumHeight(48);
    layout->addWidget(title);
    layout->addWidget(where);
    layout->addWidget(home, 0, Qt::AlignHCenter);
    layout->addStretch();
    connect(home, &QPushButton::clicked, this, &NotFoundPage::homeRequested);
}
