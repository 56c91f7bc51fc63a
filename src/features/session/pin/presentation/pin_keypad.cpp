/*
 * Builds the keypad from the label table, one button for each cell of a 4 by 3 grid, and turns
 * clicks into the two signals. It keeps no digits itself; whoever receives the signals collects
 * them.
 */
#include "features/session/pin/presentation/pin_keypad.h"

#include "ui/theme/icon_font.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/pad_key.h"

#include <QGridLayout>
#include <QIcon>
#include <QPushButton>

namespace {

// Row by row; an empty label is the blank key, "<" the backspace key.
constexpr const char* kKeys[4][3] = {
    {"1", "2", "3"},
    {"4", "5", "6"},
    {"7", "8", "9"},
    {"", "0", "<"},
};

} // namespace

PinKeypad::PinKeypad(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pinKeypad"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    // Keys with a shape stand apart.
    grid->setSpacing(Spacing::small);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QString label = QString::fromLatin1(kKeys[row][column]);
            // The keypad is the parent and so owns the key.
            QPushButton* key = padKey(QSize(56, 48), 1.8, this);
            key->setProperty("posRole", QStringLiteral("pinKey"));
            // The blank key keeps its cell occupied, so 0 stays in the middle column. It is
            // disabled and connected to nothing.
            if (label.isEmpty()) {
                key->setObjectName(QStringLiteral("pinKeyBlank"));
                key->setEnabled(false);
            } else if (label == QLatin1String("<")) {
                key->setObjectName(QStringLiteral("pinKeyDelete"));
                key->setIcon(themedIcon(AppIcon::backspace, QPalette::WindowText));
                key->setIconSize(QSize(kIconSize, kIconSize));
                // The key shows only an icon, so assistive tools need this name.
                key->setAccessibleName(QStringLiteral("Borrar"));
                connect(key, &QPushButton::clicked, this, &PinKeypad::deletePressed);
            } else {
                // The digit becomes part of the object name, for example "pinKey7".
                key->setObjectName(QStringLiteral("pinKey") + label);
                key->setText(label);
                // The label is captured by value because the loop variable is gone when the click
                // arrives.
                connect(key, &QPushButton::clicked, this, [this, label] { Q_EMIT digitPressed(label); });
            }
            grid->addWidget(key, row, column);
        }
    }
}
