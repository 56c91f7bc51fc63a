#pragma once

#include "features/settings/presentation/printers/printer_screen_hooks.h"

#include <QWidget>

#include <memory>

// The printers screen without its title, over a configuration controller of
// its own: what it loads leaves the printers of other screens alone.
class PrintersView : public QWidget {
    Q_OBJECT
public:
    explicit PrintersView(PrinterScreenHooks hooks, QWidget* parent = nullptr);
    ~PrintersView() override;

    ConfigurationController* configuration() const { return m_configuration.get(); }

private:
    std::shared_ptr<ConfigurationController> m_configuration;
};
