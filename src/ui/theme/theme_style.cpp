#include "ui/theme/theme_style.h"

#include "ui/theme/message_colors.h"

#include <QPainter>
#include <QStyle>
#include <QWidget>

namespace ThemeStyle {

namespace {
const char* const kLightThemeProperty = "posLightTheme";
const QColor kFieldFill(0x42, 0x42, 0x42);
} // namespace

QString css(const QColor& color, double opacity)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(QString::number(color.alphaF() * opacity, 'f', 3));
}

QPalette paletteFor(const ColorScheme& s)
{
    QPalette p;
    auto set = [&p](QPalette::ColorRole role, const QColor& active, const QColor& disabled) {
        p.setColor(QPalette::Active, role, active);
        p.setColor(QPalette::Inactive, role, active);
        p.setColor(QPalette::Disabled, role, disabled);
    };
    QColor faded = s.onSurface;
    faded.setAlphaF(0.38f);
    set(QPalette::Window, s.surface, s.surface);
    set(QPalette::WindowText, s.onSurface, faded);
    set(QPalette::Base, s.surfaceContainerLow, s.surfaceContainerLow);
    set(QPalette::AlternateBase, s.surfaceContainer, s.surfaceContainer);
    set(QPalette::Text, s.onSurface, faded);
    set(QPalette::PlaceholderText, s.onSurfaceVariant, faded);
    set(QPalette::Button, s.surfaceContainerHigh, s.surfaceContainer);
    set(QPalette::ButtonText, s.primary, faded);
    set(QPalette::BrightText, s.error, s.error);
    set(QPalette::Highlight, s.primary, s.outline);
    set(QPalette::HighlightedText, s.onPrimary, s.onPrimary);
    set(QPalette::Link, s.primary, faded);
    set(QPalette::ToolTipBase, s.inverseSurface, s.inverseSurface);
    set(QPalette::ToolTipText, s.onInverseSurface, s.onInverseSurface);
    set(QPalette::Light, s.surfaceContainerHigh, s.surfaceContainerHigh);
    set(QPalette::Midlight, s.surfaceContainer, s.surfaceContainer);
    set(QPalette::Mid, s.outlineVariant, s.outlineVariant);
    set(QPalette::Dark, s.outline, s.outline);
    set(QPalette::Shadow, s.shadow, s.shadow);
    return p;
}

QString styleSheetFor(const ColorScheme& s)
{
    const QString faded = css(s.onSurface, 0.38);
    const QString faint = css(s.onSurface, 0.12);
    QString sheet;
    sheet += QStringLiteral("QDialog { background: %1; border-radius: 28px; }\n").arg(css(s.surfaceContainerHigh));
    // The lock is a dialog only to be modal: it is a whole page, on the
    // page's ground, so that the PIN keys' tiles show on it.
    sheet += QStringLiteral("QDialog#lockOverlay { background: %1; border-radius: 0px; }\n").arg(css(s.surface));
    sheet += QStringLiteral("QLabel[posRole=\"title\"] { color: %1; font-size: 22pt; }\n").arg(css(s.onSurface));
    sheet += QStringLiteral("QLabel[posRole=\"fieldLabel\"] { color: %1; }\n").arg(css(s.onSurfaceVariant));
    sheet += QStringLiteral("QLabel[posRole=\"fieldError\"] { color: %1; }\n").arg(css(s.error));
    // Every button is pressed with a finger: none is lower than 48 pixels.
    sheet += QStringLiteral("QPushButton { min-height: 48px; }\n");
    // A check box (a modifier's option, a printing group, a switch) is
    // pressed anywhere on its row.
    // Its box is drawn here, not by the style, whose border is barely darker
    // than the window and vanishes on a dark one: an outline that stands out
    // from any surface, filled with the primary colour once ticked.
    sheet += QStringLiteral("QCheckBox { min-height: 48px; }\n"
                            // One without text is a finger wide, its box in the middle.
                            "QCheckBox[posBare=\"true\"] { min-width: 36px; padding-left: 12px; }\n"
                            "QCheckBox::indicator { width: 20px; height: 20px; border: 2px solid %1; border-radius: 4px;"
                            " background: transparent; }\n"
                            "QCheckBox::indicator:checked { background: %2; border-color: %2; image: url(%3); }\n"
                            "QCheckBox::indicator:disabled { border-color: %4; }\n"
                            "QCheckBox::indicator:checked:disabled { background: %4; border-color: transparent; }\n")
                 .arg(css(s.onSurfaceVariant), css(s.primary),
                      s.isDark ? QStringLiteral(":/assets/img/check_on_dark.svg") : QStringLiteral(":/assets/img/check_on_light.svg"),
                      faded);
    // A drop-down too, closed and every row of its open list. The row's
    // padding is what makes the style honour its height.
    sheet += QStringLiteral("QComboBox { min-height: 48px; }\n"
                            "QComboBox::item { height: 48px; padding: 0px; }\n"
                            "QComboBox::item:selected { background: %1; color: %2; }\n")
                 .arg(css(s.secondaryContainer), css(s.onSecondaryContainer));
    // The arrow sits inside the field, on its fill, not in a strip of its own.
    sheet += QStringLiteral("QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right;"
                            " width: 32px; border: none; background: transparent; }\n"
                            "QComboBox::down-arrow { image: url(:/assets/img/arrow_drop_down.svg); width: 24px; height: 24px; }\n");
    // A menu (the order's, the sort of the open tickets): the raised surface
    // of the scheme, every row a finger's height. The row's padding is what
    // makes the style honour its height.
    sheet += QStringLiteral("QMenu { background: %1; color: %2; border: 1px solid %3; border-radius: 4px; padding: 8px 0px; }\n"
                            "QMenu::item { height: 48px; padding: 0px 24px 0px 12px; background: transparent; color: %2; }\n"
                            "QMenu::item:selected { background: %4; color: %5; }\n"
                            "QMenu::item:disabled { color: %6; }\n"
                            "QMenu::separator { height: 1px; background: %3; margin: 4px 0px; }\n")
                 .arg(css(s.surfaceContainer), css(s.onSurface), css(s.outlineVariant), css(s.secondaryContainer),
                      css(s.onSecondaryContainer), faded);
    // A menu's button shows its icon alone, like every other icon button.
    sheet += QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }\n");
    // Icon buttons are flat and round, a finger's size, tinted while
    // pressed: never the style's square gradient button.
    sheet += QStringLiteral("QToolButton { border: none; background: transparent; border-radius: 24px;"
                            " min-width: 48px; min-height: 48px; }\n"
                            "QToolButton:hover { background: %1; }\n"
                            "QToolButton:pressed, QToolButton:checked { background: %2; }\n"
                            // A field's own icon is drawn in its small slot, not a button.
                            "QLineEditIconButton { min-width: 0px; min-height: 0px; }\n")
                 .arg(css(s.onSurface, 0.08), faint);
    // Lists scroll by a finger's drag: a scroll bar only shows where the
    // list stands, thin, without arrows or a track of its own.
    sheet += QStringLiteral("QScrollBar:vertical { width: 6px; margin: 0; border: none; background: transparent; }\n"
                            "QScrollBar:horizontal { height: 6px; margin: 0; border: none; background: transparent; }\n"
                            "QScrollBar::handle { background: %1; border-radius: 3px; }\n"
                            "QScrollBar::handle:vertical { min-height: 32px; }\n"
                            "QScrollBar::handle:horizontal { min-width: 32px; }\n"
                            "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }\n"
                            "QScrollBar::add-page, QScrollBar::sub-page { background: none; }\n")
                 .arg(faded);
    // Busy and progress bars: a thin track in the scheme's colours.
    sheet += QStringLiteral("QProgressBar { border: none; border-radius: 2px; background: %1; color: transparent; }\n"
                            "QProgressBar::chunk { background: %2; border-radius: 2px; }\n")
                 .arg(css(s.secondaryContainer), css(s.primary));
    sheet += QStringLiteral("QPushButton[posRole=\"outlinedButton\"] { color: %1; background: transparent; border: 1px solid %2;"
                            " border-radius: 24px; min-height: 48px; padding: 0 24px; }\n"
                            "QPushButton[posRole=\"outlinedButton\"]:checked { background: %3; color: %4; }\n"
                            "QPushButton[posRole=\"outlinedButton\"]:disabled { color: %5; border-color: %6; }\n")
                 .arg(css(s.primary), css(s.outline), css(s.secondaryContainer), css(s.onSecondaryContainer), faded, faint);
    sheet += QStringLiteral("QPushButton[posRole=\"textButton\"] { color: %1; background: transparent; border: none;"
                            " min-height: 48px; min-width: 64px; padding: 0 12px; }\n")
                 .arg(css(s.primary));
    sheet += QStringLiteral("QPushButton[posRole=\"textButton\"][posTone=\"red\"] { color: %1; }\n").arg(css(MessageColors::red));
    sheet += QStringLiteral("QPushButton[posRole=\"textButton\"][posTone=\"error\"] { color: %1; }\n").arg(css(s.error));
    sheet += QStringLiteral("CancelButton { color: %1; background: transparent; border: 1px solid %1; border-radius: 24px;"
                            " min-height: 48px; padding: 0 24px; }\n"
                            "CancelButton:disabled { color: %2; border-color: %3; }\n")
                 .arg(css(MessageColors::red), faded, faint);
    sheet += QStringLiteral("SaveButton, QPushButton[posRole=\"filledButton\"] { color: %1; background: %2; border: none;"
                            " border-radius: 24px; min-height: 48px; padding: 0 24px; }\n"
                            "SaveButton:disabled, QPushButton[posRole=\"filledButton\"]:disabled"
                            " { color: %3; background: %4; }\n")
                 .arg(css(s.onPrimary), css(s.primary), faded, faint);
    const QString field = QStringLiteral("QLineEdit[posField=\"true\"], QPlainTextEdit[posField=\"true\"], QComboBox[posField=\"true\"]");
    sheet += field + QStringLiteral(" { background: %1; color: %2; border: 2px solid transparent; border-radius: 8px;"
                                    " min-height: 44px; padding: 0 12px; }\n")
                         .arg(css(kFieldFill, 0.3), css(s.onSurface));
    sheet += QStringLiteral("QLineEdit[posField=\"true\"]:focus, QPlainTextEdit[posField=\"true\"]:focus,"
                            " QComboBox[posField=\"true\"]:focus { border-color: %1; }\n")
                 .arg(css(s.primary));
    // After the focus rule and as specific: a focused field with an error
    // still shows the error.
    sheet += QStringLiteral("QLineEdit[posHasError=\"true\"], QPlainTextEdit[posHasError=\"true\"],"
                            " QComboBox[posHasError=\"true\"], QLineEdit[posHasError=\"true\"]:focus,"
                            " QPlainTextEdit[posHasError=\"true\"]:focus, QComboBox[posHasError=\"true\"]:focus"
                            " { border-color: %1; }\n")
                 .arg(css(s.error));
    sheet += QStringLiteral("QLineEdit[posFilled=\"true\"] { background: %1; }\n").arg(css(s.surface));
    // A band in the primary colour: what stands on it takes the colour meant
    // for it, in either scheme; its second lines are faded.
    sheet += QStringLiteral("*[posRole=\"primaryBand\"] { background: %1; }\n"
                            "*[posRole=\"primaryBand\"] QLabel, *[posRole=\"primaryBand\"] QToolButton { color: %2; }\n"
                            "*[posRole=\"primaryBand\"] QLabel[posTone=\"faded\"] { color: %3; }\n")
                 .arg(css(s.primary), css(s.onPrimary), css(s.onPrimary, 0.7));
    // The button that floats over a list to add to it.
    sheet += QStringLiteral("QToolButton[posRole=\"floatingButton\"] { background: %1; color: %2; border-radius: 16px;"
                            " min-width: 56px; min-height: 56px; }\n"
                            "QToolButton[posRole=\"floatingButton\"]:pressed { background: %3; }\n")
                 .arg(css(s.primaryContainer), css(s.onPrimaryContainer), css(s.secondaryContainer));
    // The strip that tells of failed prints: a warm notice in the light
    // scheme, the raised surface in the dark one; its border keeps the warning.
    sheet += QStringLiteral("QFrame#failedPrintsBanner { background: %1; border: 1px solid #FB8C00; border-radius: 6px; }\n"
                            "QFrame#failedPrintsBanner QLabel { color: %2; }\n")
                 .arg(s.isDark ? css(s.surfaceContainerHigh) : QStringLiteral("#FFF3E0"),
                      s.isDark ? css(s.onSurface) : QStringLiteral("#5D4037"));
    // A key of the PIN pad: a round-cornered tile; the blank key shows none.
    sheet += QStringLiteral("QPushButton[posRole=\"pinKey\"] { background: %1; color: %2; border: none; border-radius: 16px; }\n"
                            "QPushButton[posRole=\"pinKey\"]:pressed { background: %3; color: %4; }\n"
                            "QPushButton[posRole=\"pinKey\"]:disabled { background: transparent; }\n")
                 .arg(css(s.surfaceContainerHigh), css(s.onSurface), css(s.secondaryContainer), css(s.onSecondaryContainer));
    return sheet;
}

const ColorScheme& colorSchemeOf(const QWidget* widget)
{
    for (const QObject* o = widget; o; o = o->parent()) {
        const QVariant light = o->property(kLightThemeProperty);
        if (light.isValid())
            return ColorScheme::forLightTheme(light.toBool());
    }
    return ColorScheme::light();
}

void markRoot(QWidget* root, bool lightTheme)
{
    root->setProperty(kLightThemeProperty, lightTheme);
}

void veilBackground(QPainter& painter, const QRectF& area, const QPalette& palette)
{
    QColor window = palette.color(QPalette::Window);
    if (window.lightnessF() >= 0.5)
        return;
    window.setAlphaF(0.88f);
    painter.fillRect(area, window);
}

void repolish(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace ThemeStyle
