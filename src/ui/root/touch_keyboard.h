#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// When the on-screen keyboard shows: a field that takes the focus by a tap
// asks for it (its layout follows the field's input method hints: numbers
// for amounts, PINs, quantities and addresses); it hides when the focus
// leaves for something that takes no text. Focus given by the program or
// the tab key leaves it as it is, so a physical keyboard works undisturbed.
// No field that takes text shows the keyboard's cursor handles.
class TouchKeyboard : public QObject {
    Q_OBJECT
public:
    explicit TouchKeyboard(QObject* parent = nullptr);

    static bool takesText(const QWidget* widget);

Q_SIGNALS:
    // The keyboard was asked for, for this field, or asked to hide.
    void shown(QWidget* field);
    void hidden();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void withoutTextHandles(QWidget* field);

    QPointer<QWidget> m_field;
};
