#pragma once

#include "core/forms/simple_text_input.h"
#include "model/catalog/catalog_page.h"
#include "model/catalog/category.h"

#include <QList>
#include <QString>

// The quick-access pages as the store holds them, and the flags of their
// editing on this sale screen (none of which is stored).
struct CatalogPagesState {
    QList<CatalogPage> pages;
    bool editMode = false;
    // The name typed in the rename dialog.
    SimpleTextInput pageNameInput = SimpleTextInput();
    // The last failure's text.
    QString message;
    // The category shown in place of a page's grid; the empty category for none.
    Category selectedCategory = Category::blank();

    bool operator==(const CatalogPagesState&) const = default;
};
