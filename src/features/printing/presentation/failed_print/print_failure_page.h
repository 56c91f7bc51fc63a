#pragma once

#include "model/staff/restaurant.h"

#include <QWidget>

#include <functional>
#include <memory>

class FailedPrintJobsBoard;
struct FailedPrintItem;
class QProgressBar;
class QToolButton;
class QVBoxLayout;

// "/print-failure": what did not reach its printer or its kitchen screen,
// each with a retry and a dismissal, and both for all of them. It rebuilds
// on every change of the board and closes once nothing is left (not while a
// dismissal runs).
class PrintFailurePage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Error al imprimir");
    static inline const QString kHint =
        QStringLiteral("Asegúrate de que esté encendida y conectada la impresora y vuelva a intentarlo.");
    static inline const QString kKitchenHint =
        QStringLiteral("Asegúrate de que esté encendida y conectada la pantalla de cocina y vuelva a intentarlo.");
    // A print job whose printer took some of its bytes.
    static inline const QString kMayHavePrinted =
        QStringLiteral("La impresora recibió parte o todo el documento: puede haberse impreso. Revíselo antes de "
                       "reintentar.");
    // A kitchen row's ticket line, by the ticket's name.
    static inline const QString kKitchenOrder = QStringLiteral("Comanda: %1");
    static inline const QString kKitchenCancellation = QStringLiteral("Cancelación: %1");
    // The ticket's name when it has none, by its id.
    static inline const QString kUnnamedTicket = QStringLiteral("Ticket %1");

    // restaurant: the restaurant chosen at the moment of a retry.
    PrintFailurePage(std::shared_ptr<FailedPrintJobsBoard> board, std::function<Restaurant()> restaurant,
                     QWidget* parent = nullptr);
    ~PrintFailurePage() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void boardChanged();
    void closeWhenEmpty();
    QWidget* row(int index, const FailedPrintItem& item);

    std::shared_ptr<FailedPrintJobsBoard> m_board;
    std::function<Restaurant()> m_restaurant;
    QToolButton* m_dismissAll;
    QProgressBar* m_dismissing;
    QToolButton* m_retryAll;
    QWidget* m_list;
    QVBoxLayout* m_rows;
    bool m_closeWhenShown = false;
};
