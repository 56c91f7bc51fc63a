/*
 * Lays out a tappable card from one printer's data and turns input into two signals: a left tap on
 * the card gives clicked, the button inside gives deleteRequested. The texts are read once, in the
 * constructor, so a changed printer needs a new card.
 */
#include "features/settings/presentation/printers/printer_card.h"

#include "ui/theme/icon_font.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

PrinterCard::PrinterCard(const Printer& printer, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("printerCard%1").arg(printer.id));
    setFrameShape(QFrame::StyledPanel);
    setCursor(Qt::PointingHandCursor);
    auto* icon = new QLabel(this);
    setIconGlyph(icon, AppIcon::print, 32);
    auto* name = new QLabel(printer.name, this);
    name->setObjectName(QStringLiteral("printerCardName"));
    // Shown letter for letter: a QLabel left on automatic would render a name that looks like
    // HTML.
    name->setTextFormat(Qt::PlainText);
    QFont titleFont = name->font();
    titleFont.setBold(true);
    name->setFont(titleFont);
    auto* device = new QLabel(printer.connectionData.name, this);
    device->setObjectName(QStringLiteral("printerCardDevice"));
    device->setTextFormat(Qt::PlainText);
    auto* remove = new QToolButton(this);
    remove->setObjectName(QStringLiteral("deletePrinterButton"));
    remove->setIcon(themedIcon(AppIcon::deleteBin, QPalette::WindowText));
    remove->setAutoRaise(true);
    remove->setMinimumSize(48, 48);
    remove->setToolTip(QStringLiteral("Eliminar"));

    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(device);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon);
    layout->addLayout(texts, 1);
    layout->addWidget(remove);
    connect(remove, &QToolButton::clicked, this, &PrinterCard::deleteRequested);
}

void PrinterCard::mouseReleaseEvent(QMouseEvent* event)
{
    // As with a button, a press dragged off the card and released outside does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QFrame::mouseReleaseEvent(event);
}
