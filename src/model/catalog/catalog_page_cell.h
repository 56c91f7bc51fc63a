#pragma once

#include "model/catalog/article.h"
#include "model/catalog/category.h"

#include <optional>

// One button place of a quick-access page. An empty cell holds neither a
// category nor an article.
struct CatalogPageCell {
    qint64 id = 0; // 1-based number of the cell in its page
    bool isCategory = false;
    std::optional<Category> category;
    std::optional<Article> article;
    qint64 position = 0; // 0-based place in the page's grid
    qint64 extra1 = 0; // kept and stored as it is; nothing reads it
    qint64 extra2 = 0;

    static CatalogPageCell blank() { return {}; }
    bool isEmpty() const { return !category && !article; }

    CatalogPageCell withId(qint64 newId) const;
    CatalogPageCell withIsCategory(bool newIsCategory) const;
    CatalogPageCell withCategory(const Category& newCategory) const;
    CatalogPageCell withArticle(const Article& newArticle) const;
    CatalogPageCell withPosition(qint64 newPosition) const;

    bool operator==(const CatalogPageCell&) const = default;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("id", self.id);
        visit("isCategory", self.isCategory);
        visit("category", self.category);
        visit("article", self.article);
        visit("position", self.position);
        visit("extra1", self.extra1);
        visit("extra2", self.extra2);
    }
};
