/*
 * Waits for the local store to open and, if it names a file kept aside, shows the operator a
 * message window with that path. The future watcher comes first, then WhenShown holds the notice
 * until the window is visible, and showNotice builds the box. Both waiting objects are children of
 * the window, so neither outlives it.
 */
#include "app/kept_aside_notice.h"

#include "core/local_store/local_store.h"
#include "ui/theme/theme_style.h"
#include "ui/widgets/message_window.h"

#include <QDir>
#include <QEvent>
#include <QFutureWatcher>
#include <QPushButton>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace {

// Runs `then` once the window is shown (at once when it is already).
class WhenShown : public QObject {
public:
    // As a child of the window, a callback still waiting is dropped if the window is destroyed
    // without being shown.
    WhenShown(QWidget& window, std::function<void()> then) : QObject(&window), m_then(std::move(then))
    {
        window.installEventFilter(this);
    }

    static void run(QWidget& window, std::function<void()> then)
    {
        if (window.isVisible())
            then();
        else
            new WhenShown(window, std::move(then));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && m_then) {
            // Removed before the call is queued, so hiding and showing the window again cannot run
            // the callback twice.
            watched->removeEventFilter(this);
            // After the window's own show has been handled.
            QMetaObject::invokeMethod(this, [this, then = std::move(m_then)] {
                then();
                deleteLater();
            }, Qt::QueuedConnection);
        }
        // The filter only observes: false lets the event go on to the window.
        return false;
    }

private:
    std::function<void()> m_then;
};

void showNotice(QWidget& window, const QString& path)
{
    // A window of its own: the router closes the dialogs of the main window
    // whenever it changes screens, which would take the notice away unread.
    auto* box = new MessageWindow(QStringLiteral("Datos locales"), keptAsideMessage(path),
                                  !ThemeStyle::colorSchemeOf(&window).isDark, &window);
    box->setObjectName(QStringLiteral("keptAsideNotice"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    // A notice the operator has not closed goes away with the window.
    QObject::connect(&window, &QObject::destroyed, box, &QObject::deleteLater);
    box->showCentred();
}

} // namespace

QString keptAsideMessage(const QString& path)
{
    return QStringLiteral("No se pudieron leer los datos locales de este equipo. Se guardaron aparte en «%1» y el "
                          "terminal empieza sin datos locales: inicie sesión para descargarlos de nuevo.")
        .arg(QDir::toNativeSeparators(path));
}

void noticeKeptAsideStore(std::shared_ptr<LocalStore> store, QWidget& window)
{
    auto* watcher = new QFutureWatcher<void>(&window);
    // The captured shared pointer keeps the store alive until the watcher, and the connection with
    // it, is deleted.
    QObject::connect(watcher, &QFutureWatcherBase::finished, &window,
                     [watcher, store, window = QPointer<QWidget>(&window)] {
                         watcher->deleteLater();
                         const QString path = store->keptAsideFile();
                         // An empty path means no file was kept aside, so there is nothing to
                         // tell.
                         if (path.isEmpty() || !window)
                             return;
                         WhenShown::run(*window, [window, path] {
                             if (window)
                                 showNotice(*window, path);
                         });
                     });
    // Set after connecting, so that a store which has already opened still reaches the handler.
    watcher->setFuture(store->opened());
}
