#pragma once

#include <QString>

#include <exception>

// Base of the errors thrown inside data sources; repositories turn them
// into failures and never let them cross their boundary.
class PosException : public std::exception {
public:
    explicit PosException(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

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

// A body or a stored value that does not have the expected shape.
class DecodeException : public PosException {
public:
    using PosException::PosException;
};
