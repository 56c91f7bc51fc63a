#pragma once

#include <QString>

// How sending a document to a printer ended: delivered, or why not (a text
// for the operator), and whether the printer took some of its bytes all the
// same, so that it may have printed it.
struct PrintOutcome {
    QString error;
    bool mayHavePrinted = false;

    bool ok() const { return error.isEmpty(); }
    static PrintOutcome delivered() { return {}; }
    static PrintOutcome failed(QString why) { return {std::move(why)}; }
    static PrintOutcome failedAfterBytes(QString why) { return {std::move(why), true}; }

    bool operator==(const PrintOutcome&) const = default;
};

namespace PrintErrors {
inline const QString unreachable = QStringLiteral("No se pudo conectar con la impresora");
inline const QString notSent = QStringLiteral("No se pudo enviar el documento a la impresora");
inline const QString notBuilt = QStringLiteral("No se pudo preparar el documento para la impresora");
inline const QString notTaken = QStringLiteral("La impresora no recibió el documento completo");
inline const QString offline = QStringLiteral("La impresora está fuera de línea");
inline const QString paperEnd = QStringLiteral("La impresora no tiene papel");
inline const QString unconfirmed = QStringLiteral("La impresora tomó el documento pero no confirmó que lo recibió");
inline const QString printerGone = QStringLiteral("La impresora de este documento ya no está configurada");
} // namespace PrintErrors
