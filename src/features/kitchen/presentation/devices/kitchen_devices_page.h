#pragma once

#include <QWidget>

class KitchenDevicesView;

// The page of "/settings/kitchen_devices": the title "Pantallas de cocina"
// with a way back, over the kitchen-screens view.
class KitchenDevicesPage : public QWidget {
    Q_OBJECT
public:
    explicit KitchenDevicesPage(KitchenDevicesView* view, QWidget* parent = nullptr);

    KitchenDevicesView* view() const { return m_view; }

private:
    KitchenDevicesView* m_view;
};
