#include "features/cash_desk/shift/presentation/closed_shifts_list.h"
#include "ui/theme/icon_font.h"
#include "ui/widgets/back_button.h"

#include "features/cash_desk/shift/presentation/closed_shifts_controller.h"
#include "ui/widgets/touch_scrolling.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

ClosedShiftsList::ClosedShiftsList(QWidget* parent, std::shared_ptr<ClosedShiftsController> controller)
    : QDialog(parent), m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("closedShiftsList"));
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* header = new QHBoxLayout();
    auto* back = new BackButton(this);
    back->setObjectName(QStringLiteral("closedShiftsBackButton"));
    auto* title = new QLabel(QStringLiteral("Caja"), this);
    title->setObjectName(QStringLiteral("closedShiftsTitle"));
    header->addWidget(back);
    header->addWidget(title, 1);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("closedShiftsProgress"));
    m_progress->setRange(0, 0);
    auto* rows = new QWidget();
    m_rows = new QVBoxLayout(rows);
    m_rows->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    TouchScrolling::enable(scroll);
    scroll->setWidget(rows);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(m_progress);
    layout->addWidget(scroll, 1);
    connect(back, &BackButton::clicked, this, &QDialog::reject);
    connect(m_controller.get(), &ControllerBase::stateChanged, this, &ClosedShiftsList::render);
    render();
}

void ClosedShiftsList::render()
{
    const ClosedShiftsState& s = m_controller->state();
    m_progress->setVisible(s.status == BlocDataStatus::loading);
    const QList<Shift> shown = s.status == BlocDataStatus::loading ? QList<Shift>{} : s.shifts;
    if (shown == m_shown)
        return;
    m_shown = shown;
    while (m_rows->count() > 1) {
        QLayoutItem* item = m_rows->takeAt(0);
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const Shift& shift = shown[i];
        auto* row = new QPushButton(iconFromGlyph(AppIcon::history, palette().color(QPalette::WindowText), 24),
                                    ClosedShiftsController::rowTitle(shift) + u'\n'
                                        + ClosedShiftsController::rowSubtitle(shift),
                                    this);
        row->setIconSize(QSize(24, 24));
        row->setMinimumHeight(56);
        row->setObjectName(QStringLiteral("closedShiftRow%1").arg(shift.id));
        row->setFlat(true);
        row->setStyleSheet(QStringLiteral("text-align: left; padding: 8px; border-bottom: 1px solid palette(mid);"));
        connect(row, &QPushButton::clicked, this, [this, shift] { Q_EMIT shiftChosen(shift); });
        m_rows->insertWidget(m_rows->count() - 1, row);
    }
}
