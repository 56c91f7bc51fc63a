#pragma once

#include <QString>

#include <stdexcept>

// An error of the local box: a damaged file, a value it cannot encode or
// decode, a refused registration, a failed file operation.
class BoxError : public std::runtime_error {
public:
    explicit BoxError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};
