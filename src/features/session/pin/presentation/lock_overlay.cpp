/*
 * Keeps a modal dialog stretched over its parent window until unlock() is called. The constructor
 * filters the window's events so that a move or resize runs cover() again, and m_unlocked decides
 * whether reject() and closeEvent() let a request through.
 */
#include "features/session/pin/presentation/lock_overlay.h"

#include <QCloseEvent>
#include <QVBoxLayout>

LockOverlay::LockOverlay(QWidget* window) : QDialog(window, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("lockOverlay"));
    setWindowModality(Qt::ApplicationModal);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    if (window)
        window->installEventFilter(this);
    cover();
}

void LockOverlay::setContent(QWidget* content)
{
    layout()->addWidget(content);
}

void LockOverlay::unlock()
{
    // Stays set, so later close requests pass as well.
    m_unlocked = true;
    accept();
}

void LockOverlay::reject()
{
    if (m_unlocked)
        QDialog::reject();
}

void LockOverlay::closeEvent(QCloseEvent* event)
{
    if (m_unlocked)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

bool LockOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        cover();
    return QDialog::eventFilter(watched, event);
}

void LockOverlay::cover()
{
    // A top-level widget's geometry is in screen coordinates, hence the mapping.
    if (QWidget* window = parentWidget())
        setGeometry(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
}
