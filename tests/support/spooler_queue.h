#pragma once

#include <QString>
#include <QStringList>

// The CUPS scheduler that scripts/test starts, through its command-line tools.
namespace CupsTools {

// Whether a scheduler answers; tests that need one skip without it.
bool schedulerRuns();
// Runs a tool; its output when it fails, empty when it succeeds.
QString run(const QString& tool, const QStringList& arguments);

} // namespace CupsTools

// A raw queue named "<prefix>-<pid>-<port>" whose jobs go to the loopback
// printer listening on 127.0.0.1:port; removed when it goes.
class SpoolerQueue {
public:
    SpoolerQueue(const QString& prefix, quint16 port);
    ~SpoolerQueue();
    SpoolerQueue(const SpoolerQueue&) = delete;
    SpoolerQueue& operator=(const SpoolerQueue&) = delete;

    const QString& name() const { return m_name; }
    // Installs it and enables it; lpadmin's output when that fails.
    QString add();

private:
    QString m_name;
    quint16 m_port;
    bool m_added = false;
};
