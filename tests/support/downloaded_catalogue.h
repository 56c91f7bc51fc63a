#pragma once

#include "model/catalog/article_list.h"

// The articles of a downloaded catalogue, built from its bytes as the store
// builds them.
QList<Article> builtArticles(const ArticleList& catalogue);
