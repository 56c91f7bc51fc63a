#pragma once

#include "features/cash_desk/payment/presentation/payment_page_hooks.h"
#include "features/cash_desk/payment/presentation/sale_announcer.h"

#include <QWidget>

#include <memory>

class QLabel;
class QVBoxLayout;
class UnclosedSalesController;
struct UnclosedSale;

// The paid sales the back office has not closed yet: each with its lines,
// payments and change, "Reintentar" to close it and "Descartar" to drop it.
// A sale closed here is told to the kitchen and the printers once.
class UnclosedSalesPage : public QWidget {
    Q_OBJECT
public:
    UnclosedSalesPage(std::shared_ptr<UnclosedSalesController> controller, PaymentPageHooks hooks,
                      QWidget* parent = nullptr);
    ~UnclosedSalesPage() override;

    UnclosedSalesController& controller() const { return *m_controller; }

private:
    void react();
    void render();
    QWidget* saleCard(const UnclosedSale& sale, int index, bool busy);
    void askDrop(const QString& key);

    std::shared_ptr<UnclosedSalesController> m_controller;
    SaleAnnouncer m_announcer;
    qsizetype m_told = 0; // closed sales already told to the devices
    qsizetype m_toldKitchen = 0; // kitchen orders already told
    QString m_shownMessage;
    QString m_shownNotice;
    // Held while a retry or a drop runs: its outcome (the kitchen order, the
    // receipt) is told from this page.
    QWidget* m_back;
    QLabel* m_count;
    QLabel* m_empty;
    QWidget* m_list;
    QVBoxLayout* m_rows;
};
