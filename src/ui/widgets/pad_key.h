#pragma once

#include <QSize>

class QPushButton;
class QWidget;

// A key of an on-screen pad: flat, as large as its cell of the pad's grid
// allows (at least `minimum`), its text `fontScale` times the usual size.
// It never takes the keyboard focus, which stays with the pad's view.
QPushButton* padKey(QSize minimum, double fontScale, QWidget* parent);
