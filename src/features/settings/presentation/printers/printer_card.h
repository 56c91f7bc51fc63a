#pragma once

#include "model/printing/printer.h"

#include <QFrame>

// One printer of the list: its name, how it is reached, and its delete.
class PrinterCard : public QFrame {
    Q_OBJECT
public:
    explicit PrinterCard(const Printer& printer, QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked();
    void deleteRequested();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
