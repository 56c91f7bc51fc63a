#pragma once

#include "features/settings/presentation/printers/printer_screen_hooks.h"
#include "model/enums/printer_interface.h"
#include "model/enums/printer_paper_size.h"
#include "model/enums/status_enums.h"
#include "platform/escpos/printer_actions.h"
#include "ui/widgets/dropdown_field.h"

#include <QDialog>

#include <memory>
#include <optional>

class ConfigurationController;
class LabeledTextField;
class QCheckBox;
class QScrollArea;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class QWidget;
class RequestHold;

// The add and edit form of a printer over a controller of its own. Closes
// accepted after a successful save; a failed save leaves it open as it was
// typed, saying why, to be sent again or left.
class PrinterFormDialog : public QDialog {
    Q_OBJECT
public:
    PrinterFormDialog(QWidget* parent, std::shared_ptr<PrinterFormController> controller,
                      ConfigurationController* configuration, PrinterScreenHooks hooks);
    ~PrinterFormDialog() override;

    PrinterFormController* controller() const { return m_controller.get(); }

    // As tall as the whole form, which the sheet shows up to the window's
    // height and scrolls beyond.
    QSize sizeHint() const override;

private:
    void stateChanged();
    void render();
    void rebuildGroups();
    void searchPrinters();
    QCheckBox* addSwitch(QVBoxLayout* layout, const QString& text, const QString& objectName, void (PrinterFormController::*toggle)());

    std::shared_ptr<PrinterFormController> m_controller;
    QPointer<ConfigurationController> m_configuration;
    PrinterScreenHooks m_hooks;
    LabeledTextField* m_name = nullptr;
    DropdownField<PrinterInterface>* m_interface = nullptr;
    LabeledTextField* m_address = nullptr;
    QWidget* m_spoolerRow = nullptr;
    QLabel* m_device = nullptr;
    QLabel* m_deviceError = nullptr;
    DropdownField<PrinterPaperSize>* m_paper = nullptr;
    DropdownField<PaperCutMode>* m_cut = nullptr;
    DropdownField<CashDrawerPin>* m_drawer = nullptr;
    QCheckBox* m_graphics = nullptr;
    QCheckBox* m_receipts = nullptr;
    QCheckBox* m_orders = nullptr;
    QCheckBox* m_automatic = nullptr;
    QWidget* m_groupsSection = nullptr;
    QVBoxLayout* m_groups = nullptr;
    QScrollArea* m_scroll = nullptr;
    QPushButton* m_save = nullptr;
    QProgressBar* m_saving = nullptr;
    QPushButton* m_test = nullptr;
    QProgressBar* m_testing = nullptr;
    QLabel* m_failure = nullptr;
    RequestHold* m_hold = nullptr;
    std::optional<SendFormStatus> m_lastFormStatus;
};
