#pragma once

#include "features/sales/presentation/product_detail/product_detail_state.h"

#include <QHash>
#include <QWidget>

class QCheckBox;

// Each modifier group of the line with its options, ticked when chosen. Any
// number of options may be chosen, none included.
class ModifierGroupsView : public QWidget {
    Q_OBJECT
public:
    ModifierGroupsView(const QList<Modifier>& groups, QWidget* parent = nullptr);

    void showState(const ProductDetailState& state);

    static QString checkBoxName(const Modifier& group, const ModifierOption& option);

Q_SIGNALS:
    void optionToggled(const Modifier& group, const ModifierOption& option);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        Modifier group;
        ModifierOption option;
        QCheckBox* box;
    };

    QList<Row> m_rows;
    // A row widget and the index of its entry in m_rows.
    QHash<QObject*, qsizetype> m_rowOf;
};
