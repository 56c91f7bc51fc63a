#pragma once

#include "features/settings/domain/found_printer.h"

#include <QDialog>

#include <functional>
#include <memory>

class PrinterDiscoveryController;
class QScrollArea;
class QVBoxLayout;

// Lists the printers the scan finds while it is open; a tap on one closes
// it with that printer. Closing it any way stops the scan.
class PrinterSearchDialog : public QDialog {
    Q_OBJECT
public:
    using OnChosen = std::function<void(const FoundPrinter&)>;

    PrinterSearchDialog(QWidget* parent, std::shared_ptr<PrinterDiscoveryController> controller, OnChosen onChosen);
    ~PrinterSearchDialog() override;

    PrinterDiscoveryController* controller() const { return m_controller.get(); }

protected:
    void done(int result) override;

private:
    void rebuild();

    std::shared_ptr<PrinterDiscoveryController> m_controller;
    OnChosen m_onChosen;
    QScrollArea* m_scroll;
    QVBoxLayout* m_cards;
};
