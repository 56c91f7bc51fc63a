#pragma once

#include <QObject>
#include <QPointer>

// The host of type T that serves a widget: a direct child of the widget or
// of one of its ancestors (the root view holds one of each overlay host, the
// screen stack its router).
template <typename T>
T* findOverlayHost(const QObject* context)
{
    for (const QObject* o = context; o; o = o->parent()) {
        if (auto* host = o->findChild<T*>(QString(), Qt::FindDirectChildrenOnly))
            return host;
    }
    return nullptr;
}

// Takes a host's view off the screen at once and deletes it later: the view
// may be the sender of the signal being handled.
template <typename T>
void discardOverlay(QPointer<T>& view)
{
    if (!view)
        return;
    view->hide();
    view->deleteLater();
    view = nullptr;
}
