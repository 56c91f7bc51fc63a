#pragma once

#include "features/session/terminal/domain/downloaded_articles.h"

// The articles of a downloaded catalogue: built from its bytes, as the
// store builds them, when it came encoded.
QList<Article> builtArticles(const DownloadedArticles& catalogue);
