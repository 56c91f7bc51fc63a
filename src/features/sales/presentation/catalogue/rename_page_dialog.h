#pragma once

#include <QDialog>
#include <QPointer>

class CatalogPagesController;
class QPushButton;

// Renames one quick-access page with the name typed into the pages
// controller's name input. "Guardar" is enabled only while it is not
// empty. Deleted once closed.
class RenamePageDialog : public QDialog {
    Q_OBJECT
public:
    RenamePageDialog(CatalogPagesController* pages, qint64 pageId, QWidget* parent);

private:
    void render();

    QPointer<CatalogPagesController> m_pages;
    qint64 m_pageId;
    QPushButton* m_save;
};
