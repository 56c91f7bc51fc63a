#pragma once

#include "features/cash_desk/receipts/domain/receipts_day_group.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class ReceiptsController;
class ReceiptTile;

// The receipts by day under a search box: one section per day, its header
// pinned at the top while its receipts scroll by. Reaching the end of the
// list asks for the next page, and so does a list too short to scroll, until
// it scrolls or the last page came.
class ReceiptsList : public QWidget {
    Q_OBJECT
public:
    ReceiptsList(ReceiptsController* controller, qint64 restaurantId, QWidget* parent = nullptr);

    // Marks the selected receipt; only a wide window shows the mark.
    void refreshSelection();

Q_SIGNALS:
    void receiptTapped(const Receipt& receipt);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    void showGroups(const QList<ReceiptsDayGroup>& groups);
    void rebuild(const QList<ReceiptsDayGroup>& groups);
    QWidget* addSection(const QString& date);
    void addTile(QWidget* section, const Receipt& receipt);
    void onScrolled(int value);
    void placePinnedHeader();
    void fillView();

    QPointer<ReceiptsController> m_controller;
    qint64 m_restaurantId;
    QStackedWidget* m_content;
    QProgressBar* m_progress;
    QLabel* m_empty;
    QScrollArea* m_scroll;
    QWidget* m_sectionsHost;
    QVBoxLayout* m_sections;
    QProgressBar* m_nextProgress;
    QLabel* m_pinned;
    QList<ReceiptsDayGroup> m_shown;
    QList<QWidget*> m_sectionWidgets;
    QList<ReceiptTile*> m_tiles;
};
