#pragma once

#include "ui/messages/toast.h"

#include <QObject>
#include <QPointer>
#include "core/clock/clock_timer.h"

#include <QLabel>

// Shows one toast at a time above the bottom of its root.
class ToastHost : public QObject {
    Q_OBJECT
public:
    explicit ToastHost(QWidget* root);

    void show(const QString& message, ToastLength length, std::optional<QColor> background);

    // The toast on screen (objectName "toast"), or nullptr.
    QLabel* currentToast() const { return m_view; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dismiss();
    void place();

    QWidget* m_root;
    QPointer<QLabel> m_view;
    ClockTimer m_timer;
};
