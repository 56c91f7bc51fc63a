#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class AppRouter;
class QObject;

using RouteAnswerHandler = std::function<void(const std::optional<QVariant>&)>;

// Pushes a page and calls back exactly once: with the page's result, or with
// nothing when the page goes without one. Nothing is called after receiver
// is gone.
void pushForAnswer(AppRouter& router, const QString& location, const QVariant& argument, QObject* receiver,
                   RouteAnswerHandler onAnswer);
