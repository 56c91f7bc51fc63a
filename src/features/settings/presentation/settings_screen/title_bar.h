#pragma once

#include <QString>

class QWidget;

// A page's title bar: a way back (the router's pop) and the title.
QWidget* buildTitleBar(const QString& title, QWidget* page);
