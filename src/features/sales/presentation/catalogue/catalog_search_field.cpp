/*
 * Builds a focused text field whose changes call a chosen member function of the search
 * controller, so the same field serves search or searchArticles.
 */
#include "features/sales/presentation/catalogue/catalog_search_field.h"

#include "features/sales/presentation/catalogue/catalog_search_controller.h"
#include "ui/widgets/labeled_text_field.h"

LabeledTextField* catalogSearchField(const QString& objectName, QPointer<CatalogSearchController> search,
                                     void (CatalogSearchController::*run)(const QString&), QWidget* parent)
{
    LabeledTextFieldOptions options;
    options.objectName = objectName;
    options.hint = QStringLiteral("Buscar");
    options.autofocus = true;
    // Typing after the controller's destruction does nothing, as the QPointer is then null.
    options.onChanged = [search, run](const QString& text) {
        if (search)
            (search.data()->*run)(text);
    };
    return new LabeledTextField(options, parent);
}
