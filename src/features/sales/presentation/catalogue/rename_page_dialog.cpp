/*
 * Builds the rename dialog and keeps its save button in step with the controller. The typed text
 * lives in the controller, not here: each edit goes to setPageNameInput, a state change runs
 * render, and saving calls renamePage with the page id alone.
 */
#include "features/sales/presentation/catalogue/rename_page_dialog.h"

#include "features/sales/presentation/catalogue/catalog_pages_controller.h"
#include "features/sales/presentation/catalogue/catalogue_icon.h"
#include "ui/widgets/labeled_text_field.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

RenamePageDialog::RenamePageDialog(CatalogPagesController* pages, qint64 pageId, QWidget* parent)
    : QDialog(parent), m_pages(pages), m_pageId(pageId), m_save(new QPushButton(QStringLiteral("Guardar"), this))
{
    setObjectName(QStringLiteral("renamePageDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(360);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("renamePageClose"));
    close->setIcon(catalogueIcon(CatalogueIcon::close, palette().color(QPalette::ButtonText)));
    top->addWidget(close);
    top->addWidget(new QLabel(QStringLiteral("Cambiar nombre de la página"), this), 1);
    m_save->setObjectName(QStringLiteral("renamePageSave"));
    // Stops QDialog from treating it as the button that Enter presses.
    m_save->setAutoDefault(false);
    top->addWidget(m_save);
    layout->addLayout(top);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    layout->addWidget(divider);

    LabeledTextFieldOptions options;
    options.objectName = QStringLiteral("pageNameField");
    options.label = QStringLiteral("Nombre de la página");
    // The field starts with the controller's current input, so that has to be set before the
    // dialog is built; pages must not be null here.
    options.initialValue = pages->state().pageNameInput.value();
    options.autofocus = true;
    QPointer<CatalogPagesController> guard = pages;
    options.onChanged = [guard](const QString& text) {
        if (guard)
            guard->setPageNameInput(text);
    };
    layout->addWidget(new LabeledTextField(options, this));

    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, [this] {
        // The name is checked again at the press; the dialog closes either way, even when nothing
        // was renamed.
        if (m_pages && !m_pages->state().pageNameInput.value().isEmpty())
            m_pages->renamePage(m_pageId);
        accept();
    });
    connect(pages, &ControllerBase::stateChanged, this, &RenamePageDialog::render);
    // This first call sets the button for the initial name, before any state change arrives.
    render();
}

void RenamePageDialog::render()
{
    m_save->setEnabled(m_pages && !m_pages->state().pageNameInput.value().isEmpty());
}
