/*
 * Shows one customer's details read-only and lets the user leave or ask to edit. The dialog does
 * not open the form itself: it closes accepted for editing and rejected for going back, and
 * whoever opened it acts on that result. All texts are copied into labels during construction, so
 * the customer passed in is not needed afterwards.
 */
#include "features/customers/presentation/customer_info_dialog.h"

#include "ui/root/modal_scrim.h"
#include "ui/theme/icon_font.h"
#include "ui/widgets/back_button.h"
#include "ui/widgets/touch_scrolling.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Returns a row without a parent; the caller must put it in a layout, which then gives it its
// owner.
QWidget* detailRow(AppIcon sign, const QString& text, const QString& objectName)
{
    auto* row = new QWidget;
    auto* icon = new QLabel(row);
    setIconGlyph(icon, sign, 24);
    auto* label = new QLabel(text, row);
    label->setObjectName(objectName);
    // Long addresses and comments wrap onto more lines instead of widening the sheet.
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(icon);
    layout->addWidget(label, 1);
    return row;
}

} // namespace

// Joins the parts from street to postal code: "Calle 5", "Lima", "Lima" and "15001" give "Calle 5,
// Lima, Lima, 15001".
QString CustomerInfoDialog::addressLine(const Customer& customer)
{
    return QStringList{customer.address, customer.city, customer.state, customer.postalCode}.join(QStringLiteral(", "));
}

CustomerInfoDialog::CustomerInfoDialog(const Customer& customer, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("customerInfoDialog"));
    // The dialog is deleted after closing, so its result should be taken from its signals and not
    // from a pointer kept for later.
    setAttribute(Qt::WA_DeleteOnClose);
    // A tap beside the sheet closes it, as a look at a customer changes nothing.
    setProperty(ModalScrim::kClosesOnTapOutside, true);
    setMinimumWidth(420);

    auto* back = new BackButton(this);
    back->setObjectName(QStringLiteral("customerInfoBack"));
    auto* title = new QLabel(QStringLiteral("Información del cliente"), this);
    auto* header = new QHBoxLayout;
    header->addWidget(back);
    header->addWidget(title, 1);

    // Created without a parent because the scroll area takes ownership in setWidget.
    auto* body = new QWidget;
    auto* bodyLayout = new QVBoxLayout(body);
    auto* icon = new QLabel(body);
    const GlyphText glyph = glyphText(AppIcon::person, 64);
    icon->setText(glyph.text);
    // The glyph is a character of an icon font, so text and font must be set together.
    icon->setFont(glyph.font);
    icon->setAlignment(Qt::AlignCenter);
    auto* name = new QLabel(customer.name, body);
    name->setObjectName(QStringLiteral("customerInfoName"));
    name->setAlignment(Qt::AlignCenter);
    bodyLayout->addWidget(icon);
    bodyLayout->addWidget(name);
    bodyLayout->addWidget(detailRow(AppIcon::badge, customer.code, QStringLiteral("customerInfoCode")));
    bodyLayout->addWidget(detailRow(AppIcon::email, customer.email, QStringLiteral("customerInfoEmail")));
    bodyLayout->addWidget(detailRow(AppIcon::phone, customer.phone, QStringLiteral("customerInfoPhone")));
    bodyLayout->addWidget(detailRow(AppIcon::locationOn, addressLine(customer), QStringLiteral("customerInfoAddress")));
    // Only the comments row is left out when empty; the other rows appear even with blank text.
    if (!customer.comments.isEmpty())
        bodyLayout->addWidget(detailRow(AppIcon::notes, customer.comments, QStringLiteral("customerInfoComments")));
    // Takes up the spare height, so a short list of details stays at the top.
    bodyLayout->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    TouchScrolling::enable(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);

    auto* edit = new QPushButton(themedIcon(AppIcon::edit, QPalette::ButtonText),
                                 QStringLiteral("Editar información"), this);
    edit->setObjectName(QStringLiteral("customerInfoEdit"));
    edit->setProperty("posRole", QStringLiteral("textButton"));
    edit->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    // The stretch gives extra height to the details, and the edit button stays visible below them
    // while they scroll.
    layout->addWidget(scroll, 1);
    layout->addWidget(edit, 0, Qt::AlignRight);

    connect(back, &QToolButton::clicked, this, &QDialog::reject);
    // Accepted means "edit this customer" here, not that anything was saved.
    connect(edit, &QPushButton::clicked, this, &QDialog::accept);
}
