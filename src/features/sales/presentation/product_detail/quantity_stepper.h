#pragma once

#include <QWidget>

class QLineEdit;

// Minus, the quantity, plus. The quantity is a whole number from 1 to 999;
// a typed text outside that leaves the quantity as it was.
class QuantityStepper : public QWidget {
    Q_OBJECT
public:
    explicit QuantityStepper(qint64 initial = 1, QWidget* parent = nullptr);

    qint64 value() const { return m_value; }

Q_SIGNALS:
    void valueChanged(qint64 value);

private:
    void step(qint64 by);
    void typed(const QString& text);

    qint64 m_value;
    QLineEdit* m_field;
};
