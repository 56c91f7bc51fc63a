// Walks the terminal over the demo back office through every screen, at
// 1280x800 and at 800x600, and writes one PNG per screen and size into the
// folder given as the only argument ("screens" when none).
#include "support/screen_walk.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(POS_VERSION));
    const QStringList args = QApplication::arguments();
    const QDir folder(args.size() > 1 ? args.at(1) : QStringLiteral("screens"));
    if (!folder.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "No se pudo crear la carpeta " << folder.absolutePath() << '\n';
        return 1;
    }
    QTextStream out(stdout);
    for (const QSize size : {QSize(1280, 800), QSize(800, 600)}) {
        const QString suffix = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        ScreenWalk walk(size);
        int written = 0;
        bool saved = true;
        const bool done = walk.run([&](const QString& name) {
            const QString file = folder.filePath(QStringLiteral("%1-%2-%3.png")
                                                     .arg(walk.visited().size(), 2, 10, QLatin1Char('0'))
                                                     .arg(name, suffix));
            saved = walk.picture().save(file) && saved;
            ++written;
        });
        out << suffix << ": " << written << " pantallas\n";
        if (!done || !saved) {
            QTextStream(stderr) << suffix << ": " << (done ? QStringLiteral("no se pudo guardar una imagen") : walk.error())
                                << '\n';
            return 1;
        }
    }
    out << folder.absolutePath() << '\n';
    return 0;
}
