/*
 * Paints a shadow in a sibling widget kept directly beneath its card. An event filter on the card
 * calls follow() whenever the card moves, resizes, shows, hides, restacks or changes parent, and
 * follow() copies the geometry, visibility and stacking. Painting stretches one shadow pixmap over
 * the widget as nine patches, so the corners keep their size while the edges and middle stretch.
 */
#include "ui/widgets/card_shadow.h"

#include <QEvent>
#include <QPainter>

#include <array>

namespace {

// The three spans of a nine-patch along one side: start, stretch and end.
std::array<std::pair<qreal, qreal>, 3> spans(qreal length, int startMargin, int endMargin)
{
    // A card smaller than the corners shares its length between them.
    const qreal start = qMin<qreal>(startMargin, length / 2);
    // Length 100 with margins 20 and 30 gives spans of 20, 50 and 30; length 30 with margins 20
    // and 20 gives 15, 0 and 15.
    const qreal end = qMin<qreal>(endMargin, length - start);
    return {{{0, start}, {start, length - start - end}, {length - end, end}}};
}

} // namespace

CardShadow::CardShadow(QWidget* card, const ShadowLook& look) : QWidget(card->parentWidget()), m_card(card), m_look(look)
{
    setObjectName(card->objectName() + QStringLiteral("Shadow"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    card->installEventFilter(this);
    // The card's parent owns the shadow, not the card, so the card's deletion would otherwise
    // leave it behind.
    connect(card, &QObject::destroyed, this, &QObject::deleteLater);
    follow();
}

void CardShadow::follow()
{
    if (!m_card)
        return;
    const int reach = qMax(0, m_look.blurRadius);
    // With blur 10 and offset (0, 4), a 200 x 100 card at (50, 50) gets a 220 x 120 shadow at (40,
    // 44).
    setGeometry(m_card->geometry().translated(m_look.offset).adjusted(-reach, -reach, reach, reach));
    // isHidden() tells the card's own state, so the shadow is right even while their parent is not
    // yet shown.
    setVisible(!m_card->isHidden());
    stackUnder(m_card);
}

bool CardShadow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_card) {
        switch (event->type()) {
        case QEvent::ParentChange:
            // setParent() hides the shadow, so follow() must come after it to show it again.
            setParent(m_card->parentWidget());
            follow();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        // Sent on every setVisible, also before the card was ever shown, when
        // Show and Hide are not.
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::ZOrderChange:
            follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CardShadow::paintEvent(QPaintEvent*)
{
    const qreal dpr = devicePixelRatioF();
    const ShadowPatch patch = shadowPatch(m_look, dpr);
    const QSizeF source = patch.pixmap.deviceIndependentSize();
    const QMargins& m = patch.margins;
    const auto targetColumns = spans(width(), m.left(), m.right());
    const auto targetRows = spans(height(), m.top(), m.bottom());
    const auto sourceColumns = spans(source.width(), m.left(), m.right());
    const auto sourceRows = spans(source.height(), m.top(), m.bottom());
    QPainter painter(this);
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            const QRectF target(targetColumns[column].first, targetRows[row].first, targetColumns[column].second,
                                targetRows[row].second);
            // The spans are in logical units, but drawPixmap takes its source rectangle in the
            // pixmap's own pixels, hence the factor.
            const QRectF from(sourceColumns[column].first * dpr, sourceRows[row].first * dpr,
                              sourceColumns[column].second * dpr, sourceRows[row].second * dpr);
            if (!target.isEmpty() && !from.isEmpty())
                painter.drawPixmap(target, patch.pixmap, from);
        }
    }
}
