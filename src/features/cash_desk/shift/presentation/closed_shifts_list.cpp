/*
 * Lists the closed shifts as tappable rows in a window-modal sheet. The controller's state drives
 * render(), which rebuilds the rows only when the list to show has changed, and a tap emits
 * shiftChosen with that row's shift. The load is not started here: whoever opens the sheet asks
 * the controller for it.
 */
#include "features/cash_desk/shift/presentation/closed_shifts_list.h"
#include "ui/theme/icon_font.h"
#include "ui/widgets/back_button.h"
#include "ui/widgets/bottom_sheet.h"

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
    // A range of 0 to 0 makes the bar a busy indicator without a percentage.
    m_progress->setRange(0, 0);
    auto* rows = new QWidget();
    rows->setObjectName(QStringLiteral("closedShiftsRows"));
    m_rows = new QVBoxLayout(rows);
    // The stretch stays the last item of the layout and keeps the rows at the top. render() relies
    // on it when it clears and inserts.
    m_rows->addStretch();
    auto* scroll = new QScrollArea(this);
    m_scroll = scroll;
    // One frame, the sheet's: the list lies on the sheet's own fill.
    scroll->setObjectName(QStringLiteral("closedShiftsScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("#closedShiftsScroll, #closedShiftsRows { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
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

QSize ClosedShiftsList::sizeHint() const
{
    return BottomSheet::hintWithWholeColumn(QDialog::sizeHint(), m_scroll);
}

void ClosedShiftsList::render()
{
    const ClosedShiftsState& s = m_controller->state();
    m_progress->setVisible(s.status == BlocDataStatus::loading);
    // While loading the list counts as empty, so old rows go away; after a failure the state's
    // earlier shifts are shown again.
    const QList<Shift> shown = s.status == BlocDataStatus::loading ? QList<Shift>{} : s.shifts;
    // Without this check each state change would rebuild every row. m_shown starts empty, so the
    // first render() in the constructor returns here unless the controller already has shifts.
    if (shown == m_shown)
        return;
    m_shown = shown;
    // Stops at one item, which is the stretch.
    while (m_rows->count() > 1) {
        QLayoutItem* item = m_rows->takeAt(0);
        if (QWidget* widget = item->widget()) {
            // Hidden and unparented at once, so the row no longer counts in the sheet, but deleted
            // later, as it may still be handling the event that led here. takeAt() hands over the
            // layout item, which is deleted separately and does not own the widget.
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const Shift& shift = shown[i];
        auto* row = new QPushButton(themedIcon(AppIcon::history, QPalette::WindowText),
                                    ClosedShiftsController::rowTitle(shift) + u'\n'
                                        + ClosedShiftsController::rowSubtitle(shift),
                                    this);
        row->setIconSize(QSize(24, 24));
        row->setMinimumHeight(56);
        row->setObjectName(QStringLiteral("closedShiftRow%1").arg(shift.id));
        row->setFlat(true);
        row->setStyleSheet(QStringLiteral("text-align: left; padding: 8px; border-bottom: 1px solid palette(mid);"));
        // Captures a copy of the shift, since the reference points into a list that is gone when
        // the tap comes.
        connect(row, &QPushButton::clicked, this, [this, shift] { Q_EMIT shiftChosen(shift); });
        // One before the end, ahead of the stretch: with two rows in place the count is 3 and the
        // new row goes to index 2, which keeps the order of the list.
        m_rows->insertWidget(m_rows->count() - 1, row);
        // Shown now, not on the layout's next turn, so that the sheet
        // measures it below.
        row->show();
    }
    // The list came after the sheet opened: the sheet grows to hold it.
    if (isVisible())
        BottomSheet::place(this);
}
