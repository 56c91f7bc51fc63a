#include "core/local_store/local_store.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "app/kept_aside_notice.h"
#include "features/session/sign_in/presentation/auth/auth_controller.h"
#include "model/box/box_adapters.h"
#include "model/box/box_frames.h"
#include "model/box/box_reader.h"
#include "model/box/box_writer.h"
#include "model/box/local_box.h"
#include "model/records/typed_records.h"
#include "support/seeded_test_bed.h"
#include "support/box_test_support.h"
#include "support/run_task.h"
#include "support/session_harness.h"
#include "support/simulator_fixture.h"
#include "support/temp_home.h"
#include "ui/widgets/message_window.h"

#include <QDir>
#include <QFileInfo>
#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace BoxTest;

namespace {

// A record that a later version of the terminal keeps, which this one does
// not know.
struct LaterRecord {
    qint64 n = 0;
    bool operator==(const LaterRecord&) const = default;
};

class LaterRecordAdapter : public BoxAdapter {
public:
    int typeId() const override { return 99; }
    std::type_index recordType() const override { return typeid(LaterRecord); }
    QString typeName() const override { return QStringLiteral("LaterRecord"); }
    void write(BoxWriter& writer, const BoxRecord& record) const override
    {
        writer.writeValue(BoxValue::integer(record.as<LaterRecord>()->n));
    }
    BoxRecord read(BoxReader& reader) const override { return BoxRecord::of(LaterRecord{reader.readValue().toInt()}); }
};

Payment payment(qint64 id)
{
    Payment p;
    p.id = id;
    p.ticketId = 40 + id;
    p.amount = 125.5;
    p.paymentMethod = QStringLiteral("Efectivo");
    p.isPaid = true;
    return p;
}

// The notice on screen: a window of its own.
MessageWindow* notice()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QStringLiteral("keptAsideNotice") && top->isVisible())
            return qobject_cast<MessageWindow*>(top);
    }
    return nullptr;
}

} // namespace

// A store file that this terminal cannot read at start-up: it is kept aside
// for whoever needs what it holds, the operator is told, and the terminal
// starts empty and signs in as on a first run.
class TestUnreadableStore : public QObject {
    Q_OBJECT

    std::unique_ptr<SeededTestBed> m_bed;
    // This version's records, and what a later version registers: those
    // and one more.
    BoxAdapters m_current;
    BoxAdapters m_later;

    QString storeFolder() const { return m_bed->home.filePath(QStringLiteral("localData")); }

    // A file the later version wrote: the shift's payments, and a record of
    // its own.
    QByteArray laterVersionFile() const
    {
        BoxWriter writer(m_later);
        const BoxValue payments = storedList<PaymentModel>({payment(1), payment(2)});
        BoxFrames::append(writer, QStringLiteral("billPayments"), &payments);
        const BoxValue later = BoxValue::of(LaterRecord{7});
        BoxFrames::append(writer, QStringLiteral("shift"), &later);
        return writer.take();
    }

private Q_SLOTS:
    void initTestCase()
    {
        registerTypedRecords(m_current);
        registerTypedRecords(m_later);
        m_later.registerAdapter(std::make_shared<LaterRecordAdapter>());
    }

    void init()
    {
        m_bed = std::make_unique<SeededTestBed>();
        QVERIFY(m_bed->sim.isReady());
    }

    void cleanup()
    {
        m_bed.reset();
    }

    void keptAsideToldAndSignInWorks()
    {
        QVERIFY(QDir().mkpath(storeFolder()));
        const QByteArray file = laterVersionFile();
        writeFile(QDir(storeFolder()).filePath(QStringLiteral("applocaldata.box")), file);

        SessionHarness app(m_bed->sim, storeFolder());
        app.start();
        noticeKeptAsideStore(app.registry().get<LocalStore>(), app.window());

        QTRY_VERIFY(notice() && notice()->isVisible());
        const QString kept = app.store().keptAsideFile();
        QVERIFY(!kept.isEmpty());
        QCOMPARE(notice()->text(), keptAsideMessage(kept));
        QVERIFY(notice()->text().startsWith(
            QStringLiteral("No se pudieron leer los datos locales de este equipo. Se guardaron aparte en «")));
        QVERIFY(notice()->text().contains(QDir::toNativeSeparators(kept)));
        QCOMPARE(readFile(kept), file);
        // Changing screens closes the main window's dialogs, not the notice.
        app.router().go(AppRoutes::login);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(notice());
        QTest::mouseClick(notice()->acceptButton(), Qt::LeftButton);
        QTRY_VERIFY(!notice());

        // An empty store: nothing of the old session, and sign-in as on a
        // first run, whose writes the new file keeps.
        QVERIFY(runTask(app.store().loadLocal(QStringLiteral("billPayments"))).isNull());
        app.signInAndChooseTerminal();
        QTRY_COMPARE(app.auth().state().status, AuthenticationStatus::authenticated);
        const BoxValue user = runTask(app.store().loadLocal(QStringLiteral("user")));
        QCOMPARE(storedEntity<SessionUserModel>(user)->email, SessionHarness::kEmail);

        // The file kept aside opens as a box of its own where its records are known.
        auto opening = LocalBox::open(QFileInfo(kept).absolutePath(), QFileInfo(kept).completeBaseName(), m_later);
        QVERIFY(settled(opening));
        QCOMPARE(errorOf(opening), QString());
        const BoxValue payments = opening.result()->get(QStringLiteral("billPayments"));
        QCOMPARE(storedEntities<PaymentModel>(payments)->size(), 2);
        QCOMPARE(storedEntities<PaymentModel>(payments)->at(1).ticketId, qint64(42));
        QVERIFY(opening.result()->get(QStringLiteral("shift")) == BoxValue::of(LaterRecord{7}));
    }

    // Told only once the window shows, and never for a store that opened
    // as it was.
    void toldOnceTheWindowShows()
    {
        QVERIFY(QDir().mkpath(storeFolder()));
        writeFile(QDir(storeFolder()).filePath(QStringLiteral("applocaldata.box")), laterVersionFile());
        auto store = std::make_shared<LocalStore>(storeFolder(), m_current);
        QWidget window;
        noticeKeptAsideStore(store, window);
        QTRY_VERIFY(!store->keptAsideFile().isEmpty());
        QCoreApplication::processEvents();
        QVERIFY(!notice());
        window.show();
        QTRY_VERIFY(notice() && notice()->isVisible());
        QCOMPARE(notice()->text(), keptAsideMessage(store->keptAsideFile()));
    }

    void notToldWhenTheStoreOpens()
    {
        QVERIFY(QDir().mkpath(storeFolder()));
        // Every record of the later version's file is known to it.
        writeFile(QDir(storeFolder()).filePath(QStringLiteral("applocaldata.box")), laterVersionFile());
        auto store = std::make_shared<LocalStore>(storeFolder(), m_later);
        QWidget window;
        window.show();
        noticeKeptAsideStore(store, window);
        QTRY_VERIFY(store->opened().isFinished());
        QCoreApplication::processEvents();
        QCOMPARE(store->keptAsideFile(), QString());
        QVERIFY(!notice());
        QCOMPARE(QDir(storeFolder()).entryList({QStringLiteral("*.box")}, QDir::Files),
                 QStringList{QStringLiteral("applocaldata.box")});
    }
};

QTEST_MAIN(TestUnreadableStore)
#include "test_unreadable_store.moc"
