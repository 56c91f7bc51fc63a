#pragma once

#include "model/box/box_value.h"
#include "model/catalog/article.h"
#include "model/catalog/category.h"

#include <QList>
#include <QString>

#include <utility>

// A store file whose catalogue is large enough that opening the store
// leaves it encoded until it is first read.
namespace LargeStore {

// `count` articles over a few categories, each with a long description.
QList<Article> catalogue(int count = 3000);
QList<Category> categories();

// Writes the values into the box of the store in `folder` and closes it,
// so that the next opening finds them in the file. Returns false when the
// box could not be opened or written.
bool write(const QString& folder, const QList<std::pair<QString, BoxValue>>& values);

} // namespace LargeStore
