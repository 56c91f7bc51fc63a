/*
 * Lays out one row per option and keeps each in a list, with a hash that leads from the row widget
 * back to its entry. A click on the box and a mouse release on the rest of the row both end in
 * optionToggled, and neither changes a tick by itself. The ticks come from showState, which the
 * owner calls with the new selection.
 */
#include "features/sales/presentation/product_detail/modifier_groups_view.h"

#include "ui/widgets/touch_check_box.h"
#include "core/formats/money_format.h"
#include "core/money/cents.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

ModifierGroupsView::ModifierGroupsView(const QList<Modifier>& groups, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("modifierGroups"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    for (const Modifier& group : groups) {
        auto* heading = new QLabel(group.name, this);
        QFont font = heading->font();
        font.setBold(true);
        heading->setFont(font);
        column->addWidget(heading);
        for (const ModifierOption& option : group.options) {
            auto* row = new QWidget(this);
            row->setCursor(Qt::PointingHandCursor);
            auto* line = new QHBoxLayout(row);
            auto* texts = new QVBoxLayout;
            texts->addWidget(new QLabel(option.name, row));
            // An option without a positive price gets no price label.
            if (money::toMicros(option.price) > 0) {
                auto* price = new QLabel(formatShortestMoney(option.price), row);
                price->setObjectName(checkBoxName(group, option) + QStringLiteral("Price"));
                texts->addWidget(price);
            }
            line->addLayout(texts, 1);
            auto* box = new TouchCheckBox(row);
            box->setObjectName(checkBoxName(group, option));
            line->addWidget(box);
            // The click handler captures the index, not a reference to the entry, because later
            // appends may move the list's entries in memory.
            const qsizetype index = m_rows.size();
            m_rows.append({group, option, box});
            m_rowOf.insert(row, index);
            row->installEventFilter(this);
            // The box shows the state, never its own click.
            connect(box, &QCheckBox::clicked, this, [this, index] {
                // Qt has flipped the box by the time clicked arrives, so this puts the old tick
                // back until showState sets the new one. setChecked doesn't emit clicked, so the
                // handler can't call itself.
                m_rows.at(index).box->setChecked(!m_rows.at(index).box->isChecked());
                Q_EMIT optionToggled(m_rows.at(index).group, m_rows.at(index).option);
            });
            column->addWidget(row);
        }
    }
}

QString ModifierGroupsView::checkBoxName(const Modifier& group, const ModifierOption& option)
{
    // Group 3 with option 7 gives "option_3_7", and the price label of that row is
    // "option_3_7Price".
    return QStringLiteral("option_%1_%2").arg(group.id).arg(option.id);
}

void ModifierGroupsView::showState(const ProductDetailState& state)
{
    for (const Row& row : m_rows) {
        bool chosen = false;
        for (const Modifier& group : state.modifiersSelected) {
            // Group and option must both match, so an option that appears in two groups is ticked
            // only where it was chosen.
            if (group.id == row.group.id && group.options.contains(row.option))
                chosen = true;
        }
        row.box->setChecked(chosen);
    }
}

bool ModifierGroupsView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && m_rowOf.contains(watched)) {
        const Row& row = m_rows.at(m_rowOf.value(watched));
        Q_EMIT optionToggled(row.group, row.option);
        // The release is used up here and goes no further.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
