#pragma once

#include "model/enums/tab_option.h"

#include "features/sales/presentation/catalogue/catalogue_icon.h"

#include <QWidget>

class QLabel;
class QMenu;
class QVariantAnimation;

// One tab of the catalogue's tab row. Selected, it shows a bar along its
// top; selected in edit mode, a tap opens its options instead.
class CatalogPageTab : public QWidget {
    Q_OBJECT
public:
    struct Flags {
        bool isFirst = false;
        bool isLast = false;
        bool selected = false;
        bool editMode = false;
    };

    CatalogPageTab(const QString& objectName, const QString& label, QWidget* parent = nullptr);

    void setFlags(Flags flags);
    void setLabel(const QString& label);
    // Shows the icon as the label's glyph, in the label's colour.
    void setIconLabel(CatalogueIcon icon);
    static bool isAvailable(TabOption option, Flags flags);

Q_SIGNALS:
    void tapped();
    void optionChosen(TabOption option);

protected:
    void changeEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void openOptions();
    void applyColors();

    Flags m_flags;
    QLabel* m_label;
    QLabel* m_options;
    QVariantAnimation* m_bar;
};
