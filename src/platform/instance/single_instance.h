#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

// One running terminal per data folder (that is, per user): the first copy
// holds a lock file there and listens on a local socket named after it; a
// later copy finds the lock taken, asks the first copy to come forward and
// must end. A lock left by a copy that died is taken over.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when no other copy runs: this one holds the folder from now on.
    // False when another copy holds it; that copy has been asked to come forward.
    bool claim();

    // The local socket's name for the folder.
    static QString serverName(const QString& folder);

Q_SIGNALS:
    // A later copy was started: the window should come forward.
    void activationRequested();

private:
    void askRunningCopyToComeForward() const;

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};
