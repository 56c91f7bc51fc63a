#pragma once

#include "model/printing/kitchen_device.h"

#include <QFrame>

// One kitchen screen of the list: its name over its address, and a delete
// button at the end. Tapping the card elsewhere opens it for editing.
class KitchenDeviceCard : public QFrame {
    Q_OBJECT
public:
    explicit KitchenDeviceCard(const KitchenDevice& device, QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked();
    void deleteRequested();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
