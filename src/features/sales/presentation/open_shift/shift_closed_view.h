#pragma once

#include "features/sales/presentation/screen/sale_screen_context.h"

#include <QWidget>

#include <functional>
#include <memory>

class OpenShiftController;
class OpenShiftDialog;

// Stands in the catalogue's place while the terminal has no open shift:
// a notice and "Abrir turno", which opens the open-shift sheet. Once a
// shift is open the terminal choice is read again, which brings the
// catalogue back.
class ShiftClosedView : public QWidget {
    Q_OBJECT
public:
    using ControllerFactory = std::function<std::shared_ptr<OpenShiftController>()>;

    ShiftClosedView(const SaleScreenContext& context, ControllerFactory newController, QWidget* parent = nullptr);

    // The sheet shown, if any.
    OpenShiftDialog* dialog() const;

private:
    void openSheet();

    const SaleScreenContext& m_context;
    ControllerFactory m_newController;
};
