#pragma once

#include <QByteArray>

class BackOfficeSimulator;

// Answers of the article search ("/articles/search"), as the download reads
// them.
namespace ArticleSearchAnswers {

// An answer listing the given article objects, joined by commas.
QByteArray body(const QByteArray& articles);
// One article object around the given keys, with what every article needs.
QByteArray article(const QByteArray& keys);
// The simulator's answer for the whole catalogue of restaurant 1.
QByteArray searchAnswer(BackOfficeSimulator& simulator);
// That answer for the demo seed grown to this many articles.
QByteArray generatedCatalogue(int articles);

} // namespace ArticleSearchAnswers
