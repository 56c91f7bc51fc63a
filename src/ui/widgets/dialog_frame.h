#pragma once

#include <QDialog>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

// The common frame of the shared dialogs: a title, optional content and a
// row of text buttons at the end. Opened window-modal without a nested
// event loop, and deleted once closed.
class DialogFrame : public QDialog {
    Q_OBJECT
public:
    DialogFrame(QWidget* parent, const QString& objectName, const QString& title);

    QVBoxLayout* content() const { return m_content; }
    // tone: "" (primary), "red" (0xF44336) or "error" (the scheme's error colour).
    QPushButton* addAction(const QString& text, const QString& objectName, const char* tone = "");

    // Shows the dialog, or answers it at once when a test gave a canned answer.
    void present();

protected:
    bool event(QEvent* event) override;

private:
    QVBoxLayout* m_content;
    QHBoxLayout* m_actions;
};
