#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QDialog;

// The dim veil over a window while one of its dialogs or sheets is open: it
// shows that the page behind no longer answers. A tap on it does nothing,
// unless the dialog asks to be closed by a tap outside it (the property
// named by kClosesOnTapOutside).
class ScrimOverlay : public QWidget {
    Q_OBJECT
public:
    static inline const QColor kColor{0, 0, 0, 138};  // black at 54 %

    ScrimOverlay(QWidget* window, QDialog* dialog);
    QDialog* dialog() const { return m_dialog; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QDialog> m_dialog;
};

// Puts a scrim over the window behind every modal dialog or sheet while it is
// shown, whatever screen opened it. Watches the application's show and hide
// events; one for the program.
class ModalScrim : public QObject {
    Q_OBJECT
public:
    // A dialog with this property set to true closes (without a result) on a
    // tap on its scrim; it is then left without the toolkit's modality, so
    // the tap can reach the scrim, which alone keeps the page from answering.
    static constexpr const char* kClosesOnTapOutside = "posClosesOnTapOutside";

    explicit ModalScrim(QObject* parent = nullptr);

    // The scrim shown behind the dialog, or nothing.
    static ScrimOverlay* scrimOf(const QDialog* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cover(QDialog* dialog);
    void uncover(QDialog* dialog);
};
