#include "ui/root/keyboard_area.h"

#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QPointer>

namespace {

// Waits for the end of the press under way, then runs its action once.
class ReleaseWait : public QObject {
public:
    ReleaseWait(QObject* context, std::function<void()> action)
        : QObject(qApp), m_context(context), m_action(std::move(action))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonRelease || type == QEvent::TouchEnd || type == QEvent::TouchCancel) {
            // Removed at the first release, so that a later one cannot queue the action again.
            qApp->removeEventFilter(this);
            // After the release has reached its button.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Checked when the queued call runs, since the context may have been deleted
                    // after the release.
                    if (m_context)
                        m_action();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QObject> m_context;
    std::function<void()> m_action;
};

QRect& standInArea()
{
    static QRect area;
    return area;
}

} // namespace

QRect KeyboardArea::onScreen()
{
    if (!standInArea().isEmpty())
        return standInArea();
    const QInputMethod* input = QGuiApplication::inputMethod();
    if (!input->isVisible())
        return {};
    // Rounds outwards to whole pixels: a top edge at 400.5 becomes 400.
    return input->keyboardRectangle().toAlignedRect();
}

void KeyboardArea::standIn(const QRect& area)
{
    standInArea() = area;
}

void KeyboardArea::afterPress(QObject* context, std::function<void()> drop)
{
    if (QGuiApplication::mouseButtons() == Qt::NoButton) {
        drop();
        return;
    }
    new ReleaseWait(context, std::move(drop));
}
