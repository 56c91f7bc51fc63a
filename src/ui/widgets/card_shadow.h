#pragma once

#include "ui/widgets/shadow_patch.h"

#include <QPointer>
#include <QWidget>

// A card's soft shadow: a sibling just below the card that follows its place,
// size, visibility and stacking, and draws a shadow blurred once per look.
// A graphics effect would re-blur the whole card on every change of its
// content; this costs a few pixmap copies, and only where something changed.
class CardShadow : public QWidget {
    Q_OBJECT
public:
    // The card must have a parent: the shadow is its sibling.
    CardShadow(QWidget* card, const ShadowLook& look);

    QWidget* card() const { return m_card; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    QPointer<QWidget> m_card;
    ShadowLook m_look;
};
