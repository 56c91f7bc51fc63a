#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

enum class ToastLength { shortTime, longTime };

// A short text at the bottom of the window; a new toast replaces the one
// shown. False when the context's window has no toast host.
bool showToast(const QWidget* context, const QString& message, ToastLength length = ToastLength::shortTime,
               std::optional<QColor> background = std::nullopt);
