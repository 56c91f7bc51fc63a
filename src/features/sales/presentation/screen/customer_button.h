#pragma once

#include "features/sales/presentation/screen/sale_screen_context.h"

#include <QToolButton>

// Chooses the order's customer; its icon tells whether one is chosen.
class CustomerButton : public QToolButton {
    Q_OBJECT
public:
    CustomerButton(const SaleScreenContext& context, QWidget* parent = nullptr);

private:
    void render();
    void choose();

    const SaleScreenContext& m_context;
};
