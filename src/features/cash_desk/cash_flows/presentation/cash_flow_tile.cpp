/*
 * Shows one cash flow as a row, with time, type and amount struck through when it is disabled.
 * Dragging to the left lays a delete button over the right half; pressing it shuts the tile and
 * emits deleteRequested, and the cancelling itself is left to the receiver. The tile keeps a copy
 * of its cash flow and does not refresh it, so a change needs a new tile.
 */
#include "features/cash_desk/cash_flows/presentation/cash_flow_tile.h"

#include "core/formats/date_format.h"
#include "core/formats/money_format.h"
#include "ui/theme/icon_font.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/request_hold.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// How far the tile must be dragged towards its start to slide open.
constexpr int kSlideDistance = 40;

QLabel* tileLabel(const QString& text, const QString& objectName, bool struck, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    QFont font = label->font();
    font.setStrikeOut(struck);
    label->setFont(font);
    return label;
}

} // namespace

CashFlowTile::CashFlowTile(const CashFlow& cashFlow, bool deleting, QWidget* parent)
    : QWidget(parent), m_cashFlow(cashFlow)
{
    setObjectName(QStringLiteral("cashFlowTile%1").arg(cashFlow.id));
    const bool struck = cashFlow.disabled;
    // Shown in local time; without a creation time the label is empty.
    const QString time = cashFlow.createdAt ? formatDateWithPattern(cashFlow.createdAt->toLocalTime(), u"HH:mm")
                                            : QString();
    auto* leading = tileLabel(time, QStringLiteral("cashFlowTime"), struck, this);
    auto* texts = new QVBoxLayout();
    texts->addWidget(tileLabel(label(cashFlow.type), QStringLiteral("cashFlowType"), struck, this));
    if (!cashFlow.comments.isEmpty()) {
        // A long comment is cut inside the row and never pushes the amount away.
        auto* comments = new ElidedLabel(cashFlow.comments, this);
        comments->setObjectName(QStringLiteral("cashFlowComments"));
        texts->addWidget(comments);
    }
    auto* amount = tileLabel(formatMoney(cashFlow.amount), QStringLiteral("cashFlowAmount"), struck, this);
    auto* row = new QHBoxLayout(this);
    row->addWidget(leading);
    row->addLayout(texts, 1);
    row->addWidget(amount);
    // Its own cancellation under way: its own busy bar, and no second one.
    auto* hold = new RequestHold(this);
    if (deleting) {
        QProgressBar* progress = hold->makeIndicator(this, QStringLiteral("cashFlowDeleting"));
        progress->setMaximumWidth(40);
        row->addWidget(progress);
    }

    // A disabled cash flow gets no button. m_delete then stays null, and the slide methods treat
    // the tile as shut.
    if (!cashFlow.disabled) {
        m_delete = new QPushButton(iconFromGlyph(AppIcon::deleteBin, Qt::white, 24), QStringLiteral("Eliminar"), this);
        m_delete->setMinimumHeight(48);
        m_delete->setObjectName(QStringLiteral("deleteCashFlow%1").arg(cashFlow.id));
        m_delete->setStyleSheet(QStringLiteral("background: #F44336; color: white;"));
        // The button is in no layout; setSlidOpen places it by hand over the row.
        m_delete->hide();
        hold->guard(m_delete);
        connect(m_delete, &QPushButton::clicked, this, [this] {
            // Shut before the signal, as the receiver may have this tile replaced.
            setSlidOpen(false);
            Q_EMIT deleteRequested(m_cashFlow);
        });
    }
    hold->setHeld(deleting);
}

bool CashFlowTile::isSlidOpen() const
{
    return m_delete && m_delete->isVisible();
}

void CashFlowTile::setSlidOpen(bool open)
{
    if (!m_delete)
        return;
    // The button takes what the halving leaves over, so it reaches the right edge: at a width of
    // 301 it starts at 150 and is 151 wide.
    m_delete->setGeometry(width() / 2, 0, width() - width() / 2, height());
    m_delete->setVisible(open);
    if (open)
        m_delete->raise();
}

void CashFlowTile::mousePressEvent(QMouseEvent* event)
{
    m_pressX = event->position().toPoint().x();
    QWidget::mousePressEvent(event);
}

void CashFlowTile::mouseReleaseEvent(QMouseEvent* event)
{
    const int x = event->position().toPoint().x();
    // Each release sets m_pressX back to -1, so a further release without a new press is ignored.
    if (m_pressX >= 0) {
        // Pressed at 200, a release at 160 opens the tile and one at 161 does not. An open tile is
        // shut by a drag the other way, a plain tap or any movement too short to open it.
        if (m_pressX - x >= kSlideDistance)
            setSlidOpen(true);
        else if (x - m_pressX >= kSlideDistance || isSlidOpen())
            setSlidOpen(false);
    }
    m_pressX = -1;
    QWidget::mouseReleaseEvent(event);
}

void CashFlowTile::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Opening it again only fits the button to the new size, which no layout does for it.
    if (isSlidOpen())
        setSlidOpen(true);
}
