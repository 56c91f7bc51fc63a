#pragma once

#include "model/catalog/catalog_page_cell.h"

#include <QFrame>

#include <optional>

class QToolButton;

// A filled place of a quick-access page. Outside edit mode a tap reports
// the cell; in edit mode it can be dragged (as soon as the pointer moves)
// and has a small remove button.
class CatalogCellTile : public QFrame {
    Q_OBJECT
public:
    // `shown` is the sale data's article of an article cell; absent when
    // the sale data does not hold it (then the stored copy shows, dimmed).
    CatalogCellTile(const CatalogPageCell& cell, const std::optional<Article>& shown, bool editMode,
                    QWidget* parent = nullptr);

    const CatalogPageCell& cell() const { return m_cell; }
    const std::optional<Article>& shownArticle() const { return m_shown; }
    // While dragged the place looks empty.
    void setDragging(bool dragging);
    // The tile as the dragged copy shows it.
    QPixmap dragImage(QSize size) const;

Q_SIGNALS:
    void tapped();
    void removeRequested();
    void dragStarted(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintTile(QPainter* painter, const QRect& rect, bool marker) const;

    CatalogPageCell m_cell;
    std::optional<Article> m_shown;
    bool m_editMode;
    bool m_pressed = false;
    bool m_dragging = false;
    QToolButton* m_remove = nullptr;
};
