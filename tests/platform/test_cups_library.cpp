/*
 * Opens a CupsLibrary on a file that cannot serve as CUPS and checks that its load error reaches
 * both users unchanged. Each data row pairs a file name with the exact message expected.
 * CupsSpooler must hand that message back as a failed SpoolerOutcome, while CupsSpoolerDirectory
 * must throw it as a std::runtime_error whose text is UTF-8.
 */
#include "platform/spooler/cups_library.h"
#include "platform/spooler/cups_spooler.h"
#include "platform/spooler/cups_spooler_directory.h"

#include <QTest>

#include <stdexcept>

// The spooler without a usable CUPS library: every call fails with the
// reason, none crashes or reports success.
class TestCupsLibrary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void spoolerFailsWithoutTheLibrary_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("error");
        QTest::newRow("not installed")
            << QByteArray("libcups-absent.so.2")
            << QStringLiteral("No se pudo cargar la biblioteca de impresión del sistema (libcups-absent.so.2)");
        // Any library that is there but is not CUPS.
        QTest::newRow("functions missing")
            << QByteArray("libc.so.6")
            << QStringLiteral("La biblioteca de impresión del sistema (libc.so.6) no ofrece la función cupsCancelJob2");
    }
    // In the second row the file itself can be opened and only the lookup of a function fails, so
    // loaded() has to stay false in that case too.
    void spoolerFailsWithoutTheLibrary()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, error);
        const CupsLibrary library(file.constData());
        QVERIFY(!library.loaded());
        QCOMPARE(library.error(), error);

        CupsSpooler spooler(library);
        QCOMPARE(spooler.checkQueue(QStringLiteral("cocina")), SpoolerOutcome::failure(error));
        QCOMPARE(spooler.printRaw(QStringLiteral("cocina"), "ticket", QStringLiteral("Ticket 1")),
                 SpoolerOutcome::failure(error));

        CupsSpoolerDirectory directory(library);
        try {
            directory.destinations();
            // QFAIL records the failure and returns. Without it, a directory that quietly gave
            // back an empty list would pass.
            QFAIL("listing the queues succeeded without the library");
        } catch (const std::runtime_error& failure) {
            QCOMPARE(QString::fromUtf8(failure.what()), error);
        }
    }
};

QTEST_GUILESS_MAIN(TestCupsLibrary)
#include "test_cups_library.moc"
