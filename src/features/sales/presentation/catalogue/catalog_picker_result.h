#pragma once

#include "model/catalog/article.h"
#include "model/catalog/category.h"

#include <optional>

// What the cell picker closes with: the chosen article or category.
struct CatalogPickerResult {
    std::optional<Article> article;
    std::optional<Category> category;

    bool isCategory() const { return category.has_value(); }
    bool operator==(const CatalogPickerResult&) const = default;
};
