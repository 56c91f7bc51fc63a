#pragma once

#include <QWidget>

class QVariantAnimation;

// The turning ring shown while something loads; it turns only while shown.
// Placed with centred(), it sits in the middle of the space it is given.
class ProgressIndicator : public QWidget {
    Q_OBJECT
public:
    explicit ProgressIndicator(QWidget* parent = nullptr, int diameter = 40);

    // A widget that fills its space and holds the indicator in its centre.
    static QWidget* centred(ProgressIndicator* indicator, QWidget* parent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_diameter;
    QVariantAnimation* m_turn;
};
