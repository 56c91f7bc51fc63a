/*
 * Checks that the static fields() visitor of each record type is enough both to read a record and
 * to fill one. A visitor is called with a name and a member; copiedFieldByField runs it twice,
 * first to collect JSON by name and then to assign into a fresh value, so the names have to agree
 * between passes. Other tests pin name order and counts, and the JSON that fieldsToJson makes of
 * times, enums, bytes, unset optionals and nested values.
 */
#include "model/cash/shift.h"
#include "model/catalog/article.h"
#include "model/catalog/catalog_page.h"
#include "model/printing/printer.h"
#include "model/staff/restaurant.h"
#include "model/tickets/ticket.h"
#include "support/entity_to_string.h"

#include <QtTest>

#include <map>

namespace {

// Reads every field out as a JSON value and writes it back into a fresh
// value by name: the way a stored record walks an entity.
template <Described T>
T copiedFieldByField(const T& source, int& assigned)
{
    std::map<QString, QJsonValue> byName;
    T::fields(source, [&byName](const char* name, const auto& member) {
        byName[QString::fromLatin1(name)] = toJsonValue(member);
    });
    // Value-initialised, so a member the second pass skips keeps its default and the final
    // comparison can still hold.
    T target{};
    assigned = 0;
    T::fields(target, [&](const char* name, auto& member) {
        using Member = std::decay_t<decltype(member)>;
        // at() throws for a name the first pass never stored, so a mismatch between the two passes
        // cannot go unnoticed.
        const QJsonValue value = byName.at(QString::fromLatin1(name));
        if constexpr (std::is_same_v<Member, qint64>)
            member = value.toInteger();
        else if constexpr (std::is_same_v<Member, QString>)
            member = value.toString();
        else if constexpr (std::is_same_v<Member, bool>)
            member = value.toBool();
        else if constexpr (std::is_same_v<Member, double>)
            member = value.toDouble();
        else
            return; // nested values are not needed for this check
        // Reached only by the four scalar kinds; the last branch returns first, so nested and
        // optional members are not counted.
        ++assigned;
    });
    return target;
}

// A map that holds a printer, as a print job does.
struct PrinterHolder {
    Printer printer;

    // Self deduces to a const or a mutable type, which lets one list serve reading and assigning
    // alike.
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("printer", self.printer);
    }
};

} // namespace

class TestFieldDescriptors : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listsFieldsInDeclaredOrder()
    {
        QCOMPARE(fieldNames<Category>(), (QStringList{"id", "name", "color"}));
        QCOMPARE(fieldNames<Article>().size(), 19);
        QCOMPARE(fieldNames<Article>().indexOf("barcode"), 4);
        QCOMPARE(fieldNames<Restaurant>().indexOf("city"), 5);
        QCOMPARE(fieldNames<Shift>().size(), 17);
        QCOMPARE(fieldNames<Ticket>().size(), 16);
        QCOMPARE(fieldNames<Employee>().size(), 17);
        QCOMPARE(fieldNames<Employee>().last(), QStringLiteral("modifySettings"));
        QCOMPARE(fieldNames<Role>().mid(3, 1), QStringList{"acceptPayments"});
        QCOMPARE(fieldNames<Printer>().size(), 12);
        QCOMPARE(fieldNames<CatalogPageCell>(),
                 (QStringList{"id", "isCategory", "category", "article", "position", "extra1", "extra2"}));
    }

    void assignsThroughTheSameList()
    {
        int assigned = 0;
        const Category c{4, "Bebidas", "#00f"};
        QCOMPARE(copiedFieldByField(c, assigned), c);
        QCOMPARE(assigned, 3);
        // Of 17 fields 15 are scalars. The other two are never copied, so they must equal their
        // defaults here or the comparison fails.
        const Employee e{9, "Ana", "a@b.mx", "55", 4, "1234", {}, std::nullopt, true, false, true};
        QCOMPARE(copiedFieldByField(e, assigned), e);
        QCOMPARE(assigned, 15);
    }

    void writesEveryKindOfValue()
    {
        Shift s;
        s.id = 3;
        s.endAmount.reset();
        s.startTime = QDateTime(QDate(2024, 3, 1), QTime(18, 5, 0, 250), Qt::UTC);
        s.cashFlows = {CashFlow{1, 3, 20.5, CashFlowType::outflow, "gas", std::nullopt, false}};
        const QJsonObject json = fieldsToJson(s);
        QCOMPARE(json.value("id").toInteger(), 3);
        // An unset optional is written as an explicit null; a missing key would give Undefined,
        // which is not equal to Null.
        QCOMPARE(json.value("endAmount"), QJsonValue(QJsonValue::Null));
        QCOMPARE(json.value("startTime").toString(), QStringLiteral("2024-03-01T18:05:00.250Z"));
        QCOMPARE(json.value("cashFlows").toArray().first().toObject().value("type").toString(),
                 QStringLiteral("outflow"));
        QCOMPARE(json.value("employee").toObject().value("accesses").toArray(), QJsonArray());
        QCOMPARE(json.value("folio"), QJsonValue(QJsonValue::Null));

        Restaurant r;
        // The explicit length makes two raw bytes, 01 02, whose Base64 form is AQI= with one
        // padding character.
        r.imageBlack = QByteArray("\x01\x02", 2);
        QCOMPARE(fieldsToJson(r).value("imageBlack").toString(), QStringLiteral("AQI="));
    }

    void nestedValuesUseTheirOwnWriter()
    {
        // a printer inside another map carries labels, as its own writer does
        const QJsonObject json = fieldsToJson(PrinterHolder{Printer::blank()});
        QCOMPARE(json.value("printer").toObject().value("paperWidth").toString(), QStringLiteral("80mm"));
    }
};

QTEST_GUILESS_MAIN(TestFieldDescriptors)
#include "test_field_descriptors.moc"
