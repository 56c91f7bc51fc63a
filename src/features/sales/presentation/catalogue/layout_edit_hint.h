#pragma once

#include <QFrame>
#include <QPointer>

class CatalogPagesController;
class QBoxLayout;

// The card the sale screen shows while the quick-access pages are being
// arranged; its "HECHO" ends the edit mode. Its parts stand in a row below
// the EXPANDED width and in a column from it.
class LayoutEditHint : public QFrame {
    Q_OBJECT
public:
    explicit LayoutEditHint(CatalogPagesController* pages, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyDirection();

    QPointer<CatalogPagesController> m_pages;
    QBoxLayout* m_layout;
};
