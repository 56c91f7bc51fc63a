#pragma once

#include <QWidget>

// What the printers list shows when the terminal has none.
class PrintersEmptyView : public QWidget {
    Q_OBJECT
public:
    explicit PrintersEmptyView(QWidget* parent = nullptr);
};
