#pragma once

#include <QByteArray>
#include <QIODevice>

// A request body that can be read once only. Qt's HTTP layer sends a request
// again by itself when the server closes the connection before answering; a
// write must not be, so its body cannot be rewound: the reply then ends with
// an error instead, and the caller decides what to do.
class OneShotBody : public QIODevice {
    Q_OBJECT

public:
    explicit OneShotBody(QByteArray bytes, QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};
