/*
 * Checks that the record types kept in the local store register under distinct type ids, and that
 * a clash is reported instead of replacing a record. Both tests run registerStoredRecords on a
 * fresh adapter table: one on an empty table, the other on a table where a foreign record already
 * holds one of the ids. The answer is a message, empty on success, so the tests compare texts and
 * need no store on disk.
 */
#include "app/stored_records.h"
#include "features/cash_desk/payment/data/unclosed_sale_records.h"
#include "features/kitchen/data/kept_kitchen_message_record.h"
#include "features/printing/data/print_job_records.h"
#include "model/box/box_adapters.h"
#include "model/box/box_reader.h"
#include "model/box/box_writer.h"
#include "model/records/typed_records.h"

#include <QSet>
#include <QTest>

namespace {

// A record of another feature that took a type id already in use.
struct OtherFeatureRecord {
    qint64 n = 0;
    bool operator==(const OtherFeatureRecord&) const = default;
};

class OtherFeatureRecordAdapter : public BoxAdapter {
public:
    // The id comes from the caller, so one record type can clash with a different stored record in
    // each data row.
    explicit OtherFeatureRecordAdapter(int typeId) : m_typeId(typeId) {}
    int typeId() const override { return m_typeId; }
    std::type_index recordType() const override { return typeid(OtherFeatureRecord); }
    QString typeName() const override { return QStringLiteral("OtherFeatureRecord"); }
    void write(BoxWriter& writer, const BoxRecord& record) const override
    {
        writer.writeValue(BoxValue::integer(record.as<OtherFeatureRecord>()->n));
    }
    BoxRecord read(BoxReader& reader) const override
    {
        return BoxRecord::of(OtherFeatureRecord{reader.readValue().toInt()});
    }

private:
    int m_typeId;
};

} // namespace

// The record types start-up registers before the local store opens: each
// with a type id of its own, or no start at all.
class TestStoredRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyRecordTypeHasAnIdOfItsOwn()
    {
        BoxAdapters table;
        QCOMPARE(registerStoredRecords(table), QString());
        const QList<int> ids = table.typeIds();
        // A set drops duplicates, so the sizes agree only when the ids differ: ids 1, 2, 2 would
        // give 2 against 3.
        QCOMPARE(QSet<int>(ids.begin(), ids.end()).size(), ids.size());
        for (int id : {OrderItemModel::typeId, KeptPrintJobModel::typeId, KeptKitchenMessageModel::typeId,
                       UnclosedSaleLineModel::typeId, UnclosedSaleModel::typeId})
            QVERIFY2(ids.contains(id), qPrintable(QString::number(id)));

        // Tests and start-up may register a feature's records again.
        registerPrintJobRecords(table);
        registerKitchenMessageRecord(table);
        registerUnclosedSaleRecords(table);
        // Compares the whole list, order included: registering the same records again must neither
        // add an id nor move one.
        QCOMPARE(table.typeIds(), ids);
    }

    void aTypeIdTakenTwiceStopsStartUp_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<QString>("named");
        QTest::newRow("a print job's") << KeptPrintJobModel::typeId << QStringLiteral("KeptPrintJobModel");
        QTest::newRow("a kitchen message's") << KeptKitchenMessageModel::typeId
                                             << QStringLiteral("KeptKitchenMessageModel");
        QTest::newRow("an unclosed sale's") << UnclosedSaleModel::typeId << QStringLiteral("UnclosedSaleModel");
        QTest::newRow("the model's") << PaymentMethodModel::typeId << QStringLiteral("PaymentMethodModel");
    }

    void aTypeIdTakenTwiceStopsStartUp()
    {
        QFETCH(int, typeId);
        QFETCH(QString, named);
        BoxAdapters table;
        // Must come before registerStoredRecords. The foreign record then holds the id first, and
        // the clash arises when the real one arrives; that is why the message below names
        // OtherFeatureRecord first and the stored record second.
        table.registerAdapter(std::make_shared<OtherFeatureRecordAdapter>(typeId));

        const QString why = registerStoredRecords(table);
        QCOMPARE(why, QStringLiteral("Los tipos de datos del almacén local no se pudieron registrar: Type id %1 is "
                                     "used by both OtherFeatureRecord and %2.")
                          .arg(typeId)
                          .arg(named));
        // The other feature's record stays where it was.
        QCOMPARE(table.forTypeId(typeId)->typeName(), QStringLiteral("OtherFeatureRecord"));
    }
};

QTEST_GUILESS_MAIN(TestStoredRecords)
#include "test_stored_records.moc"
