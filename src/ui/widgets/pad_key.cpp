/*
 * Makes a flat key that grows with its cell and scales its own font; it is returned without text
 * or a click handler.
 */
#include "ui/widgets/pad_key.h"

#include <QPushButton>

QPushButton* padKey(QSize minimum, double fontScale, QWidget* parent)
{
    auto* key = new QPushButton(parent);
    key->setFlat(true);
    key->setFocusPolicy(Qt::NoFocus);
    key->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    key->setMinimumSize(minimum);
    QFont font = key->font();
    font.setPointSizeF(font.pointSizeF() * fontScale);
    key->setFont(font);
    return key;
}
