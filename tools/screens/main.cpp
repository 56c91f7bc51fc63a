// Walks the terminal over the demo back office through every screen, at
// 1280x800 and at 800x600, in the light and the dark colour scheme, and
// writes one PNG per screen, size and scheme into the folder given as the
// only argument ("screens" when none). A screen's two schemes sort side by
// side: 01-pin-1280x800-claro.png, 01-pin-1280x800-oscuro.png.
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
    struct Scheme {
        bool light;
        QString name;
    };
    const QList<Scheme> schemes{{true, QStringLiteral("claro")}, {false, QStringLiteral("oscuro")}};
    for (const QSize size : {QSize(1280, 800), QSize(800, 600)}) {
        for (const Scheme& scheme : schemes) {
            const QString suffix = QStringLiteral("%1x%2-%3").arg(size.width()).arg(size.height()).arg(scheme.name);
            ScreenWalk walk(size, scheme.light);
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
            out.flush();
            if (!done || !saved) {
                QTextStream(stderr) << suffix << ": "
                                    << (done ? QStringLiteral("no se pudo guardar una imagen") : walk.error()) << '\n';
                return 1;
            }
        }
    }
    out << folder.absolutePath() << '\n';
    return 0;
}
