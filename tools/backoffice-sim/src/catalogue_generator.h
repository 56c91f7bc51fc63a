#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include <QtGlobal>

// Grows the catalogue of a seed to the size of a restaurant chain, for the
// demo and the benchmarks. The seed's own rows stay as they are; what is
// added is the same for the same seed and size on every run and machine:
// categories up to 50, some more modifier groups, and articles up to the
// size asked for, of which about 15% have variants, about 25% one or two
// modifier groups, and a few are sold by weight or at a price entered at
// the till.
class CatalogueGenerator {
public:
    static constexpr int kCategories = 50;
    static constexpr int kModifierGroups = 30;

    explicit CatalogueGenerator(const QJsonObject& seed);

    // The seed with its catalogue grown to `articles` articles (a seed that
    // already holds as many keeps its own).
    QJsonObject grown(int articles);

private:
    // splitmix64: the same sequence wherever it runs.
    quint64 next();
    int below(int bound) { return int(next() % quint64(bound)); }
    bool chance(int percent) { return below(100) < percent; }

    QJsonArray grownCategories();
    QJsonArray grownModifiers(const QJsonArray& categories);
    QJsonObject article(qint64 id, const QJsonArray& categories, const QJsonArray& modifiers);
    QJsonArray availableItems();
    QJsonArray articleModifiers(const QJsonArray& modifiers);

    QJsonObject m_seed;
    QList<qint64> m_restaurantIds;
    qint64 m_nextAvailableItemId = 1;
    quint64 m_state = 0x5eed5eed5eed5eedULL;
};
