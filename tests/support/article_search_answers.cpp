/*
 * Builds article search answers, either by joining JSON text or by running the simulator's own
 * route handler directly, with no network between.
 */
#include "support/article_search_answers.h"

#include "backoffice_simulator.h"
#include "catalogue_generator.h"

namespace ArticleSearchAnswers {

QByteArray body(const QByteArray& articles)
{
    return "{\"data\":[" + articles + "]}";
}

QByteArray article(const QByteArray& keys)
{
    // Without extra keys the comma is left out too, so the object stays valid JSON.
    return R"({"id":5,"color":"#E53935","category":{"id":2,"name":"Bebidas"})" + (keys.isEmpty() ? "" : "," + keys)
        + "}";
}

QByteArray searchAnswer(BackOfficeSimulator& simulator)
{
    SimRequest search;
    search.body = R"({"search":"","restaurantId":1})";
    // The simulator must have this route, as the match is dereferenced directly.
    return simulator.router().match("POST", "/articles/search")->route->handler(search).body;
}

QByteArray generatedCatalogue(int articles)
{
    BackOfficeSimulator simulator;
    simulator.loadSeed(
        CatalogueGenerator(*BackOfficeSimulator::readSeed(BackOfficeSimulator::defaultSeedPath())).grown(articles));
    return searchAnswer(simulator);
}

} // namespace ArticleSearchAnswers
