/*
 * Builds snack bars in preset colours and passes them to the host found by walking up from a
 * widget. The builders just fill in a value; nothing appears until showSnackBar reaches a host,
 * which may queue it.
 */
#include "ui/messages/snack_bar.h"

#include "ui/theme/message_colors.h"
#include "ui/messages/overlay_lookup.h"
#include "ui/messages/snack_bar_host.h"
#include "ui/theme/theme_style.h"

#include <QWidget>

SnackBar buildSnackBar(const QString& message, const QColor& textColor, std::optional<QColor> background,
                       std::optional<AppIcon> icon)
{
    return {message, textColor, background, icon};
}

SnackBar buildInfoSnackBar(const QWidget* context, const QString& message)
{
    // No background is given, so the host fills in the theme's inverse surface colour.
    return buildSnackBar(message, ThemeStyle::colorSchemeOf(context).onPrimary);
}

// The context is unused, since these colours do not depend on the theme.
SnackBar buildErrorSnackBar(const QWidget*, const QString& message)
{
    return buildSnackBar(message, Qt::white, MessageColors::red, AppIcon::error);
}

SnackBar buildSuccessSnackBar(const QWidget* context, const QString& message)
{
    return buildSnackBar(message, ThemeStyle::colorSchemeOf(context).onPrimary, MessageColors::green);
}

bool showSnackBar(const QWidget* context, const SnackBar& bar)
{
    SnackBarHost* host = findOverlayHost<SnackBarHost>(context);
    if (!host)
        return false;
    host->show(bar);
    return true;
}

void hideCurrentSnackBar(const QWidget* context)
{
    if (SnackBarHost* host = findOverlayHost<SnackBarHost>(context))
        host->hideCurrent();
}
