/*
 * Lays out title, content and button row, and decides how the dialog gets its answer. Derived
 * dialogs fill the content and add buttons, then present either opens the window or, with a canned
 * answer, presses the accept button or rejects from a timer.
 */
#include "ui/widgets/dialog_frame.h"

#include "ui/widgets/dialog_answer_seam.h"
#include "ui/widgets/enter_to_next_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

DialogFrame::DialogFrame(QWidget* parent, const QString& objectName, const QString& title) : QDialog(parent)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(320);
    EnterToNextField::install(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(16);
    auto* titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(objectName + QStringLiteral("Title"));
    titleLabel->setProperty("posRole", QStringLiteral("title"));
    titleLabel->setWordWrap(true);
    titleLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(titleLabel);
    m_content = new QVBoxLayout;
    layout->addLayout(m_content);
    m_actions = new QHBoxLayout;
    // The leading stretch keeps later buttons at the row's end.
    m_actions->addStretch();
    layout->addLayout(m_actions);
}

QPushButton* DialogFrame::addAction(const QString& text, const QString& name, const char* tone)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setProperty("posRole", QStringLiteral("textButton"));
    button->setProperty("posTone", QString::fromLatin1(tone));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then click one
    // of them.
    button->setAutoDefault(false);
    m_actions->addWidget(button);
    return button;
}

bool DialogFrame::event(QEvent* event)
{
    // The base class handles the event first; the height check then only ever grows the window,
    // never shrinks it.
    const bool handled = QDialog::event(event);
    // A window keeps the height it opened with when wrapped text appears in
    // it (a failure under the question): it grows to what its texts need at
    // its width, so that none of them is clipped.
    if (event->type() == QEvent::LayoutRequest && layout()) {
        const int needed = layout()->totalHeightForWidth(width());
        if (needed > height())
            resize(width(), needed);
    }
    return handled;
}

void DialogFrame::present()
{
    const std::optional<DialogAnswer> answer = cannedDialogAnswer();
    if (!answer) {
        open();
        return;
    }
    // The accept button must be named after the dialog: "confirmDialog" looks for
    // "confirmDialogAccept". Without a match an accepting answer presses nothing.
    const QString accept = objectName() + QStringLiteral("Accept");
    // The zero timer lets the caller finish its connections after present returns, and having the
    // dialog as context cancels the call if it is destroyed first.
    QTimer::singleShot(0, this, [this, answer, accept] {
        if (*answer == DialogAnswer::accept) {
            if (auto* button = findChild<QPushButton*>(accept))
                button->click();
        } else {
            reject();
        }
        // A dialog that was never shown does not close itself.
        if (!isVisible())
            deleteLater();
    });
}
