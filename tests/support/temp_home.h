#pragma once

#include <QTemporaryDir>

// A private, writable folder for one test's files, removed afterwards.
class TempHome {
public:
    TempHome() { m_dir.setAutoRemove(true); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
};
