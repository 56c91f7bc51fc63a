/*
 * Builds and reads raw box bytes, and recovers an error the box only logs by listening to Qt's
 * warnings during one read.
 */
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
    // The length counts itself and the checksum: 3 content bytes give 11.
    qToLittleEndian(quint32(content.size() + 8), frame.data());
    frame.append(content);
    // The checksum covers the length field too, so it is taken after that is filled in.
    const quint32 crc = BoxFrames::crc32Of(frame.constData(), frame.size());
    QByteArray tail(4, '\0');
    qToLittleEndian(crc, tail.data());
    return frame + tail;
}

namespace {

QStringList g_warnings;

void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        g_warnings.append(message);
}

} // namespace

QString droppedErrorOf(LocalBox& box, const QString& key)
{
    g_warnings.clear();
    // The handler is global to the process, so the previous one goes back right after the read.
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    box.get(key);
    qInstallMessageHandler(previous);
    const QString marker = QStringLiteral("\"%1\", which cannot be built: ").arg(key);
    for (const QString& warning : std::as_const(g_warnings)) {
        // The error is whatever follows the marker, from the first warning that names this key.
        if (const qsizetype at = warning.indexOf(marker); at >= 0)
            return warning.mid(at + marker.size());
    }
    return {};
}

} // namespace BoxTest
