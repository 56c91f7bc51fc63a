/*
 * Lays a dim child widget over a window while a dialog belonging to it is shown. ModalScrim sees
 * dialogs show and hide through a filter on the application, and adds or removes a ScrimOverlay on
 * the top-level window of the dialog's parent. It keeps no list: a scrim is found again among that
 * window's direct children by the dialog it points to.
 */
#include "ui/root/modal_scrim.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

bool wantsScrim(const QDialog* dialog)
{
    // The scrim covers the window of the dialog's parent, so a dialog without one, or one embedded
    // in a page, gets none.
    if (!dialog->isWindow() || !dialog->parentWidget())
        return false;
    return dialog->windowModality() != Qt::NonModal || dialog->property(ModalScrim::kClosesOnTapOutside).toBool();
}

} // namespace

ScrimOverlay::ScrimOverlay(QWidget* window, QDialog* dialog) : QWidget(window), m_dialog(dialog)
{
    setObjectName(QStringLiteral("modalScrim"));
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(window->rect());
    // A child widget is not resized with its parent unless a layout does it, so the overlay
    // listens for the window's resize itself.
    window->installEventFilter(this);
    raise();
    show();
}

void ScrimOverlay::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), kColor);
}

void ScrimOverlay::mousePressEvent(QMouseEvent* event)
{
    // Accepted even when the dialog stays open, so that the press does not travel on to the window
    // underneath.
    event->accept();
    if (m_dialog && m_dialog->property(ModalScrim::kClosesOnTapOutside).toBool())
        m_dialog->reject();
}

bool ScrimOverlay::eventFilter(QObject* watched, QEvent* event)
{
    // The veil follows its window's size, and stays above what the window
    // raises later (its messages excepted: they are raised after it).
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

ModalScrim::ModalScrim(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

ScrimOverlay* ModalScrim::scrimOf(const QDialog* dialog)
{
    if (!dialog->parentWidget())
        return nullptr;
    for (ScrimOverlay* scrim : dialog->parentWidget()->window()->findChildren<ScrimOverlay*>(Qt::FindDirectChildrenOnly)) {
        if (scrim->dialog() == dialog)
            return scrim;
    }
    return nullptr;
}

bool ModalScrim::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide)
        return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !wantsScrim(dialog))
        return false;
    if (type == QEvent::Show)
        cover(dialog);
    else
        uncover(dialog);
    return false;
}

void ModalScrim::cover(QDialog* dialog)
{
    // A repeated show event keeps the existing scrim; a second one would darken the window twice.
    if (scrimOf(dialog))
        return;
    auto* scrim = new ScrimOverlay(dialog->parentWidget()->window(), dialog);
    // A dialog deleted while shown takes its scrim with it.
    connect(dialog, &QObject::destroyed, scrim, &QObject::deleteLater);
}

void ModalScrim::uncover(QDialog* dialog)
{
    if (ScrimOverlay* scrim = scrimOf(dialog)) {
        // Detached at once because deleteLater() acts only later: until then scrimOf() would still
        // find it, and a dialog shown again straight away would get no new scrim.
        scrim->setParent(nullptr);
        scrim->hide();
        scrim->deleteLater();
    }
}
