#pragma once

#include <QString>

// A failure carries a message for the operator. Its kind alone decides
// equality: two server failures are equal whatever their messages.
class Failure {
public:
    enum class Kind { Plain, Server, Cache };
    // What the screens tell apart, which a failure carries as a value: its
    // message is for the operator only, and may be worded anew.
    enum class Cause {
        Other,
        NoConnection,    // the back office could not be reached, or its answer was lost
        UnknownOutcome,  // a write may have been taken, and the back office could not tell
        NotFound,        // the back office does not hold what was asked for
        ClosedElsewhere, // the ticket was closed by another request or terminal
    };

    explicit Failure(QString message = {}) : Failure(Kind::Plain, std::move(message)) {}

    Kind kind() const { return m_kind; }
    Cause cause() const { return m_cause; }
    const QString& message() const { return m_message; }
    // The same failure with its cause told.
    Failure because(Cause cause) const
    {
        Failure told = *this;
        told.m_cause = cause;
        return told;
    }
    bool isServer() const { return m_kind == Kind::Server; }
    bool isCache() const { return m_kind == Kind::Cache; }

    bool operator==(const Failure& other) const { return m_kind == other.m_kind; }

protected:
    Failure(Kind kind, QString message) : m_kind(kind), m_message(std::move(message)) {}

private:
    Kind m_kind;
    Cause m_cause = Cause::Other;
    QString m_message;
};

class ServerFailure : public Failure {
public:
    explicit ServerFailure(QString message = {}) : Failure(Kind::Server, std::move(message)) {}
};

class CacheFailure : public Failure {
public:
    explicit CacheFailure(QString message = {}) : Failure(Kind::Cache, std::move(message)) {}
};

// The fixed text for a server that cannot be reached.
inline const QString kConnectionErrorText = QStringLiteral("Ocurrió un error de conexión con el servidor");

// What the operator reads for errors whose own text is technical (it goes
// to the log instead): the local store, the credential store, anything else.
inline const QString kLocalDataErrorText =
    QStringLiteral("No se pudieron leer o guardar los datos de este equipo. Cierra el punto de venta y vuelve a abrirlo.");
inline const QString kCredentialStoreErrorText =
    QStringLiteral("No se pudo usar el almacén seguro de contraseñas de este equipo.");
inline const QString kUnexpectedErrorText = QStringLiteral("Ocurrió un error inesperado. Inténtalo de nuevo.");
