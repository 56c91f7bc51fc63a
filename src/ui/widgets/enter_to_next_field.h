#pragma once

#include <QObject>

class QWidget;

// In a form of several fields the keyboard's Enter ends the field, not the
// form: it moves the focus to the form's next field, so that half a form is
// never sent. Enter in the last field is left to the form. Installed on the
// form, which hears every Enter its fields leave unused.
class EnterToNextField : public QObject {
    Q_OBJECT
public:
    static void install(QWidget* form);

    // The field that follows `field` in the focus order inside `form` and
    // takes typing now; null after the form's last field.
    static QWidget* nextField(const QWidget* field, const QWidget* form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EnterToNextField(QWidget* form);
    QWidget* m_form;
};
