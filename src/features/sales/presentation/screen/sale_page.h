/*
 * Ties the lifetime of the sale screen's controllers, context and views to one widget. The
 * references and pointers it gives out are valid only while the page exists.
 */
#pragma once

#include "features/sales/presentation/screen/sale_screen_context.h"

#include <QWidget>

#include <memory>

class CatalogPagesController;
class CatalogPagesView;
class CurrentOrderController;
class SaleDataController;
class SaleScaffold;
class SaleView;
class ServiceRegistry;

// The route "/": one visit of the sale screen, with the order, the sale
// data and the catalogue pages it works on.
class SalePage : public QWidget {
    Q_OBJECT
public:
    SalePage(ServiceRegistry& registry, SaleScreenHooks hooks, QWidget* parent = nullptr);
    ~SalePage() override;

    CurrentOrderController& order() const { return *m_order; }
    SaleDataController& saleData() const { return *m_saleData; }
    CatalogPagesController& pages() const { return *m_pages; }
    const SaleScreenContext& context() const { return m_context; }
    SaleScaffold* scaffold() const { return m_scaffold; }
    SaleView* saleView() const;

private:
    // Needs the scaffold, whose sale view it fills; the constructor calls it last.
    void buildCatalogue();

    ServiceRegistry& m_registry;
    std::shared_ptr<CurrentOrderController> m_order;
    std::shared_ptr<SaleDataController> m_saleData;
    std::shared_ptr<CatalogPagesController> m_pages;
    // Points into the three controllers above and is passed to the views by reference, so it must
    // stay in place while they exist.
    SaleScreenContext m_context;
    SaleScaffold* m_scaffold;
};
