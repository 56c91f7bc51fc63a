#pragma once

#include <QWidget>

#include <functional>

// A rounded tile filled with the colour of an article or category, its name
// centred in black or white, whichever reads on the colour.
class PlainProductTile : public QWidget {
    Q_OBJECT
public:
    PlainProductTile(const QString& name, std::function<void()> onTap, const QString& colorText, bool showIcon,
                     QWidget* parent = nullptr);

    QSize sizeHint() const override { return {140, 90}; }
    void setContent(const QString& name, const QString& colorText);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_name;
    std::function<void()> m_onTap;
    QColor m_color;
    bool m_showIcon;
};
