#pragma once

#include "model/enums/status_enums.h"

#include <QString>

class QWidget;

// Shows the banner at the top of the context's window, replacing any banner
// still shown. False when the window has no banner host.
bool showTopBanner(const QWidget* context, const QString& message, CustomSnackBarType kind);
