#include "model/box/flat_key_map.h"

#include <QTest>

#include <map>
#include <random>

namespace {

// "+name@hash" sets the key (a text, or "#n" for the integer n) to the
// next value; "-name@hash" erases it. The hashes are chosen so that keys
// share first slots and runs wrap past the table's end.
struct Op {
    bool insert = true;
    HashedKey key;
};

Op parse(const QString& op)
{
    const qsizetype at = op.indexOf(QLatin1Char('@'));
    const QString name = op.mid(1, at - 1);
    BoxKey key = name.startsWith(QLatin1Char('#')) ? BoxKey(name.mid(1).toUInt()) : BoxKey(name);
    return Op{op.startsWith(QLatin1Char('+')), HashedKey(std::move(key), op.mid(at + 1).toULongLong())};
}

using Model = std::map<std::pair<std::size_t, BoxKey>, int>;

// The map holds exactly what the model does.
bool sameAs(const FlatKeyMap<int>& map, const Model& model, const std::vector<HashedKey>& everyKey)
{
    if (map.size() != model.size())
        return false;
    for (const HashedKey& key : everyKey) {
        const auto it = model.find({key.hash, key.key});
        const int* found = map.find(key);
        if (it == model.end() ? found != nullptr : (!found || *found != it->second))
            return false;
    }
    return true;
}

} // namespace

class TestFlatKeyMap : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keepsWhatItWasGiven_data();
    void keepsWhatItWasGiven();
    void manyChangesOnCrowdedSlots();
};

void TestFlatKeyMap::keepsWhatItWasGiven_data()
{
    QTest::addColumn<QStringList>("ops");
    // Eight slots at first: hashes 7, 15 and 23 all start at the last one.
    QTest::newRow("a run wrapping past the end, its first erased")
        << QStringList{"+a@7", "+b@15", "+c@23", "+d@0", "-a@7"};
    QTest::newRow("a run wrapping past the end, its middle erased")
        << QStringList{"+a@7", "+b@15", "+c@23", "+d@0", "-b@15", "+e@31"};
    QTest::newRow("a run wrapping past the end, a key at its first slot after the end")
        << QStringList{"+a@6", "+b@7", "+c@0", "-a@6", "+d@6"};
    QTest::newRow("a key whose slot lies between others of another start")
        << QStringList{"+a@3", "+b@11", "+c@4", "+d@19", "-b@11", "-a@3"};
    QTest::newRow("the last node erased, then the first")
        << QStringList{"+a@1", "+b@2", "+c@9", "-c@9", "-a@1", "+c@9"};
    QTest::newRow("a key set again keeps one place")
        << QStringList{"+a@5", "+b@13", "+a@5", "-b@13", "+a@5"};
    QTest::newRow("erasing what is not there")
        << QStringList{"-a@5", "+a@5", "-b@5", "-a@13"};
    QTest::newRow("a text and an integer with one hash")
        << QStringList{"+#7@42", "+7@42", "-#7@42", "+#8@42"};
    QTest::newRow("growing past the first table keeps every key")
        << QStringList{"+a@7", "+b@15", "+c@23", "+d@31", "+e@39", "+f@0", "+g@8", "+h@1", "+i@6", "-c@23", "+j@7"};
}

void TestFlatKeyMap::keepsWhatItWasGiven()
{
    QFETCH(QStringList, ops);
    FlatKeyMap<int> map;
    Model model;
    std::vector<HashedKey> everyKey;
    int next = 0;
    for (const QString& text : ops) {
        Op op = parse(text);
        everyKey.push_back(op.key);
        if (op.insert) {
            model[{op.key.hash, op.key.key}] = ++next;
            QCOMPARE(map.insert(op.key, next), next);
        } else {
            QCOMPARE(map.erase(op.key), model.erase({op.key.hash, op.key.key}) == 1);
        }
        QVERIFY2(sameAs(map, model, everyKey), qPrintable(text));
    }
}

void TestFlatKeyMap::manyChangesOnCrowdedSlots()
{
    // Few distinct hashes for many keys, starting at the first slots and
    // the last ones whatever the table's size: long runs that grow, wrap
    // and shrink through every path of erasing.
    std::mt19937 random(20240611);
    std::vector<HashedKey> everyKey;
    for (quint32 i = 0; i < 300; ++i) {
        const std::size_t near = random() % 6;
        everyKey.emplace_back(i % 3 ? BoxKey(QString::number(i)) : BoxKey(i), i % 2 ? near : ~near);
    }
    FlatKeyMap<int> map;
    Model model;
    for (int step = 0; step < 6000; ++step) {
        const HashedKey& key = everyKey[random() % everyKey.size()];
        // Inserting more often at first, erasing more often later.
        if (int(random() % 6000) > step) {
            model[{key.hash, key.key}] = step;
            map.insert(key, step);
        } else {
            QCOMPARE(map.erase(key), model.erase({key.hash, key.key}) == 1);
        }
        if (step % 50 == 0)
            QVERIFY2(sameAs(map, model, everyKey), qPrintable(QString::number(step)));
    }
    QVERIFY(sameAs(map, model, everyKey));
}

QTEST_GUILESS_MAIN(TestFlatKeyMap)
#include "test_flat_key_map.moc"
