#pragma once

#include <QString>

class QWidget;

// The kinds of top banner; the payment page shows success and failure.
enum class BannerKind { success, failure, info };

// Shows the banner at the top of the context's window, replacing any banner
// still shown. False when the window has no banner host.
bool showTopBanner(const QWidget* context, const QString& message, BannerKind kind);
