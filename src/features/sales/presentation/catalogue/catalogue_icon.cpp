/*
 * Translates the catalogue's own icon names into glyphs of the application's icon font. The three
 * public functions share one mapping, so an icon comes from the same glyph whether it is shown as
 * a QIcon or as a label's text.
 */
#include "features/sales/presentation/catalogue/catalogue_icon.h"

#include "ui/theme/icon_font.h"

namespace {

AppIcon appIconOf(CatalogueIcon icon)
{
    switch (icon) {
    case CatalogueIcon::search: return AppIcon::search;
    case CatalogueIcon::close: return AppIcon::close;
    case CatalogueIcon::grid: return AppIcon::gridView;
    case CatalogueIcon::list: return AppIcon::viewList;
    case CatalogueIcon::back: return AppIcon::arrowBack;
    case CatalogueIcon::options: return AppIcon::moreVert;
    case CatalogueIcon::add: return AppIcon::add;
    case CatalogueIcon::info: return AppIcon::info;
    case CatalogueIcon::category: return AppIcon::category;
    case CatalogueIcon::empty: return AppIcon::search;
    case CatalogueIcon::touch: return AppIcon::touchApp;
    }
    // Reached only by a value outside the enumerators; with no default label, compilers can warn
    // when a new one is not mapped.
    return AppIcon::info;
}

} // namespace

QIcon catalogueIcon(CatalogueIcon icon, const QColor& color, int size)
{
    return iconFromGlyph(appIconOf(icon), color, size);
}

QIcon themedCatalogueIcon(CatalogueIcon icon, QPalette::ColorRole role)
{
    return themedIcon(appIconOf(icon), role);
}

void setCatalogueGlyph(QLabel* label, CatalogueIcon icon, int pixelSize)
{
    setIconGlyph(label, appIconOf(icon), pixelSize);
}
