#pragma once

#include <QList>
#include <QWidget>

#include <memory>

class AssignTicketController;
class QButtonGroup;
class QProgressBar;
class QPushButton;
class RequestHold;
class QStackedWidget;
class QVBoxLayout;
class SearchField;

// "Asignar el ticket a...": picks an employee from the stored list (with a
// search by name) and hands the tickets over with "TRANSFERIR".
class AssignTicketView : public QWidget {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Asignar el ticket a...");

    AssignTicketView(std::shared_ptr<AssignTicketController> controller, QList<qint64> ticketIds,
                     QWidget* parent = nullptr);
    ~AssignTicketView() override;

    AssignTicketController& controller() const { return *m_controller; }

Q_SIGNALS:
    // The tickets were handed over.
    void transferred();
    void backRequested();

private:
    void stateChanged();
    void rebuildRows();

    std::shared_ptr<AssignTicketController> m_controller;
    QList<qint64> m_ticketIds;
    QPushButton* m_transfer = nullptr;
    QProgressBar* m_transferProgress = nullptr;
    SearchField* m_search = nullptr;
    QStackedWidget* m_area = nullptr;
    QWidget* m_rowsBox = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QButtonGroup* m_group = nullptr;
    RequestHold* m_hold = nullptr;
};
