/*
 * Lays out one pad's keys as a grid and turns clicks into two signals: keyPressed with the key's
 * label, or acceptPressed for "ACEPTAR". The labels come from one of two tables, chosen once by
 * the pad type. Typed text is not kept here; the owner of the entry listens to the signals and
 * answers through setAcceptEnabled.
 */
#include "features/sales/presentation/numpad/numpad_keypad.h"

#include "ui/widgets/pad_key.h"

#include <QGridLayout>
#include <QPushButton>

#include <array>

namespace {

using Rows = std::array<std::array<const char*, 3>, 4>;

// A null label is a gap, not a key: the constructor skips it and widens the last key of that row
// instead.
constexpr Rows kPriceKeys{{{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {"0", "ACEPTAR", nullptr}}};
constexpr Rows kWeightKeys{{{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {".", "0", "ACEPTAR"}}};

} // namespace

NumpadKeypad::NumpadKeypad(NumpadType type, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("numpadKeypad"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    const Rows& rows = type == NumpadType::price ? kPriceKeys : kWeightKeys;
    for (int row = 0; row < 4; ++row) {
        int column = 0;
        for (const char* text : rows[size_t(row)]) {
            if (!text)
                continue;
            const QString label = QString::fromLatin1(text);
            QPushButton* key = padKey(QSize(48, 40), 1.6, this);
            key->setText(label);
            QString style = QStringLiteral("QPushButton { border: 1px solid #BDBDBD; border-radius: 0; %1 }");
            // The accept key is recognised by its text, so the tables and kAcceptLabel must stay
            // identical; otherwise it would act as an ordinary key and m_accept would stay null.
            if (label == kAcceptLabel) {
                key->setObjectName(QStringLiteral("numpadAccept"));
                m_accept = key;
                key->setStyleSheet(style.arg(QStringLiteral("color: %1;").arg(palette().color(QPalette::Highlight).name())));
                connect(key, &QPushButton::clicked, this, &NumpadKeypad::acceptPressed);
            } else {
                key->setStyleSheet(style.arg(QString()));
                key->setObjectName(QStringLiteral("numpadKey") + label);
                connect(key, &QPushButton::clicked, this, [this, label] { Q_EMIT keyPressed(label); });
            }
            // The price pad's last row has two keys that share its width.
            const int span = rows[size_t(row)][2] ? 1 : (column == 0 ? 1 : 2);
            // In the price pad's last row "0" takes column 0 with span 1 and "ACEPTAR" column 1
            // with span 2; a full row takes columns 0, 1 and 2 with span 1.
            grid->addWidget(key, row, column, 1, span);
            column += span;
        }
    }
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);
    for (int row = 0; row < 4; ++row)
        grid->setRowStretch(row, 1);
}

void NumpadKeypad::setAcceptEnabled(bool enabled)
{
    if (m_accept)
        m_accept->setEnabled(enabled);
}
