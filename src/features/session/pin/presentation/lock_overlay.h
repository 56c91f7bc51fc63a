#pragma once

#include <QDialog>

// A frameless modal window over the whole main window that only unlock()
// closes: Escape and close requests are refused. Opened after any dialog
// already on screen, it sits above them and blocks their input.
class LockOverlay : public QDialog {
    Q_OBJECT
public:
    explicit LockOverlay(QWidget* window);

    void setContent(QWidget* content);
    void unlock();

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cover();

    bool m_unlocked = false;
};
