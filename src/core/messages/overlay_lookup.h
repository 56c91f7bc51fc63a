#pragma once

#include <QObject>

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
