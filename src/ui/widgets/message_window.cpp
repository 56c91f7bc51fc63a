/*
 * Builds a fixed-width dialog with a title, a wrapped message and one button, styled for the given
 * theme. Its height is known only once the text has wrapped, so showCentred() shows it first, then
 * lays it out, sizes it and places it. From then on resizeEvent() centres it again after each
 * change of size.
 */
#include "ui/widgets/message_window.h"

#include "ui/theme/color_scheme.h"
#include "ui/theme/theme_style.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr int kWidth = 480;
}

// The dialog gets no parent: `over` is only measured, does not own the window, and must outlive
// it, as it is kept as a plain pointer.
MessageWindow::MessageWindow(const QString& title, const QString& message, bool lightTheme, QWidget* over)
    : QDialog(nullptr), m_over(over)
{
    setWindowTitle(title);
    const ColorScheme& scheme = ColorScheme::forLightTheme(lightTheme);
    ThemeStyle::markRoot(this, lightTheme);
    setStyleSheet(ThemeStyle::styleSheetFor(scheme));
    setPalette(ThemeStyle::paletteFor(scheme));
    setFixedWidth(kWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(16);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("messageWindowTitle"));
    heading->setProperty("posRole", QStringLiteral("title"));
    heading->setWordWrap(true);
    // Plain text, so a title with markup characters such as "<" is shown as written.
    heading->setTextFormat(Qt::PlainText);
    layout->addWidget(heading);
    m_text = new QLabel(message, this);
    m_text->setObjectName(QStringLiteral("startupMessageText"));
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    layout->addWidget(m_text);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    m_accept = new QPushButton(QStringLiteral("Aceptar"), this);
    m_accept->setObjectName(QStringLiteral("startupMessageClose"));
    m_accept->setProperty("posRole", QStringLiteral("textButton"));
    m_accept->setAutoDefault(false);
    actions->addWidget(m_accept);
    layout->addLayout(actions);
    // Closed, not only hidden: the last window closed ends a program that
    // shows nothing else.
    connect(m_accept, &QPushButton::clicked, this, &QWidget::close);
}

QString MessageWindow::text() const
{
    return m_text->text();
}

void MessageWindow::showCentred()
{
    // Set before show(), so that resizes during showing and adjustSize() already centre the
    // window.
    m_centred = true;
    show();
    // Measured once its style is applied: the text wraps at its width.
    layout()->activate();
    adjustSize();
    centre();
    raise();
    activateWindow();
}

void MessageWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_centred)
        centre();
}

void MessageWindow::centre()
{
    QRect around;
    if (m_over)
        around = QRect(m_over->mapToGlobal(QPoint(0, 0)), m_over->size());
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        around = screen->availableGeometry();
    // On a 1920x1080 area at the origin the centre is (959, 539); a 500x300 frame has its own at
    // (249, 149), so the window moves to (710, 390). With no area known it stays where it is.
    if (!around.isEmpty())
        move(around.center() - QRect(QPoint(0, 0), frameGeometry().size()).center());
}
