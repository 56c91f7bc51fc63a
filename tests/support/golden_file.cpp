/*
 * Compares built bytes with a stored file or, in update mode, writes them over it.
 */
#include "support/golden_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace GoldenFile {

QString path(const QString& name)
{
    const QString root = qEnvironmentVariable("POS_TEST_SOURCE_DIR");
    return QDir(root).filePath(QStringLiteral("tests/data/escpos/%1.bin").arg(name));
}

bool updating()
{
    return qEnvironmentVariable("POS_UPDATE_GOLDEN") == QLatin1String("1");
}

QString compare(const QString& name, const QByteArray& actual)
{
    // Without the folder the path would be relative, and update mode would write under the working
    // directory.
    if (qEnvironmentVariableIsEmpty("POS_TEST_SOURCE_DIR"))
        return QStringLiteral("POS_TEST_SOURCE_DIR is not set (run the test through ctest)");
    QFile file(path(name));
    if (updating()) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        // A short write is a failure too.
        if (!file.open(QIODevice::WriteOnly) || file.write(actual) != actual.size())
            return QStringLiteral("cannot write %1").arg(file.fileName());
        return {};
    }
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("no golden file %1 (write it with POS_UPDATE_GOLDEN=1)").arg(file.fileName());
    const QByteArray expected = file.readAll();
    if (expected == actual)
        return {};
    // When one side is a prefix of the other, this stops at the shorter length.
    qsizetype at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    // The excerpt starts up to 8 bytes before the difference: at byte 20 it covers 12 to 35, at
    // byte 3 it starts at 0.
    const qsizetype from = std::max<qsizetype>(0, at - 8);
    return QStringLiteral("%1: %2 bytes expected, %3 built; first difference at byte %4: expected %5, built %6")
        .arg(name)
        .arg(expected.size())
        .arg(actual.size())
        .arg(at)
        .arg(QString::fromLatin1(expected.mid(from, 24).toHex(' ')), QString::fromLatin1(actual.mid(from, 24).toHex(' ')));
}

} // namespace GoldenFile
