/*
 * Checks that equal bytes give one shared QString buffer while a SharedTexts lives on the calling
 * thread, and separate buffers otherwise. Sharing is judged by comparing constData() pointers,
 * since comparing the strings themselves would also succeed for two copies.
 */
#include "model/json/shared_texts.h"

#include <QThread>
#include <QtTest>

#include <memory>

using namespace std::string_view_literals;

class TestSharedTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void equalBytesGiveOneString();
    void eachThreadHasItsOwn();
};

void TestSharedTexts::equalBytesGiveOneString()
{
    QString outer;
    {
        const SharedTexts sharing;
        outer = SharedTexts::text("Café"sv);
        QCOMPARE(outer, QStringLiteral("Café"));
        QCOMPARE(SharedTexts::text("Café"sv).constData(), outer.constData());
        QCOMPARE(SharedTexts::text("Cafe"sv), QStringLiteral("Cafe"));
        {
            // One made inside it adds nothing, and its end ends nothing.
            const SharedTexts inner;
            QCOMPARE(SharedTexts::text("Café"sv).constData(), outer.constData());
        }
        QCOMPARE(SharedTexts::text("Café"sv).constData(), outer.constData());
    }
    // What it gave outlives it; without one every text is new.
    QCOMPARE(outer, QStringLiteral("Café"));
    // outer still holds its buffer, so a newly made string can't land on the same address by
    // chance.
    QVERIFY(SharedTexts::text("Café"sv).constData() != outer.constData());
}

void TestSharedTexts::eachThreadHasItsOwn()
{
    const SharedTexts sharing;
    const QString here = SharedTexts::text("#FF7043"sv);
    QString withOwn, withNone;
    bool ownShared = false;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        // Runs before own exists, so the SharedTexts alive on the main thread must have no effect
        // here.
        withNone = SharedTexts::text("#FF7043"sv);
        const SharedTexts own;
        withOwn = SharedTexts::text("#FF7043"sv);
        ownShared = SharedTexts::text("#FF7043"sv).constData() == withOwn.constData();
    }));
    thread->start();
    // The lambda writes to locals of this function by reference, so they may be read only once the
    // thread has finished.
    QVERIFY(thread->wait());
    QVERIFY(ownShared);
    QCOMPARE(withOwn, here);
    QCOMPARE(withNone, here);
    // The strings compared here are all still alive, so different addresses prove different
    // buffers.
    QVERIFY(withOwn.constData() != here.constData());
    QVERIFY(withNone.constData() != here.constData());
    QCOMPARE(SharedTexts::text("#FF7043"sv).constData(), here.constData());
}

QTEST_GUILESS_MAIN(TestSharedTexts)
#include "test_shared_texts.moc"
