#pragma once

#include "ui/messages/top_banner.h"

#include <QObject>
#include <QPointer>
#include <QPropertyAnimation>
#include "core/clock/clock_timer.h"

#include "ui/messages/top_banner_view.h"
class QWidget;

// Shows at most one banner at the top of its root: it slides in, stays,
// and slides out; a new banner removes the one still shown first.
class TopBannerHost : public QObject {
    Q_OBJECT
public:
    // A widget with this property set to true is kept in sight: the banner
    // stands beside it on the top edge rather than over it.
    static constexpr const char* kKeepClearProperty = "posKeepClearOfBanner";

    explicit TopBannerHost(QWidget* root);

    void show(const QString& message, CustomSnackBarType kind);

    // The banner on screen (objectName "topBanner"), or nullptr.
    TopBannerView* currentBanner() const { return m_view; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void slideOut();
    void removeNow();
    QRect shownGeometry() const;

    QWidget* m_root;
    QPointer<TopBannerView> m_view;
    QPropertyAnimation m_slide;
    ClockTimer m_stay;
};
