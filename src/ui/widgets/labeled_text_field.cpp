/*
 * Wraps either a one-line or a multi-line editor with a caption and an error label, chosen once by
 * maxLines. The options are kept as the live state: the error text and the obscured flag are
 * updated there, and hints and icons are derived from them again. User edits reach onChanged from
 * both editors, but a single line filters through a validator while the multi-line one rewrites
 * its text after each change.
 */
#include "ui/widgets/labeled_text_field.h"

#include "ui/widgets/character_filter.h"
#include "ui/widgets/field_decoration.h"
#include "ui/widgets/select_on_focus.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kIconSize = 24;
constexpr int kEyeSize = 48;

Qt::InputMethodHints hintsFor(KeyboardType type)
{
    switch (type) {
    case KeyboardType::text: return Qt::ImhNone;
    case KeyboardType::number: return Qt::ImhFormattedNumbersOnly;
    case KeyboardType::digits: return Qt::ImhDigitsOnly;
    case KeyboardType::phone: return Qt::ImhDialableCharactersOnly;
    case KeyboardType::emailAddress: return Qt::ImhEmailCharactersOnly;
    }
    return Qt::ImhNone;
}

// A field with a toggle counts as a password even while its text is shown, so its hints stay
// protective.
bool isPassword(const LabeledTextFieldOptions& options)
{
    return options.obscureText || options.onToggleObscure;
}

// What the on-screen keyboard is told about the field. An address or a
// password is typed exactly as it is: no capital first letter, no word
// guessed, shown or hidden alike.
Qt::InputMethodHints hintsFor(const LabeledTextFieldOptions& options)
{
    Qt::InputMethodHints hints = hintsFor(options.keyboardType);
    if (options.keyboardType == KeyboardType::emailAddress || isPassword(options))
        hints |= Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText;
    if (isPassword(options))
        hints |= Qt::ImhSensitiveData;
    // Follows the current state, unlike the sensitive-data hint, which a shown password keeps.
    if (options.obscureText)
        hints |= Qt::ImhHiddenText;
    return hints;
}

} // namespace

LabeledTextField::LabeledTextField(LabeledTextFieldOptions options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    addFieldLabel(layout, m_options.objectName, m_options.label);
    // Exactly one of m_line and m_multi is built, and editor() and text() rely on that.
    if (m_options.maxLines > 1)
        buildMultiLine();
    else
        buildSingleLine();
    editor()->setObjectName(m_options.objectName);
    editor()->setProperty("posField", true);
    editor()->setInputMethodHints(hintsFor(m_options));
    layout->addWidget(editor());

    m_error = new QLabel(this);
    m_error->setObjectName(m_options.objectName + QStringLiteral("Error"));
    m_error->setProperty("posRole", QStringLiteral("fieldError"));
    m_error->setWordWrap(true);
    layout->addWidget(m_error);
    // Passes the stored value itself, so it counts as unchanged and no signal is emitted; the call
    // only brings the label and frame into line.
    setErrorText(m_options.errorText);
}

void LabeledTextField::buildSingleLine()
{
    m_line = new QLineEdit(m_options.initialValue, this);
    m_line->setPlaceholderText(m_options.hint);
    m_line->setAlignment(m_options.textAlign | Qt::AlignVCenter);
    m_line->setEchoMode(m_options.obscureText ? QLineEdit::Password : QLineEdit::Normal);
    // QLineEdit cuts an initial value that is longer than the limit.
    if (m_options.maxLength)
        m_line->setMaxLength(*m_options.maxLength);
    // The validator is a child of the line edit, which does not take ownership of it on its own.
    if (m_options.allowedCharacters)
        m_line->setValidator(new CharacterFilter(*m_options.allowedCharacters, m_line));
    if (m_options.contentPadding)
        m_line->setTextMargins(*m_options.contentPadding);
    // A number typed replaces the number shown, never adds to it.
    if (m_options.keyboardType == KeyboardType::number)
        SelectOnFocus::install(m_line);
    // Created without an icon; paintIcons draws it once the actions exist.
    if (m_options.prefixIcon)
        m_prefix = m_line->addAction(QIcon(), QLineEdit::LeadingPosition);
    if (m_options.onToggleObscure) {
        // A finger's size at the field's end, not the field's small icon slot.
        m_eye = new QAction(this);
        m_eye->setObjectName(m_options.objectName + QStringLiteral("Eye"));
        // Only the callback runs here. The echo mode changes when the owner calls setObscureText.
        connect(m_eye, &QAction::triggered, this, [this] { m_options.onToggleObscure(); });
        auto* eye = new QToolButton(m_line);
        eye->setObjectName(m_options.objectName + QStringLiteral("EyeButton"));
        eye->setDefaultAction(m_eye);
        eye->setFixedSize(kEyeSize, kEyeSize);
        eye->setIconSize(QSize(kIconSize, kIconSize));
        eye->setCursor(Qt::ArrowCursor);
        // Tapping the eye leaves the focus, and with it the cursor, in the field.
        eye->setFocusPolicy(Qt::NoFocus);
        auto* row = new QHBoxLayout(m_line);
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch();
        row->addWidget(eye);
        // Read after contentPadding was applied, so that the room for the eye is added to it: a
        // right padding of 12 becomes 12 + 48 - 12 = 48, the button's width.
        QMargins margins = m_line->textMargins();
        margins.setRight(margins.right() + kEyeSize - 12);
        m_line->setTextMargins(margins);
    }
    paintIcons();
    // textEdited is not emitted for setText, so only the user's edits are reported.
    connect(m_line, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_options.onChanged)
            m_options.onChanged(text);
    });
}

void LabeledTextField::buildMultiLine()
{
    m_multi = new QPlainTextEdit(m_options.initialValue, this);
    m_multi->setPlaceholderText(m_options.hint);
    // Tab leaves the field instead of typing a tab character.
    m_multi->setTabChangesFocus(true);
    const int lineHeight = m_multi->fontMetrics().lineSpacing();
    const QMargins padding = m_options.contentPadding.value_or(QMargins(12, 8, 12, 8));
    // A document has one margin for all sides, so the left padding stands for them all; top and
    // bottom padding count only in the height below.
    m_multi->document()->setDocumentMargin(padding.left());
    // For three lines of 20 pixels and the default padding this gives 60 + 8 + 8 + 12 = 88.
    m_multi->setFixedHeight(lineHeight * m_options.maxLines + padding.top() + padding.bottom() + 12);
    m_multi->document()->setDefaultTextOption(QTextOption(m_options.textAlign));
    // Connected last, so the initial text is neither filtered nor reported until something
    // changes. Unlike textEdited, textChanged also fires when code sets the text.
    connect(m_multi, &QPlainTextEdit::textChanged, this, &LabeledTextField::multiLineEdited);
}

void LabeledTextField::multiLineEdited()
{
    const QString current = m_multi->toPlainText();
    QString kept = current;
    // Line breaks are tested like other characters, so "[0-9]" joins the lines.
    if (m_options.allowedCharacters)
        kept = CharacterFilter(*m_options.allowedCharacters, nullptr).filtered(kept);
    // Cut after filtering, so dropped characters do not use up the limit: "a1b2c3" with "[0-9]"
    // and a limit of 3 keeps "123".
    if (m_options.maxLength && kept.size() > *m_options.maxLength)
        kept.truncate(*m_options.maxLength);
    if (kept != current) {
        // Rewriting the text re-enters here once with the kept text.
        m_multi->setPlainText(kept);
        // setPlainText puts the cursor at the start, where further typing would land in front of
        // the text.
        m_multi->moveCursor(QTextCursor::End);
        // The nested call has already reported the kept text; going on would report the rejected
        // one as well.
        return;
    }
    if (m_options.onChanged)
        m_options.onChanged(current);
}

QWidget* LabeledTextField::editor() const
{
    return m_line ? static_cast<QWidget*>(m_line) : static_cast<QWidget*>(m_multi);
}

QString LabeledTextField::text() const
{
    return m_line ? m_line->text() : m_multi->toPlainText();
}

void LabeledTextField::setErrorText(const std::optional<QString>& errorText)
{
    // Compared before the stored text is overwritten, so setting the same error again emits
    // nothing.
    const bool changed = errorText != m_options.errorText;
    m_options.errorText = errorText;
    showFieldError(m_error, editor(), errorText);
    if (changed)
        Q_EMIT errorTextChanged();
}

std::optional<QString> LabeledTextField::errorText() const
{
    return m_options.errorText;
}

void LabeledTextField::setObscureText(bool obscure)
{
    // A multi-line editor has no echo mode; there only the flag changes.
    m_options.obscureText = obscure;
    if (m_line) {
        m_line->setEchoMode(obscure ? QLineEdit::Password : QLineEdit::Normal);
        // The echo mode sets hints of its own; a shown password keeps its.
        m_line->setInputMethodHints(hintsFor(m_options));
    }
    paintIcons();
}

void LabeledTextField::paintIcons()
{
    const QColor color = palette().color(QPalette::Text);
    // Both pointers stay null for a multi-line field. A prefix action exists only if prefixIcon is
    // set, which makes the dereference valid.
    if (m_prefix)
        m_prefix->setIcon(iconFromGlyph(*m_options.prefixIcon, color, kIconSize));
    if (m_eye) {
        // An open eye while the text is hidden, a crossed-out eye while shown.
        const AppIcon icon = m_options.obscureText ? AppIcon::visibility : AppIcon::visibilityOff;
        m_eye->setIcon(iconFromGlyph(icon, color, kIconSize));
        m_eye->setProperty("showsOpenEye", m_options.obscureText);
    }
}

void LabeledTextField::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The icons are drawn in the text colour of the scheme shown.
    if (event->type() == QEvent::PaletteChange)
        paintIcons();
}

void LabeledTextField::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_options.autofocus && !m_focusedOnce) {
        // Only the first show takes the focus; showing the field again leaves it where the user
        // put it.
        m_focusedOnce = true;
        QWidget* field = editor();
        // Deferred until control returns to the event loop, after the current show handling. The
        // editor as context drops the call if it is destroyed before then.
        QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
    }
}
