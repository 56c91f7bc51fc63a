#pragma once

#include "model/catalog/article.h"

#include <QList>
#include <QString>
#include <QStringList>

// How the catalogue compares a search with a name: loosely, so that "cafe"
// finds "Café", "CAFÉ" finds "cafe" and "pina" finds "Piña" (case and
// accents ignored). Fold both sides once, then compare with matches().
namespace SearchText {

QString folded(const QString& text);
bool matches(const QString& foldedName, const QString& foldedQuery);
// Every article's name folded, at the same places.
QStringList foldedNames(const QList<Article>& articles);

} // namespace SearchText
