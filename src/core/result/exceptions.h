#pragma once

#include "model/errors/decode_exception.h"
#include "model/errors/pos_exception.h"

// An unsuccessful answer of the back office, with its error text.
class ServerException : public PosException {
public:
    using PosException::PosException;
};

// A refusal of a local data source.
class CacheException : public PosException {
public:
    using PosException::PosException;
};

// The server could not be reached, or did not answer in time.
class ConnectionException : public PosException {
public:
    using PosException::PosException;
};

// A request that may have reached the server lost its answer (a time-out, a
// connection closed or an answer cut short): a write may have been taken.
// A connection never made is a plain ConnectionException.
class LostAnswerException : public ConnectionException {
public:
    using ConnectionException::ConnectionException;
};

// The server answered 404: what the request names is not there.
class NotFoundException : public ServerException {
public:
    using ServerException::ServerException;
};

// A ticket to be closed was found closed already, by another request or
// another terminal.
class ClosedElsewhereException : public ServerException {
public:
    using ServerException::ServerException;
};

// The operator reads this while a write's outcome is unknown.
inline const QString kUnknownOutcomeText =
    QStringLiteral("No se pudo confirmar si el back office recibió el cambio. Revisa la conexión y vuelve a "
                   "intentarlo: antes de enviarlo otra vez se comprobará si ya quedó guardado.");

// A write was sent and neither its answer nor the back office could tell
// whether it was taken.
class UnknownOutcomeException : public ServerException {
public:
    UnknownOutcomeException() : ServerException(kUnknownOutcomeText) {}
    using ServerException::ServerException;
};
