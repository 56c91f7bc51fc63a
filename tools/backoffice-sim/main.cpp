/*
 * Runs the simulated back office as a console program: the options are read, the seed is loaded
 * and perhaps grown, the simulator takes it and listens, and the event loop runs until it quits.
 * Each step that can fail ends the run with a line on stderr. The exit code is 2 for a bad port or
 * article count, and 1 for a seed that does not load or a port that does not open.
 */
#include "backoffice_simulator.h"
#include "catalogue_generator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("backoffice-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated back office for the POS terminal"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (127.0.0.1)."),
                                        QStringLiteral("port"), QStringLiteral("4001"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed JSON file."),
                                        QStringLiteral("file"), BackOfficeSimulator::defaultSeedPath());
    const QCommandLineOption articlesOption(
        QStringLiteral("articles"),
        QStringLiteral("Grows the seed's catalogue to this many articles, the same ones on every run."),
        QStringLiteral("count"));
    parser.addOption(portOption);
    parser.addOption(seedOption);
    parser.addOption(articlesOption);
    // Ends the process by itself after --help or an unknown option, so what follows sees only
    // options that parsed.
    parser.process(app);

    QTextStream err(stderr);
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    // The range is checked before the cast to quint16 below, which would turn 65537 into port 1.
    // Zero is refused too.
    if (!portOk || port == 0 || port > 65535) {
        err << "backoffice-sim: invalid port " << parser.value(portOption) << Qt::endl;
        return 2;
    }

    // Zero, given or by default, leaves the seed's catalogue as it is.
    int articles = 0;
    if (parser.isSet(articlesOption)) {
        bool articlesOk = false;
        articles = parser.value(articlesOption).toInt(&articlesOk);
        if (!articlesOk || articles < 0) {
            err << "backoffice-sim: invalid article count " << parser.value(articlesOption) << Qt::endl;
            return 2;
        }
    }

    QString error;
    std::optional<QJsonObject> seed = BackOfficeSimulator::readSeed(parser.value(seedOption), &error);
    if (!seed) {
        err << "backoffice-sim: cannot load seed " << parser.value(seedOption) << ": " << error << Qt::endl;
        return 1;
    }
    if (articles > 0)
        seed = CatalogueGenerator(*seed).grown(articles);
    BackOfficeSimulator simulator;
    simulator.loadSeed(*seed);
    if (simulator.start(static_cast<quint16>(port)) == 0) {
        err << "backoffice-sim: cannot listen on 127.0.0.1:" << port << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << "backoffice-sim listening on " << simulator.baseUrl().toString() << Qt::endl;
    return app.exec();
}
