#pragma once

#include "ui/theme/icon_font.h"

#include <QMargins>
#include <QRegularExpression>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// number: an amount or an address of digits and points; digits: digits alone.
enum class KeyboardType { text, number, digits, phone, emailAddress };

struct LabeledTextFieldOptions {
    QString objectName;  // the editor's; its label and error take it plus "Label" / "Error"
    QString label;
    QString hint;
    std::function<void(const QString&)> onChanged;
    std::optional<QString> errorText;
    bool obscureText = false;
    std::function<void()> onToggleObscure;  // when given, an eye button ends the field
    QString initialValue;
    std::optional<AppIcon> prefixIcon;
    KeyboardType keyboardType = KeyboardType::text;
    bool autofocus = false;
    int maxLines = 1;
    std::optional<QMargins> contentPadding;
    Qt::Alignment textAlign = Qt::AlignLeft;
    std::optional<int> maxLength;               // typing stops there; no counter
    std::optional<QRegularExpression> allowedCharacters;  // one character's pattern
};

// A labelled text field with its error under it. Its text lives in the field
// and reaches the caller only through onChanged (on every edit by the operator).
class LabeledTextField : public QWidget {
    Q_OBJECT
public:
    explicit LabeledTextField(LabeledTextFieldOptions options, QWidget* parent = nullptr);

    QString text() const;
    void setErrorText(const std::optional<QString>& errorText);
    std::optional<QString> errorText() const;
    void setObscureText(bool obscure);

    // One of the two is set: the single-line or the multi-line editor.
    QLineEdit* lineEdit() const { return m_line; }
    QPlainTextEdit* textEdit() const { return m_multi; }

Q_SIGNALS:
    // The refusal under the field came, went or changed.
    void errorTextChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildSingleLine();
    void buildMultiLine();
    void multiLineEdited();
    void paintIcons();
    // The single-line or the multi-line editor, whichever was built.
    QWidget* editor() const;

    LabeledTextFieldOptions m_options;
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_multi = nullptr;
    QLabel* m_error = nullptr;
    QAction* m_prefix = nullptr;
    QAction* m_eye = nullptr;
    bool m_focusedOnce = false;
};
