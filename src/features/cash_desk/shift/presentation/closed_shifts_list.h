#pragma once

#include "model/cash/shift.h"

#include <QDialog>

#include <memory>

class ClosedShiftsController;
class QProgressBar;
class QScrollArea;
class QVBoxLayout;

// The sheet "Caja": the terminal's closed shifts, newest first.
class ClosedShiftsList : public QDialog {
    Q_OBJECT
public:
    ClosedShiftsList(QWidget* parent, std::shared_ptr<ClosedShiftsController> controller);

    ClosedShiftsController* controller() const { return m_controller.get(); }
    // As tall as the whole list, up to the window's height.
    QSize sizeHint() const override;

Q_SIGNALS:
    void shiftChosen(const Shift& shift);

private:
    void render();

    std::shared_ptr<ClosedShiftsController> m_controller;
    QProgressBar* m_progress = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QScrollArea* m_scroll = nullptr;
    QList<Shift> m_shown;
};
