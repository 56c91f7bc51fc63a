#pragma once

#include <QWidget>

#include <memory>

class SyncController;

// The screen of "/get-data": downloads the terminal's data at once and,
// when it is in the store, goes on to the first PIN entry. A failure is
// shown as an error snack bar and the screen stays as it is.
class GetDataPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kText = QStringLiteral("Obteniendo datos...");

    GetDataPage(std::shared_ptr<SyncController> controller, qint64 restaurantId, qint64 tpvId,
                QWidget* parent = nullptr);

    SyncController* controller() const { return m_controller.get(); }

private:
    void onState();

    std::shared_ptr<SyncController> m_controller;
};
