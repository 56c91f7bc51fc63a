#pragma once

#include "features/sales/presentation/numpad/numpad_entry.h"

#include <QWidget>

#include <optional>

class NumpadKeypad;
class QBoxLayout;
class QLabel;
class QLineEdit;

// The full-screen pad on which the operator keys in a price or a weight,
// on screen or with the keyboard. It closes with the value (the amount on
// the price pad, the typed text on the weight pad) or, by its back button,
// with none.
class NumpadPage : public QWidget {
    Q_OBJECT
public:
    // Below this width the display stands above the keypad.
    static constexpr int kNarrowWidth = 731;

    NumpadPage(const QString& name, NumpadType type, std::optional<double> weight = std::nullopt,
               QWidget* parent = nullptr);

    const NumpadEntry& entry() const { return m_entry; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void key(const QString& label);
    void erase();
    void accept();
    void showEntry(const NumpadEntry& entry);
    void close(const QVariant& result);

    NumpadEntry m_entry;
    QBoxLayout* m_body = nullptr;
    QLineEdit* m_display = nullptr;
    QLabel* m_error = nullptr;
    NumpadKeypad* m_keypad = nullptr;
};
