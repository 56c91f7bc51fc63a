#pragma once

#include "features/cash_desk/receipts/presentation/receipts_screen_hooks.h"

#include <QWidget>

#include <memory>

class ReceiptsController;
class ReceiptsView;

// The page of "/receipts": the title "Recibos" with a way back over the
// receipts of the restaurant chosen for this terminal. It owns its
// controller and asks for the first page when it is built.
class ReceiptsPage : public QWidget {
    Q_OBJECT
public:
    ReceiptsPage(std::shared_ptr<ReceiptsController> controller, ReceiptsScreenHooks hooks, QWidget* parent = nullptr);
    ~ReceiptsPage() override;

    ReceiptsController* controller() const { return m_controller.get(); }
    ReceiptsView* view() const { return m_view; }

private:
    std::shared_ptr<ReceiptsController> m_controller;
    ReceiptsView* m_view;
};
