#pragma once

#include "core/money/cents.h"
#include "model/cash/shift.h"
#include "model/staff/employee.h"

#include <QWidget>

class QVBoxLayout;

// The cash-closing report of one shift, on screen. The money lines show
// only to an employee with the cash-closing permission; the actions only
// for the current (not closed) shift.
class CashClosingView : public QWidget {
    Q_OBJECT
public:
    struct Input {
        bool isClosed = false;
        Shift shift;
        money::Cents deposits = 0;
        money::Cents outflows = 0;
        Employee employee; // the current one, for the permission
        bool operator==(const Input&) const = default;
    };

    explicit CashClosingView(QWidget* parent = nullptr);

    // Rebuilds the report; an equal input changes nothing.
    void present(const Input& input);

    // "dd/MM/yyyy HH:mm a"; "--" for a missing time.
    static QString timeText(const std::optional<QDateTime>& at);

Q_SIGNALS:
    void manageCashFlowsRequested();
    void closeRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void fillRows();
    void addRow(const QString& key, const QString& label, const QString& value, bool bold = false);
    void addTitle(const QString& key, const QString& text);
    void addDivider();
    void layoutActions();

    std::optional<Input> m_input;
    QWidget* m_card = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QWidget* m_actions = nullptr;
};
