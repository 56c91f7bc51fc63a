#pragma once

#include "features/settings/presentation/printers/printer_screen_hooks.h"
#include "model/printing/printer.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class ConfigurationController;
class PrinterFormController;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// The printers of the view's configuration, with the add button and the
// openings of the form and of the delete confirmation.
class PrintersList : public QWidget {
    Q_OBJECT
public:
    PrintersList(ConfigurationController* configuration, PrinterScreenHooks hooks, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void stateChanged();
    void rebuildCards();
    void placeAddButton();
    void openForm(const std::optional<Printer>& printer);
    void askToDelete(qint64 id);
    void reload();
    void reloadAfterFailure(const std::shared_ptr<PrinterFormController>& controller);
    qint64 terminalId() const;

    ConfigurationController* m_configuration;
    PrinterScreenHooks m_hooks;
    QStackedWidget* m_pages;
    QLabel* m_failure;
    QScrollArea* m_scroll;
    QVBoxLayout* m_cards;
    QWidget* m_empty;
    QToolButton* m_add;
    QList<Printer> m_shown;
    bool m_built = false;
    // A list has been shown since the page opened.
    bool m_listed = false;
};
