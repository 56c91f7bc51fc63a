#include "support/box_test_support.h"

#include "model/box/box_frames.h"

#include <QFile>
#include <QtEndian>

namespace BoxTest {

QByteArray fromHex(const char* spaced)
{
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray frameAround(const QByteArray& content)
{
    QByteArray frame(4, '\0');
    qToLittleEndian(quint32(content.size() + 8), frame.data());
    frame.append(content);
    const quint32 crc = BoxFrames::crc32Of(frame.constData(), frame.size());
    QByteArray tail(4, '\0');
    qToLittleEndian(crc, tail.data());
    return frame + tail;
}

QString readErrorOf(const LocalBox& box, const QString& key)
{
    try {
        box.get(key);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace BoxTest
