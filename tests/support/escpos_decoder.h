#pragma once

#include "platform/escpos/text_style.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What a reader of a printed ESC/POS document sees, rebuilt from its bytes
// independently of the generator: lines of text with their styles, paper
// feeds, pictures, cuts and drawer pulses, in order. Text bytes are read as
// Windows-1252 and only while that code page (ESC t 16) is selected; a byte
// sequence the decoder does not know stops it with an error, so a document
// that decodes carries no stray command or unprintable byte.
struct DecodedSpan {
    QString text;
    bool bold = false;
    bool underline = false;
    int width = 1;
    int height = 1;
};

struct DecodedItem {
    enum class Kind { line, feed, image, cut, pulse };

    Kind kind = Kind::line;
    // A line: its text (spans joined), the spans and the justification.
    QString text;
    QList<DecodedSpan> spans;
    TextAlign align = TextAlign::left;
    // feed: lines fed; image: width in dots; cut: 0 full, 1 partial;
    // pulse: the drawer pin, 2 or 5.
    int value = 0;
    int rows = 0; // image
    QByteArray bits; // image, rows of width / 8 bytes

    // The line's text with its blanks collapsed: "Total $613.0".
    QString words() const { return text.simplified(); }
    // Bold when every visible character is.
    bool isBold() const;
    // The size of the first visible character.
    int textWidth() const;
    int textHeight() const;
    // Whether the picture has a black dot there.
    bool isBlack(int x, int y) const;
};

struct DecodedDocument {
    QString error; // empty when every byte was read
    bool startsWithReset = false;
    QList<int> codeTables; // every ESC t selection, in order
    QList<DecodedItem> items;

    static DecodedDocument decode(const QByteArray& bytes);

    QList<DecodedItem> lines() const;
    // The collapsed texts of all lines, blank lines included as "".
    QStringList lineWords() const;
    // The first line whose collapsed text starts with the prefix; null when none.
    const DecodedItem* lineStartingWith(const QString& prefix) const;
    int count(DecodedItem::Kind kind) const;
};
