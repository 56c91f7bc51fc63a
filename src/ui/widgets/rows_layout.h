#pragma once

#include <QLayout>
#include <QList>

// A column of rows, each as tall as it wants to be at the column's width,
// from the top. Each row's height is measured once per width and kept until
// that row changes, so adding, replacing or removing one row of a long list
// measures that row alone (a box layout measures every row again, and its
// rows' wrapped texts with them).
class RowsLayout : public QLayout {
public:
    explicit RowsLayout(QWidget* parent = nullptr);
    ~RowsLayout() override;

    void insertWidget(int index, QWidget* widget);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    int minimumHeightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    int gap() const;
    int rowHeight(QLayoutItem* row, int width) const;

    QList<QLayoutItem*> m_rows;
};
