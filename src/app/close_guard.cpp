/*
 * Filters the window's close events: while print work is pending or failed, the close is ignored
 * and a dialog asks whether to wait or leave. eventFilter fetches the counts through the prints
 * callback, question turns them into text, and ask puts that text in the dialog. Choosing to leave
 * sets m_leaving and closes the window again, and that second close passes straight through the
 * filter. The end of the desktop session sets the same flag through letGo.
 */
#include "app/close_guard.h"

#include "core/printing/failed_prints.h"
#include "ui/widgets/dialog_frame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

CloseGuard::CloseGuard(QWidget* window, std::function<FailedPrints*()> prints)
    : QObject(window), m_window(window), m_prints(std::move(prints))
{
    window->installEventFilter(this);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, &CloseGuard::letGo);
}

void CloseGuard::letGo()
{
    m_leaving = true;
    // Rejecting only dismisses the dialog: leave is connected to accepted, so it does not run from
    // here.
    if (m_asking)
        m_asking->reject();
}

QString CloseGuard::question(int pending, int failed)
{
    QStringList parts;
    if (pending > 0)
        parts.append(kPending.arg(pending));
    if (failed > 0)
        parts.append(kFailed.arg(failed));
    // With (0, 0) the text is empty and eventFilter lets the close through; with (2, 0) it is the
    // pending line followed by the kept line.
    if (parts.isEmpty())
        return {};
    parts.append(kKept);
    return parts.join(QLatin1Char('\n'));
}

bool CloseGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window || event->type() != QEvent::Close || m_leaving)
        return QObject::eventFilter(watched, event);
    if (qGuiApp && qGuiApp->isSavingSession()) {
        letGo();
        return QObject::eventFilter(watched, event);
    }
    FailedPrints* prints = m_prints ? m_prints() : nullptr;
    const QString text = prints ? question(prints->pending(), prints->count()) : QString();
    if (text.isEmpty())
        return QObject::eventFilter(watched, event);
    // Ignoring the event keeps the window open, and returning true below stops it from reaching
    // the window itself.
    event->ignore();
    ask(text);
    return true;
}

void CloseGuard::ask(const QString& text)
{
    // A repeated close is still ignored by the filter, but does not stack a second dialog.
    if (m_asking)
        return;
    auto* dialog = new DialogFrame(m_window, QStringLiteral("closeGuard"), kTitle);
    auto* message = new QLabel(text, dialog);
    message->setObjectName(QStringLiteral("closeGuardMessage"));
    message->setWordWrap(true);
    message->setTextFormat(Qt::PlainText);
    dialog->content()->addWidget(message);
    QPushButton* wait = dialog->addAction(QStringLiteral("Esperar"), QStringLiteral("closeGuardWait"));
    QPushButton* leave = dialog->addAction(QStringLiteral("Salir"), QStringLiteral("closeGuardAccept"), "red");
    connect(wait, &QPushButton::clicked, dialog, &QDialog::reject);
    connect(leave, &QPushButton::clicked, dialog, &QDialog::accept);
    connect(dialog, &QDialog::accepted, this, &CloseGuard::leave);
    m_asking = dialog;
    dialog->present();
}

void CloseGuard::leave()
{
    // Must be set before close(), whose event comes back through eventFilter and would otherwise
    // ask again.
    m_leaving = true;
    m_window->close();
}
