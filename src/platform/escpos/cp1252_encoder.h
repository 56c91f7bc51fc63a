#pragma once

#include <QByteArray>
#include <QStringView>

// Text to Windows-1252, the printers' code page that holds Spanish (accents,
// ñ, ¿, ¡) and the typographic quotes and dashes. Text is composed first
// (NFC), so a decomposed accent prints as its accented letter. A character
// the code page lacks prints as a plain look-alike (ő as o, ‐ as -), a
// combining mark left over is dropped, anything else prints as "?"; control
// characters print as spaces, so no text can ever reach the printer as a
// command.
class Cp1252Encoder {
public:
    // The number of the code page in the ESC t table.
    static constexpr int codeTable = 16;

    static QByteArray encode(QStringView text);
};
