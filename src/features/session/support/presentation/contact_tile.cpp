/*
 * Draws a support contact as a clickable row, with an icon tinted to the text colour and the
 * contact's value beside it. sizeHint and paintEvent share the same icon size and 16 pixel gap, so
 * the two must change together.
 */
#include "features/session/support/presentation/contact_tile.h"

#include <QPainter>
#include <QSvgRenderer>

ContactTile::ContactTile(SupportContact contact, QWidget* parent)
    : QAbstractButton(parent), m_contact(std::move(contact))
{
    setObjectName(QStringLiteral("contactTile_") + enumName(m_contact.type));
    setText(m_contact.value);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString ContactTile::iconPath(ContactType type)
{
    return QStringLiteral(":/assets/img/contact_%1.svg").arg(enumName(type));
}

QSize ContactTile::sizeHint() const
{
    // A dense row: no inner margin, just the icon and the title.
    const int height = qMax(kIconSize, fontMetrics().height()) + 16;
    // With a font 17 high the row is 24 + 16 = 40 high, which puts the icon's top at 8 when
    // painted.
    return {kIconSize + 16 + fontMetrics().horizontalAdvance(text()), height};
}

void ContactTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::WindowText);

    // The icons are drawn in black; tint them with the text colour.
    QImage icon(kIconSize * 2, kIconSize * 2, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    {
        // SourceIn replaces the colour but keeps the icon's transparency. The block ends this
        // painter before the image is drawn, at half its pixel size.
        QPainter iconPainter(&icon);
        QSvgRenderer(iconPath(m_contact.type)).render(&iconPainter);
        iconPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        iconPainter.fillRect(icon.rect(), ink);
    }
    const int top = (height() - kIconSize) / 2;
    painter.drawImage(QRect(0, top, kIconSize, kIconSize), icon);

    painter.setPen(ink);
    const QRect textRect = rect().adjusted(kIconSize + 16, 0, 0, 0);
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text());
}
