#pragma once

#include "features/sales/presentation/screen/sale_screen_context.h"

#include <QWidget>

#include <memory>

class CurrentOrderController;
class SaleDataController;
class SaleScaffold;
class SaleView;
class ServiceRegistry;

// The route "/": one visit of the sale screen, with the order and the sale
// data it works on. The catalogue is plugged into its view from outside.
class SalePage : public QWidget {
    Q_OBJECT
public:
    SalePage(ServiceRegistry& registry, SaleScreenHooks hooks, QWidget* parent = nullptr);
    ~SalePage() override;

    CurrentOrderController& order() const { return *m_order; }
    SaleDataController& saleData() const { return *m_saleData; }
    const SaleScreenContext& context() const { return m_context; }
    SaleScaffold* scaffold() const { return m_scaffold; }
    SaleView* saleView() const;

private:
    std::shared_ptr<CurrentOrderController> m_order;
    std::shared_ptr<SaleDataController> m_saleData;
    SaleScreenContext m_context;
    SaleScaffold* m_scaffold;
};
