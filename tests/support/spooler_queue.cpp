#include "support/spooler_queue.h"

#include <QCoreApplication>
#include <QProcess>

namespace CupsTools {

bool schedulerRuns()
{
    QProcess process;
    process.start(QStringLiteral("lpstat"), {QStringLiteral("-r")});
    return process.waitForFinished(5000) && process.readAllStandardOutput().contains("is running");
}

QString run(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(15000))
        return tool + QStringLiteral(" did not finish");
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromUtf8(process.readAllStandardError() + process.readAllStandardOutput());
    return {};
}

} // namespace CupsTools

SpoolerQueue::SpoolerQueue(const QString& prefix, quint16 port)
    : m_name(QStringLiteral("%1-%2-%3").arg(prefix).arg(QCoreApplication::applicationPid()).arg(port))
    , m_port(port)
{
}

SpoolerQueue::~SpoolerQueue()
{
    // Also after a failed add: lpadmin may have left part of the queue.
    if (m_added)
        CupsTools::run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), m_name});
}

QString SpoolerQueue::add()
{
    m_added = true;
    const QString uri = QStringLiteral("socket://127.0.0.1:%1").arg(m_port);
    return CupsTools::run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), m_name, QStringLiteral("-E"),
                                                      QStringLiteral("-v"), uri, QStringLiteral("-m"),
                                                      QStringLiteral("raw")});
}
