#pragma once

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;

// The untyped part of DropdownField: label, combo box and error, decorated
// like LabeledTextField.
class DropdownBox : public QWidget {
    Q_OBJECT
public:
    DropdownBox(const QString& objectName, const QString& label, const QString& hint, QWidget* parent);

    QComboBox* comboBox() const { return m_combo; }
    void setErrorText(const std::optional<QString>& errorText);

Q_SIGNALS:
    // The operator chose the item at this index.
    void chosen(int index);

private:
    QComboBox* m_combo;
    QLabel* m_error;
};
