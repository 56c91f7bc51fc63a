/*
 * Shows a lock, a notice and a button that opens the open-shift sheet with a controller of its
 * own. When the sheet is accepted the context's reloadAppPrefs hook is called; a rejected sheet
 * has no effect here. The sheet is not stored but looked up among the view's children.
 */
#include "features/sales/presentation/open_shift/shift_closed_view.h"

#include "features/sales/presentation/open_shift/open_shift_controller.h"
#include "features/sales/presentation/open_shift/open_shift_dialog.h"
#include "ui/theme/icon_font.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/bottom_sheet.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ShiftClosedView::ShiftClosedView(const SaleScreenContext& context, ControllerFactory newController, QWidget* parent)
    : QWidget(parent), m_context(context), m_newController(std::move(newController))
{
    setObjectName(QStringLiteral("shiftClosedView"));
    auto* icon = new QLabel(this);
    // The icon is a character of an icon font, so its text and font have to be set together.
    const GlyphText glyph = glyphText(AppIcon::lock, 96);
    icon->setText(glyph.text);
    icon->setFont(glyph.font);
    icon->setAlignment(Qt::AlignCenter);
    auto* title = new QLabel(QStringLiteral("El turno está cerrado"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);
    auto* text = new QLabel(QStringLiteral("Abra el turno para comenzar a vender"), this);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    auto* open = new QPushButton(QStringLiteral("Abrir turno"), this);
    open->setObjectName(QStringLiteral("openShiftFromSaleButton"));
    open->setProperty("posRole", QStringLiteral("filledButton"));

    auto* column = new QVBoxLayout(this);
    column->addStretch();
    column->addWidget(icon);
    column->addWidget(title);
    column->addWidget(text);
    column->addSpacing(Spacing::large);
    column->addWidget(open, 0, Qt::AlignCenter);
    column->addStretch();
    connect(open, &QPushButton::clicked, this, &ShiftClosedView::openSheet);
}

// Finds the sheet by type among direct children, which relies on openSheet making this view its
// parent. A closed sheet awaiting deletion can still be found, hence the isVisible test in
// openSheet.
OpenShiftDialog* ShiftClosedView::dialog() const
{
    return findChild<OpenShiftDialog*>(QString(), Qt::FindDirectChildrenOnly);
}

void ShiftClosedView::openSheet()
{
    const OpenShiftDialog* shown = dialog();
    // A second click while the sheet is up does nothing, and an empty factory is not called.
    if ((shown && shown->isVisible()) || !m_newController)
        return;
    // Each sheet gets a new controller, because the dialog closes its controller when destroyed.
    auto* sheet = new OpenShiftDialog(this, m_newController(), m_context);
    // Only an opened shift closes the sheet accepted.
    connect(sheet, &QDialog::accepted, this, [this] {
        if (!m_context.hooks.reloadAppPrefs)
            return;
        // Nothing waits for the reload; the handle is dropped while the task runs on.
        QCoro::Task<void> reload = m_context.hooks.reloadAppPrefs();
    });
    BottomSheet::open(sheet);
}
