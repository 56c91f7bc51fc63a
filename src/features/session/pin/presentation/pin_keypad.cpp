#include "features/session/pin/presentation/pin_keypad.h"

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

QPushButton* makeKey(QWidget* parent)
{
    auto* key = new QPushButton(parent);
    key->setFlat(true);
    key->setFocusPolicy(Qt::NoFocus); // the view keeps the keyboard
    key->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    key->setMinimumSize(56, 48);
    QFont font = key->font();
    font.setPointSizeF(font.pointSizeF() * 1.8);
    key->setFont(font);
    return key;
}

} // namespace

PinKeypad::PinKeypad(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pinKeypad"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QString label = QString::fromLatin1(kKeys[row][column]);
            QPushButton* key = makeKey(this);
            if (label.isEmpty()) {
                key->setObjectName(QStringLiteral("pinKeyBlank"));
                key->setEnabled(false);
            } else if (label == QLatin1String("<")) {
                key->setObjectName(QStringLiteral("pinKeyDelete"));
                key->setIcon(QIcon(QStringLiteral(":/assets/img/icon_backspace.svg")));
                key->setIconSize(QSize(kIconSize, kIconSize));
                key->setAccessibleName(QStringLiteral("Borrar"));
                connect(key, &QPushButton::clicked, this, &PinKeypad::deletePressed);
            } else {
                key->setObjectName(QStringLiteral("pinKey") + label);
                key->setText(label);
                connect(key, &QPushButton::clicked, this, [this, label] { Q_EMIT digitPressed(label); });
            }
            grid->addWidget(key, row, column);
        }
    }
}
