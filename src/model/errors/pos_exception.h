#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// Base of the errors thrown inside data sources and readers; repositories
// turn them into failures and never let them cross their boundary.
class PosException : public std::exception {
public:
    explicit PosException(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
