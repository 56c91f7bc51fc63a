#pragma once

#include <QCheckBox>
#include <QList>
#include <QPointer>

// A check box pressed with a finger: anywhere on its row, its text
// included, not only on its small box and the text's own outline; one
// without text is a finger wide. A label shown beside it (a setting's name)
// takes the tap too.
class TouchCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TouchCheckBox(QWidget* parent = nullptr);
    explicit TouchCheckBox(const QString& text, QWidget* parent = nullptr);

    // A tap on `label` presses the box.
    void takeTapsOf(QWidget* label);

protected:
    bool hitButton(const QPoint& pos) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QPointer<QWidget>> m_labels;
};
