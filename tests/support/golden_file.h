#pragma once

#include <QByteArray>
#include <QString>

// The expected bytes of a printed document, kept in
// tests/data/escpos/<name>.bin under the source folder that CTest passes in
// POS_TEST_SOURCE_DIR. To change a layout on purpose, run its tests with
// POS_UPDATE_GOLDEN=1: the current output is written over the files, and
// the diff of the .bin files goes into the same commit as the change.
namespace GoldenFile {

QString path(const QString& name);
bool updating();
// Empty when the bytes equal the file's (or were just written to it);
// otherwise where they first differ.
QString compare(const QString& name, const QByteArray& actual);

} // namespace GoldenFile
