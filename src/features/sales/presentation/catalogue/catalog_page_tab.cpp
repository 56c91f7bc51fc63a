/*
 * Draws one tab and turns a click on it into either a plain tap or a menu of page options.
 * setFlags stores the flags that the rest reads: applyColors picks the ink from them, paintEvent
 * decides on the bar, and mouseReleaseEvent chooses between the tapped signal and openOptions. The
 * tab changes no page itself; the option chosen goes out as a signal for its owner to carry out.
 */
#include "features/sales/presentation/catalogue/catalog_page_tab.h"

#include "features/sales/presentation/catalogue/catalogue_icon.h"
#include "ui/theme/icon_font.h"
#include "ui/theme/theme_style.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

CatalogPageTab::CatalogPageTab(const QString& objectName, const QString& label, QWidget* parent)
    : QWidget(parent), m_label(new QLabel(label, this)), m_options(new QLabel(this)),
      m_bar(new QVariantAnimation(this))
{
    setObjectName(objectName);
    setMinimumHeight(40);
    m_label->setObjectName(objectName + QStringLiteral("Label"));
    // A page name is typed text, so markup in it must be shown as it stands and not be formatted.
    m_label->setTextFormat(Qt::PlainText);
    setCatalogueGlyph(m_options, CatalogueIcon::options, 18);
    m_options->setVisible(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->addStretch();
    layout->addWidget(m_label);
    layout->addWidget(m_options);
    layout->addStretch();
    m_bar->setStartValue(0.0);
    m_bar->setEndValue(1.0);
    m_bar->setDuration(800);
    // The animation only supplies a number from 0 to 1; each step asks for a repaint, and
    // paintEvent reads the value.
    connect(m_bar, &QVariantAnimation::valueChanged, this, [this] { update(); });
    applyColors();
}

void CatalogPageTab::setLabel(const QString& label)
{
    m_label->setText(label);
}

void CatalogPageTab::setIconLabel(CatalogueIcon icon)
{
    setCatalogueGlyph(m_label, icon, 24);
}

void CatalogPageTab::setFlags(Flags flags)
{
    // The bar grows only on the change from unselected to selected, so setting the same flags
    // again does not replay it.
    const bool newlySelected = flags.selected && !m_flags.selected;
    m_flags = flags;
    m_options->setVisible(flags.selected && flags.editMode);
    if (newlySelected)
        m_bar->start();
    applyColors();
    update();
}

// A lone page is both first and last, so it can be renamed but neither moved nor deleted.
bool CatalogPageTab::isAvailable(TabOption option, Flags flags)
{
    switch (option) {
    case TabOption::moveLeft: return !flags.isFirst;
    case TabOption::moveRight: return !flags.isLast;
    case TabOption::edit: return true;
    case TabOption::delete_: return !(flags.isFirst && flags.isLast);
    }
    return false;
}

// The colours go on the two labels and not on the tab, so setting them does not send the tab
// another style change and start changeEvent over.
void CatalogPageTab::applyColors()
{
    const ColorScheme& scheme = ThemeStyle::colorSchemeOf(this);
    const QColor ink = m_flags.selected ? scheme.primary : QColor(Qt::gray);
    m_label->setStyleSheet(QStringLiteral("color: %1;").arg(ThemeStyle::css(ink)));
    m_options->setStyleSheet(QStringLiteral("color: %1;").arg(ThemeStyle::css(ink)));
}

void CatalogPageTab::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A change of colour scheme reaches the tab as a new style sheet.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        applyColors();
}

void CatalogPageTab::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the tab and released outside does nothing.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (m_flags.selected && m_flags.editMode)
        openOptions();
    else
        Q_EMIT tapped();
}

void CatalogPageTab::openOptions()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pageTabMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (TabOption option : {TabOption::moveLeft, TabOption::moveRight, TabOption::edit, TabOption::delete_}) {
        QAction* action = menu->addAction(themedIcon(appIconOf(icon(option)), QPalette::WindowText),
                                          label(option));
        action->setObjectName(QStringLiteral("tabOption_") + enumName(option));
        action->setEnabled(isAvailable(option, m_flags));
        connect(action, &QAction::triggered, this, [this, option] { Q_EMIT optionChosen(option); });
    }
    // The size is taken once all the actions are in, as it depends on them. The menu opens
    // upwards: with a height of 120 and the tab's top at 700, it starts at 580.
    const QSize hint = menu->sizeHint();
    menu->popup(mapToGlobal(QPoint(0, -hint.height())));
}

void CatalogPageTab::paintEvent(QPaintEvent*)
{
    if (!m_flags.selected)
        return;
    QPainter painter(this);
    // The bar widens from the centre: at 0.5 on a tab 200 wide, it is 100 wide and starts at 50.
    // When no animation runs, it has its full width.
    const double extent = m_bar->state() == QAbstractAnimation::Running ? m_bar->currentValue().toDouble() : 1.0;
    const int barWidth = int(width() * extent);
    painter.fillRect(QRect((width() - barWidth) / 2, 0, barWidth, 2), ThemeStyle::colorSchemeOf(this).primary);
}
