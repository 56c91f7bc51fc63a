#pragma once

#include "model/box/local_box.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <memory>

// Helpers for tests of the local box and what is stored in it.
namespace BoxTest {

QByteArray fromHex(const char* spaced);
QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

// A frame around `content` (key and value bytes) with a correct checksum.
QByteArray frameAround(const QByteArray& content);

// The error text of a finished future, or an empty text when it succeeded.
template <typename T>
QString errorOf(const QFuture<T>& future)
{
    try {
        QFuture<T> copy = future;
        copy.waitForFinished();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// Reads the key: the error the box logged when its stored value could not
// be built and it dropped the key, or an empty text when nothing was.
QString droppedErrorOf(LocalBox& box, const QString& key);

} // namespace BoxTest

#include <QTest>

namespace BoxTest {

// Runs the event loop until the future has finished (or a generous limit
// passes, so that a fault cannot hang the run). Returns whether it finished.
template <typename T>
bool settled(const QFuture<T>& future)
{
    return QTest::qWaitFor([&]() { return future.isFinished(); }, 20000);
}

} // namespace BoxTest
