/*
 * Rejects the widget's window if that is a QDialog; otherwise pops the router found from the
 * widget.
 */
#include "ui/widgets/close_current.h"

#include "ui/router/app_router.h"

#include <QDialog>

void closeCurrentDialogOrRoute(QWidget* from)
{
    if (!from)
        return;
    if (auto* dialog = qobject_cast<QDialog*>(from->window())) {
        dialog->reject();
        return;
    }
    if (AppRouter* router = AppRouter::of(from))
        router->pop();
}
