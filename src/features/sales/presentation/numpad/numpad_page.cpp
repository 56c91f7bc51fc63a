/*
 * Runs the pad screen around a single NumpadEntry value. On-screen keys, the erase key and the
 * physical keyboard all end in key(), erase() or accept(). The first two derive a new entry and
 * hand it to showEntry, which stores it and refreshes the display, the error text and the accept
 * key together. accept() and the back button leave through close(), which pops the route with the
 * answer or with an empty QVariant.
 */
#include "features/sales/presentation/numpad/numpad_page.h"

#include "core/forms/amount_text.h"
#include "features/sales/presentation/numpad/numpad_keypad.h"
#include "ui/router/app_router.h"
#include "ui/theme/icon_font.h"
#include "ui/widgets/app_bar.h"
#include "ui/widgets/back_button.h"
#include "ui/widgets/elided_label.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace {
constexpr int kEraseKeySize = 48;
} // namespace

NumpadPage::NumpadPage(const QString& name, NumpadType type, std::optional<double> weight, QWidget* parent)
    : QWidget(parent), m_entry(NumpadEntry::opened(type, weight))
{
    setObjectName(QStringLiteral("numpadPage"));
    setFocusPolicy(Qt::StrongFocus);

    auto* appBar = new AppBar(name, this);
    // The page pops itself in close(), so the bar is told to leave the route alone and the press
    // is handled through backRequested.
    appBar->setPopsRoute(false);
    BackButton* back = appBar->backButton();
    back->setObjectName(QStringLiteral("numpadBack"));
    // The back button, the display and the erase key refuse focus, so that clicking them leaves it
    // on the page, whose keyPressEvent reads the keyboard.
    back->setFocusPolicy(Qt::NoFocus);
    appBar->titleLabel()->setObjectName(QStringLiteral("numpadTitle"));
    connect(appBar, &AppBar::backRequested, this, [this] { close({}); });

    auto* display = new QWidget(this);
    auto* displayColumn = new QVBoxLayout(display);
    auto* label = new QLabel(type == NumpadType::price ? QStringLiteral("Precio") : QStringLiteral("Peso/Volumen"),
                             display);
    label->setObjectName(QStringLiteral("numpadDisplayLabel"));
    m_display = new QLineEdit(display);
    m_display->setObjectName(QStringLiteral("numpadDisplay"));
    m_display->setReadOnly(true);
    m_display->setFocusPolicy(Qt::NoFocus);
    QFont displayFont = m_display->font();
    displayFont.setPointSizeF(displayFont.pointSizeF() * 2);
    m_display->setFont(displayFont);
    // The erase key is a key like the pad's, a finger's size, at the field's
    // end: the field is as tall as it needs to hold it.
    m_display->setProperty("posField", true);
    // 48 + 8 = 56 leaves 4 pixels above and below the centred erase key.
    m_display->setMinimumHeight(kEraseKeySize + 8);
    auto* eraseAction = new QAction(themedIcon(AppIcon::backspace, QPalette::WindowText), QStringLiteral("Borrar"), this);
    eraseAction->setObjectName(QStringLiteral("numpadErase"));
    connect(eraseAction, &QAction::triggered, this, &NumpadPage::erase);
    auto* eraseKey = new QToolButton(m_display);
    eraseKey->setObjectName(QStringLiteral("numpadEraseKey"));
    eraseKey->setDefaultAction(eraseAction);
    eraseKey->setIconSize(QSize(28, 28));
    eraseKey->setFixedSize(kEraseKeySize, kEraseKeySize);
    eraseKey->setFocusPolicy(Qt::NoFocus);
    auto* fieldRow = new QHBoxLayout(m_display);
    fieldRow->setContentsMargins(0, 0, 4, 0);
    fieldRow->addStretch(1);
    fieldRow->addWidget(eraseKey, 0, Qt::AlignVCenter);
    // Keeps the text from running under the erase key, which lies over the right end of the field.
    m_display->setTextMargins(0, 0, kEraseKeySize, 0);
    m_error = new QLabel(display);
    m_error->setObjectName(QStringLiteral("numpadError"));
    m_error->setWordWrap(true);
    QPalette errorPalette = m_error->palette();
    // A QLabel paints its text in the WindowText colour, so the palette's BrightText is copied
    // into that role for the error.
    errorPalette.setColor(QPalette::WindowText, errorPalette.color(QPalette::BrightText));
    m_error->setPalette(errorPalette);
    m_error->hide();
    displayColumn->addWidget(label);
    displayColumn->addWidget(m_display);
    displayColumn->addWidget(m_error);
    displayColumn->addStretch(1);

    auto* keypad = new NumpadKeypad(type, this);
    m_keypad = keypad;
    connect(keypad, &NumpadKeypad::keyPressed, this, &NumpadPage::key);
    connect(keypad, &NumpadKeypad::acceptPressed, this, &NumpadPage::accept);

    // Created without a parent; addLayout below hands it to the page's column. The pointer is kept
    // because resizeEvent turns its direction.
    m_body = new QBoxLayout(QBoxLayout::LeftToRight);
    m_body->addWidget(display, 3);
    m_body->addWidget(keypad, 5);

    auto* column = new QVBoxLayout(this);
    column->addWidget(appBar);
    column->addLayout(m_body, 1);
    // Has to come after the widgets are built, since showEntry writes to m_display, m_error and
    // m_keypad. An empty price entry starts with the accept key off.
    showEntry(m_entry);
}

void NumpadPage::key(const QString& label)
{
    showEntry(m_entry.typed(label));
}

void NumpadPage::erase()
{
    showEntry(m_entry.erased());
}

void NumpadPage::accept()
{
    // A value the line cannot take stays on the pad with the field's message
    // (Enter too: the key is disabled meanwhile).
    const std::optional<QVariant> answer = m_entry.answer();
    // The first test guards the dereference below; acceptable() adds the check for a refusal.
    if (!answer || !m_entry.acceptable())
        return;
    close(*answer);
}

void NumpadPage::showEntry(const NumpadEntry& entry)
{
    // One rule for every amount: a refusal on screen means accept is off.
    m_entry = entry;
    m_display->setText(m_entry.display());
    const QString refusal = m_entry.refusal();
    m_error->setText(refusal);
    m_error->setVisible(!refusal.isEmpty());
    m_keypad->setAcceptEnabled(m_entry.acceptable());
}

void NumpadPage::close(const QVariant& result)
{
    // With no router around the page nothing is popped and the page stays open.
    if (AppRouter* router = AppRouter::of(this))
        router->pop(result);
}

void NumpadPage::keyPressEvent(QKeyEvent* event)
{
    // A key held down counts once: holding Backspace erases one character and holding Enter
    // answers once. The repeats are still accepted, so they do not travel on to the parent.
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
        accept();
        break;
    case Qt::Key_Backspace:
        erase();
        break;
    default:
        if (!m_entry.acceptsLabel(event->text())) {
            // The base class leaves such a key unaccepted for the parent to handle, so this branch
            // returns before the accept() at the end.
            QWidget::keyPressEvent(event);
            return;
        }
        // A label of several characters (an input method's) is keyed in
        // one character at a time.
        for (const QChar c : event->text())
            key(QString(c));
        break;
    }
    event->accept();
}

void NumpadPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Item 0 is the display and item 1 the keypad, in the order they were added. At 731 pixels
    // they stand side by side at 3 to 5; at 730 they are stacked at 1 to 4.
    const bool narrow = width() < kNarrowWidth;
    m_body->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_body->setStretch(0, narrow ? 1 : 3);
    m_body->setStretch(1, narrow ? 4 : 5);
}

void NumpadPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Without the focus the page would get no key events, so it is taken again at every show.
    setFocus(Qt::OtherFocusReason);
}
