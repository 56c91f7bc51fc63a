#pragma once

#include <QVariant>

class QWidget;

// Closes a pushed page (the one that holds `within`) with its result, for whoever pushed it: at once when
// the page is on top, else as soon as it is on top again (a PIN screen asked
// over it while its request ran). The page's own outcome is never dropped
// and never closes another page.
void closePageWithResult(QWidget* within, const QVariant& result);
