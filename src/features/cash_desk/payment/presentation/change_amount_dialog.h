#pragma once

#include "ui/widgets/dialog_frame.h"

#include <functional>

class LabeledTextField;
class QPushButton;

// Asks for a payment row's new amount, no higher than the most the row may
// take; "Cambiar" hands the amount over, "Cancelar" nothing.
class ChangeAmountDialog : public DialogFrame {
    Q_OBJECT
public:
    static inline const QString kInvalid = QStringLiteral("Ingresa un monto válido");
    static inline const QString kAboveTotal = QStringLiteral("El monto no puede ser mayor al total");

    ChangeAmountDialog(QWidget* parent, double amount, double maximum, std::function<void(double)> onChanged);

    static ChangeAmountDialog* open(QWidget* parent, double amount, double maximum,
                                    std::function<void(double)> onChanged);

private:
    void edited(const QString& text);

    double m_value;
    double m_maximum;
    std::function<void(double)> m_onChanged;
    LabeledTextField* m_field;
    QPushButton* m_change;
};
