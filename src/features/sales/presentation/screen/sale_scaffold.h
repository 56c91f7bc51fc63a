#pragma once

#include "features/sales/presentation/screen/sale_screen_context.h"
#include "ui/widgets/cover_picture.h"

#include <QWidget>

class AppDrawer;
class QProgressBar;
class QStackedLayout;
class SaleView;

// The frame of the working terminal around the sale screen: the
// background, a progress indicator until the categories have loaded, the
// drawer, the order type's default, and the PIN asked again when the
// application comes back from the background.
class SaleScaffold : public QWidget {
    Q_OBJECT
public:
    SaleScaffold(const SaleScreenContext& context, QWidget* parent = nullptr);

    SaleView* saleView() const { return m_saleView; }
    CoverPicture& background() { return m_background; }
    AppDrawer* drawer() const { return m_drawer; }

    void openDrawer();
    void closeDrawer();
    bool isDrawerOpen() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    void placeDrawer();
    void failedPrintsChanged();
    void showPrintingNotice(const QString& text);

    const SaleScreenContext& m_context;
    CoverPicture m_background;
    QStackedLayout* m_stack;
    QWidget* m_loading;
    SaleView* m_saleView;
    QWidget* m_scrim;
    AppDrawer* m_drawer;
    bool m_watchingLifecycle = false;
    int m_failedPrints = 0;
    bool m_lookedAtFailedPrints = false;
};
