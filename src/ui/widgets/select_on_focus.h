#pragma once

#include <QObject>

class QLineEdit;

// An amount field takes what is typed: whenever the field takes the focus
// (a tap, the tab key or the program), its text is selected, so the first
// key replaces a pre-filled value instead of being added to it. A tap on a
// field that already has the focus places the cursor as usual.
class SelectOnFocus : public QObject {
    Q_OBJECT
public:
    static void install(QLineEdit* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SelectOnFocus(QLineEdit* field);
    QLineEdit* m_field;
    bool m_tapGaveFocus = false;
};
