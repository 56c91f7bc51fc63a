/*
 * Lays out the filter row and passes each press, choice or typed text to the callback held at that
 * moment. The two buttons live as long as the bar, while the field before them is built on the
 * first showFilters and replaced when the categories or the search state change. Callers can swap
 * the actions without touching the controls.
 */
#include "features/sales/presentation/catalogue/product_filter_bar.h"

#include "features/sales/presentation/catalogue/catalogue_icon.h"
#include "ui/widgets/dropdown_field.h"
#include "ui/widgets/labeled_text_field.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {

QToolButton* filledIconButton(const QString& objectName, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setProperty("posRole", QStringLiteral("filledIconButton"));
    button->setIconSize({24, 24});
    button->setFixedSize(48, 48);
    return button;
}

} // namespace

ProductFilterBar::ProductFilterBar(QWidget* parent)
    : QWidget(parent), m_layout(new QHBoxLayout(this)),
      m_searchToggle(filledIconButton(QStringLiteral("productSearchToggle"), this)),
      m_styleToggle(filledIconButton(QStringLiteral("productTileStyleToggle"), this))
{
    setObjectName(QStringLiteral("productFilterBar"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addSpacing(12);
    m_layout->addWidget(m_searchToggle);
    m_layout->addSpacing(8);
    m_layout->addWidget(m_styleToggle);
    // The lambdas look up m_actions when pressed, not when connected, so setActions takes effect
    // at once and an unset action is skipped.
    connect(m_searchToggle, &QToolButton::clicked, this, [this] {
        if (m_actions.searchToggled)
            m_actions.searchToggled();
    });
    connect(m_styleToggle, &QToolButton::clicked, this, [this] {
        if (m_actions.tileStyleToggled)
            m_actions.tileStyleToggled();
    });
}

void ProductFilterBar::showFilters(const QList<Category>& categories, bool searchOpen, bool tileStyle)
{
    m_searchToggle->setIcon(themedCatalogueIcon(searchOpen ? CatalogueIcon::close : CatalogueIcon::search, QPalette::ButtonText));
    // Each shows the display a press switches to.
    m_styleToggle->setIcon(themedCatalogueIcon(tileStyle ? CatalogueIcon::grid : CatalogueIcon::list, QPalette::ButtonText));
    // The tile style is left out because the field does not depend on it, and its icon is already
    // updated above. m_built lets the first call through, when no categories and a closed search
    // would equal the initial members.
    if (m_built && categories == m_categories && searchOpen == m_searchOpen)
        return;
    m_categories = categories;
    m_searchOpen = searchOpen;
    m_built = true;
    rebuildField();
}

void ProductFilterBar::rebuildField()
{
    // Deleting the old field also takes it out of the layout; on the first call it is null and
    // nothing happens.
    delete m_field;
    const QMargins padding(12, 8, 12, 8);
    if (m_searchOpen) {
        LabeledTextFieldOptions options;
        options.objectName = QStringLiteral("productSearchField");
        options.hint = QStringLiteral("Buscar producto");
        options.contentPadding = padding;
        options.autofocus = true;
        options.onChanged = [this](const QString& text) {
            if (m_actions.searchChanged)
                m_actions.searchChanged(text);
        };
        m_field = new LabeledTextField(options, this);
    } else {
        std::vector<DropdownField<qint64>::Item> items;
        for (const Category& category : m_categories)
            items.push_back({category.id, category.name});
        const QString hint = m_categories.isEmpty() ? QStringLiteral("Selecciona una categoría") : QString();
        m_field = new DropdownField<qint64>(
            QStringLiteral("productCategoryDropdown"), std::move(items), qint64(0),
            [this](const qint64& id) {
                if (m_actions.categoryChosen)
                    m_actions.categoryChosen(id);
            },
            QString(), hint, this);
    }
    // Index 0 puts the new field back before the buttons, and the stretch gives it the width they
    // leave.
    m_layout->insertWidget(0, m_field, 1);
}
