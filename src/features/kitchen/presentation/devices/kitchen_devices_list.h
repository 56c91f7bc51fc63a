#pragma once

#include "features/kitchen/presentation/devices/kitchen_screen_hooks.h"
#include "model/printing/kitchen_device.h"

#include <QWidget>

#include <functional>
#include <memory>

class KitchenDevicesController;
class QProgressBar;
class RequestHold;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// The terminal's kitchen screens: one card each, or a notice when there is
// none, with the add button in the lower right corner; a progress indicator
// while the list loads. A delete holds the page, with its own indicator.
class KitchenDevicesList : public QWidget {
    Q_OBJECT
public:
    using ControllerFactory = std::function<std::shared_ptr<KitchenDevicesController>()>;

    KitchenDevicesList(KitchenDevicesController* controller, ControllerFactory newController, KitchenScreenHooks hooks,
                       QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void stateChanged();
    void rebuildCards();
    void openForm(const std::optional<KitchenDevice>& device);
    void askToDelete(qint64 id);
    void reload();
    qint64 terminalId() const;
    void placeAddButton();

    KitchenDevicesController* m_controller;
    ControllerFactory m_newController;
    KitchenScreenHooks m_hooks;
    QStackedWidget* m_pages;
    QProgressBar* m_progress;
    QWidget* m_listPage;
    QScrollArea* m_scroll;
    QVBoxLayout* m_cards;
    QWidget* m_empty;
    QToolButton* m_add;
    QList<KitchenDevice> m_shown;
    RequestHold* m_hold;
};
