#pragma once

#include "model/catalog/article.h"

#include <QList>
#include <QStringList>

// A loaded article list as the sale screen lists it: ascending by lower-case
// name, code unit by code unit, equal names in their stored order; with
// every name folded for the search, at the same places.
struct ArticlesByName {
    QList<Article> articles;
    QStringList foldedNames;

    // Each name is lowered and folded once, not at every comparison: a
    // catalogue of tens of thousands of articles is put in order in a few
    // milliseconds.
    static ArticlesByName of(const QList<Article>& articles);
};
