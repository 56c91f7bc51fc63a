#pragma once

#include "model/catalog/category.h"

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QToolButton;

// The products browser's row: a category drop-down (or, while searching, a
// search field), a search toggle and a tile-style toggle. Actions that are
// absent leave their control doing nothing.
class ProductFilterBar : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(qint64)> categoryChosen;
        std::function<void(const QString&)> searchChanged;
        std::function<void()> searchToggled;
        std::function<void()> tileStyleToggled;
    };

    explicit ProductFilterBar(QWidget* parent = nullptr);

    void setActions(Actions actions) { m_actions = std::move(actions); }
    // Builds the drop-down or the search field again only when what they
    // show changed, so a typed search keeps its text.
    void showFilters(const QList<Category>& categories, bool searchOpen, bool tileStyle);

private:
    void rebuildField();

    Actions m_actions;
    QList<Category> m_categories;
    bool m_searchOpen = false;
    bool m_built = false;
    QHBoxLayout* m_layout;
    QWidget* m_field = nullptr;
    QToolButton* m_searchToggle;
    QToolButton* m_styleToggle;
};
