#pragma once

#include <QWidget>

class PrintersView;

// The page of "/settings/printers": the title "Impresoras" with a way back,
// over the printers view.
class PrintersPage : public QWidget {
    Q_OBJECT
public:
    explicit PrintersPage(PrintersView* view, QWidget* parent = nullptr);

    PrintersView* view() const { return m_view; }

private:
    PrintersView* m_view;
};
