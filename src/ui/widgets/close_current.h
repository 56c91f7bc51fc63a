#pragma once

class QWidget;

// Closes, without a result, the dialog the widget sits in, or else the
// route on top of the router's stack.
void closeCurrentDialogOrRoute(QWidget* from);
