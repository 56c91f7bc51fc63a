#pragma once

#include "ui/theme/icon_font.h"

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

// A floating bar at the bottom of the window: the message, then the icon
// (white, size 35) when given. Without a background it takes the theme's.
struct SnackBar {
    QString message;
    QColor textColor;
    std::optional<QColor> background;
    std::optional<AppIcon> icon;

    bool operator==(const SnackBar&) const = default;
};

SnackBar buildSnackBar(const QString& message, const QColor& textColor,
                       std::optional<QColor> background = std::nullopt,
                       std::optional<AppIcon> icon = std::nullopt);
SnackBar buildInfoSnackBar(const QWidget* context, const QString& message);
SnackBar buildErrorSnackBar(const QWidget* context, const QString& message);
SnackBar buildSuccessSnackBar(const QWidget* context, const QString& message);

// Hands the bar to the snack-bar host of the context's window; false when
// the context has none.
bool showSnackBar(const QWidget* context, const SnackBar& bar);

// Takes the bar on screen away at once; the bars waiting follow.
void hideCurrentSnackBar(const QWidget* context);
