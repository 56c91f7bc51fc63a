#pragma once

#include "model/catalog/article.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class CurrentOrderController;
class SaleDataController;

// One article in the catalogue: a plain coloured tile, or a list row with a
// swatch, the name and the price, as the sale data's tile style says. A tap
// puts the article on the order (product_entry::addArticle).
class ProductTile : public QWidget {
    Q_OBJECT
public:
    ProductTile(const Article& article, SaleDataController& saleData, CurrentOrderController& order,
                bool isLast = false, bool plainOnly = false, QWidget* parent = nullptr);
    // A tile whose tap is handed to onTap (the catalogue's grids hand it on
    // to the screen, which adds the article).
    ProductTile(const Article& article, SaleDataController& saleData, std::function<void(const Article&)> onTap,
                bool isLast = false, bool plainOnly = false, QWidget* parent = nullptr);

    // Under a list row's name: "1 variante", "2 variantes", "-" without a price, or "$25.0".
    static QString subtitle(const Article& article);

    bool showsListRow() const { return m_listRow; }
    // Shows another article, as a grid does when it reuses its tiles.
    void setArticle(const Article& article, bool isLast);
    const Article& article() const { return m_article; }

private:
    void rebuild(bool force = false);
    void tap();

    Article m_article;
    QPointer<SaleDataController> m_saleData;
    std::function<void(const Article&)> m_onTap;
    bool m_isLast;
    bool m_plainOnly;
    bool m_listRow = false;
    QWidget* m_view = nullptr;
};
