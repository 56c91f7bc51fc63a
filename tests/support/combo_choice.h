#pragma once

#include <QComboBox>
#include <QTest>

// Picks the item with this text as the operator would, so that the
// combo's activated signal fires; fails the test when there is none.
inline void chooseItem(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}
