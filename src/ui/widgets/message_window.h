#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// A message in a window of its own, where the terminal has no screen to
// show it on or must not lose it to a change of screens (a second copy
// started, a start that failed, local data set aside): the terminal's dialog,
// in its colour scheme, centred over what it tells about (the screen when
// nothing), closed by "Aceptar".
class MessageWindow : public QDialog {
    Q_OBJECT
public:
    MessageWindow(const QString& title, const QString& message, bool lightTheme = true, QWidget* over = nullptr);

    QString text() const;
    QPushButton* acceptButton() const { return m_accept; }

    // Shows it in the middle of `over`, or of the screen.
    void showCentred();

protected:
    // It stays in the middle as its text wraps to its final height.
    void resizeEvent(QResizeEvent* event) override;

private:
    void centre();

    QWidget* m_over;
    bool m_centred = false;
    QLabel* m_text;
    QPushButton* m_accept;
};
