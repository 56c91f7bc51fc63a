/*
 * Draws a shift's cash-closing report as a column of rows inside a card. present() stores the
 * input and, when it differs from the last one, throws away the rows and builds them anew from the
 * figures of CashClosingFigures. What is shown narrows in steps: closing and opening data for
 * everyone, money lines by permission, declared amounts and differences only when there are some.
 * Button clicks leave as signals, and resizing changes only the card's width and the buttons'
 * direction.
 */
#include "features/cash_desk/shift/presentation/cash_closing_view.h"

#include "core/formats/date_format.h"
#include "features/cash_desk/shift/domain/cash_closing_figures.h"
#include "model/catalog/payment_method.h"
#include "ui/theme/breakpoints.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

namespace {

// "$" and the value with two decimals, its minus sign after the "$".
QString moneyText(money::Cents cents)
{
    // The sign is split off first because integer division would lose it: -5 cents gives whole =
    // 5, then 0 and a padded 05, so "$-0.05".
    const money::Cents whole = cents < 0 ? -cents : cents;
    return QStringLiteral("$%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(whole / 100)
        .arg(whole % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

// Builds only the frame; the card stays empty until the first present().
CashClosingView::CashClosingView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cashClosingView"));
    m_card = new QFrame(this);
    m_card->setObjectName(QStringLiteral("cashClosingCard"));
    static_cast<QFrame*>(m_card)->setFrameShape(QFrame::StyledPanel);
    m_rows = new QVBoxLayout(m_card);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_card);
}

QString CashClosingView::timeText(const std::optional<QDateTime>& at)
{
    return at ? formatDateWithPattern(*at, u"dd/MM/yyyy HH:mm a") : QStringLiteral("--");
}

void CashClosingView::present(const Input& input)
{
    // m_input is empty before the first call and so equals no input: the first present() builds
    // the report even for default values.
    if (m_input == input)
        return;
    m_input = input;
    rebuild();
}

void CashClosingView::rebuild()
{
    // Old rows leave at once: none of them can be found or pressed again.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        // takeAt gives up the layout item but not its widget, so each is disposed of separately.
        // The widget goes through deleteLater because a rebuild may be running inside a click of
        // one of these very buttons.
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    // The old buttons are about to be deleted; a pointer left here would be used by layoutActions
    // at the next resize. It stays null for a closed shift.
    m_actions = nullptr;
    fillRows();
    // The page around it is told that the report's size changed.
    m_rows->invalidate();
    m_card->updateGeometry();
    updateGeometry();
}

// Needs m_input to be set, which present() does before rebuild(). The order of the sections
// matters, as each early return drops everything below it.
void CashClosingView::fillRows()
{
    const Input& in = *m_input;
    const Shift& shift = in.shift;

    if (!in.isClosed) {
        m_actions = new QWidget(m_card);
        auto* manage = new QPushButton(QStringLiteral("Gestión de tesorería"), m_actions);
        manage->setObjectName(QStringLiteral("manageCashFlowsButton"));
        manage->setProperty("posRole", QStringLiteral("outlinedButton"));
        auto* close = new QPushButton(QStringLiteral("Cerrar turno"), m_actions);
        close->setObjectName(QStringLiteral("closeShiftButton"));
        close->setProperty("posRole", QStringLiteral("filledButton"));
        connect(manage, &QPushButton::clicked, this, &CashClosingView::manageCashFlowsRequested);
        connect(close, &QPushButton::clicked, this, &CashClosingView::closeRequested);
        auto* actions = new QBoxLayout(QBoxLayout::LeftToRight, m_actions);
        actions->setContentsMargins(0, 0, 0, 0);
        actions->addWidget(manage);
        actions->addWidget(close);
        // Sets the direction now, since no resize event need follow a rebuild.
        layoutActions();
        m_rows->addWidget(m_actions);
    }

    addRow(QStringLiteral("closingNumber"),
           QStringLiteral("Número de cierre de caja: ") + (shift.folio ? QString::number(*shift.folio) : QString()),
           QString());
    addRow(QStringLiteral("openedBy"), QStringLiteral("Abierto: ") + shift.employee.name, timeText(shift.startTime));
    if (in.isClosed) {
        // Without a recorded closer, the employee who opened the shift is shown.
        const QString closer = shift.employeeClosed ? shift.employeeClosed->name : shift.employee.name;
        addRow(QStringLiteral("closedBy"), QStringLiteral("Cerrado: ") + closer, timeText(shift.endTime));
    }
    addDivider();
    addTitle(QStringLiteral("drawerTitle"), QStringLiteral("Cajón de efectivo"));

    // Worked out before the permission check because the start amount is shown to every employee.
    const CashClosingFigures f = CashClosingFigures::of(shift, in.deposits, in.outflows);
    addRow(QStringLiteral("startAmount"), QStringLiteral("Fondo de caja anterior"), moneyText(f.startAmount));
    if (in.isClosed)
        addRow(QStringLiteral("endAmount"), QStringLiteral("Fondo de caja final"),
               moneyText(money::toCents(shift.endAmount.value_or(0))));
    // An employee without the permission gets the drawer's opening fund, and the final one of a
    // closed shift, but no sales, expected cash or differences.
    if (!in.employee.allows(RolePermission::viewCashClosing))
        return;

    addRow(QStringLiteral("cashSales"), QStringLiteral("Cobros en efectivo"), moneyText(f.cashSales));
    addRow(QStringLiteral("deposits"), QStringLiteral("Depositado"), moneyText(f.deposits));
    addRow(QStringLiteral("outflows"), QStringLiteral("Pagos/Salidas"), moneyText(f.outflows));
    // Only the displayed value stops at 0. With a start of 50.00, no cash sales and outflows of
    // 80.00 it reads $0.00, while the total difference below still counts from -30.00.
    addRow(QStringLiteral("expectedCash"), QStringLiteral("Efectivo teórico en caja"),
           moneyText(std::max<money::Cents>(f.expectedCash, 0)), true);
    addDivider();
    addTitle(QStringLiteral("salesTitle"), QStringLiteral("Resumen de ventas"));
    addRow(QStringLiteral("grossSales"), QStringLiteral("Ventas brutas"), moneyText(f.grossSales), true);
    addRow(QStringLiteral("netSales"), QStringLiteral("Ventas netas"), moneyText(f.grossSales), true);
    // Rows are keyed by position (sales0, sales1), so two entries with the same method name still
    // get distinct object names.
    for (qsizetype i = 0; i < shift.payments.size(); ++i)
        addRow(QStringLiteral("sales%1").arg(i), shift.payments[i].paymentMethod,
               moneyText(money::toCents(shift.payments[i].amount)));
    // Nothing was declared, so there is nothing to compare and both remaining sections are left
    // out.
    if (shift.amounts.isEmpty())
        return;

    addDivider();
    addTitle(QStringLiteral("declaredTitle"), QStringLiteral("Cierre declarado por el empleado"));
    for (qsizetype i = 0; i < shift.amounts.size(); ++i)
        addRow(QStringLiteral("declared%1").arg(i), shift.amounts[i].paymentMethod,
               moneyText(money::toCents(shift.amounts[i].amount)));
    addDivider();
    addTitle(QStringLiteral("differenceTitle"), QStringLiteral("Descuadre"));
    // The same index reads amounts and differences, so the figures must hold one difference per
    // declared amount, in the same order.
    for (qsizetype i = 0; i < shift.amounts.size(); ++i) {
        const QString method = shift.amounts[i].paymentMethod;
        addRow(QStringLiteral("difference%1").arg(i),
               PaymentMethod::isCashName(method) ? QStringLiteral("Efectivo") : method,
               moneyText(f.differences[i]));
    }
    addRow(QStringLiteral("totalDifference"), QStringLiteral("Descuadre"), moneyText(f.totalDifference), true);
}

// The key is the stem of three object names: "cashSales" gives cashSalesRow, cashSalesLabel and
// cashSalesValue. Changing a key renames all three.
void CashClosingView::addRow(const QString& key, const QString& label, const QString& value, bool bold)
{
    auto* row = new QWidget(m_card);
    row->setObjectName(key + QStringLiteral("Row"));
    auto* left = new QLabel(label, row);
    left->setObjectName(key + QStringLiteral("Label"));
    auto* right = new QLabel(value, row);
    right->setObjectName(key + QStringLiteral("Value"));
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (bold) {
        QFont font = left->font();
        font.setBold(true);
        left->setFont(font);
        right->setFont(font);
    }
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    // The label takes all spare width, which keeps the values lined up at the right edge.
    layout->addWidget(left, 1);
    layout->addWidget(right);
    m_rows->addWidget(row);
}

void CashClosingView::addTitle(const QString& key, const QString& text)
{
    auto* title = new QLabel(text, m_card);
    title->setObjectName(key);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    title->setFont(font);
    m_rows->addWidget(title);
}

void CashClosingView::addDivider()
{
    auto* line = new QFrame(m_card);
    line->setFrameShape(QFrame::HLine);
    m_rows->addWidget(line);
}

void CashClosingView::layoutActions()
{
    // There are no buttons for a closed shift, nor before the first present(), yet resize events
    // still arrive.
    if (!m_actions)
        return;
    // Side by side, or one above the other on narrow windows.
    const bool narrow = Breakpoints::isNarrowerThan(this, Breakpoints::medium);
    const QBoxLayout::Direction direction = narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (auto* layout = qobject_cast<QBoxLayout*>(m_actions->layout()))
        layout->setDirection(direction);
}

void CashClosingView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutActions();
    // Fills the width on narrow windows; at most half the window from 731 on.
    const bool wide = !Breakpoints::isNarrowerThan(this, Breakpoints::expanded);
    // Measured on the whole window, not this widget: a window 1000 wide limits the card to 500.
    // The narrow case must set the maximum back, or an earlier limit would remain.
    const int windowWidth = window() ? window()->width() : width();
    m_card->setMaximumWidth(wide ? windowWidth / 2 : QWIDGETSIZE_MAX);
}
