/*
 * Lays out the support screen: a fixed bar with back button and title, above a scrolling column of
 * pictures, text and one tile per contact. A tapped tile calls launchContact, which asks
 * contactLink for a URL and passes it to the launcher. The constructor and each resize call
 * fitContent, which sets the column's width from the window's.
 */
#include "features/session/support/presentation/support_page.h"

#include "ui/router/app_router.h"
#include "features/session/support/domain/contact_link.h"
#include "features/session/support/presentation/contact_tile.h"
#include "platform/url/url_launcher.h"
#include "ui/widgets/back_button.h"
#include "ui/widgets/touch_scrolling.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel* picture(const QString& path, int width, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Only the width is given; the height follows from the picture's proportions.
    label->setPixmap(QPixmap(path).scaledToWidth(width, Qt::SmoothTransformation));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The text is escaped first, so that characters such as "<" or "&" show as written instead of
// being read as markup.
QLabel* paragraph(const QString& text, QWidget* parent)
{
    // QLabel cannot justify plain text; rich text can.
    auto* label = new QLabel(QStringLiteral("<div align=\"justify\">%1</div>").arg(text.toHtmlEscaped()), parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    return label;
}

} // namespace

SupportPage::SupportPage(SupportInfo info, std::shared_ptr<UrlLauncher> launcher, QWidget* parent)
    : QWidget(parent), m_info(std::move(info)), m_launcher(std::move(launcher)), m_scroll(new QScrollArea(this)),
      m_content(new QWidget)
{
    setObjectName(QStringLiteral("supportPage"));

    auto* bar = new QHBoxLayout;
    auto* back = new BackButton(this);
    back->setObjectName(QStringLiteral("supportBack"));
    connect(back, &QToolButton::clicked, this, [this] {
        // The router is looked up at the click, not at construction; without one the button does
        // nothing.
        if (AppRouter* router = AppRouter::of(this))
            router->pop();
    });
    auto* title = new QLabel(kTitle, this);
    title->setObjectName(QStringLiteral("supportTitle"));
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    title->setFont(titleFont);
    bar->addWidget(back);
    bar->addWidget(title, 1);
    bar->addSpacing(back->sizeHint().width()); // keeps the title centred

    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(20, 0, 20, 0);
    column->setSpacing(0);
    column->addWidget(picture(QStringLiteral(":/assets/img/assistence.png"), 271, m_content));
    column->addWidget(paragraph(kHelpText, m_content));
    column->addSpacing(20);
    for (const SupportContact& contact : m_info.contacts) {
        auto* tile = new ContactTile(contact, m_content);
        // The contact is captured by value, since the loop's reference is gone by the time a tile
        // is tapped.
        connect(tile, &ContactTile::clicked, this, [this, contact] { launchContact(contact.type, contact.value); });
        column->addWidget(tile);
    }
    column->addSpacing(20);
    QLabel* address = paragraph(QStringLiteral("Dirección: ") + m_info.address, m_content);
    address->setObjectName(QStringLiteral("supportAddress"));
    column->addWidget(address);
    column->addSpacing(20);
    column->addWidget(picture(QStringLiteral(":/assets/img/footer_logo.png"), 200, m_content));
    column->addSpacing(10);

    // The scroll area stretches the holder to its own width, while m_content keeps its fixed width
    // and sits centred inside. The layout also gives m_content, created without a parent, its
    // owner.
    auto* holder = new QWidget;
    auto* centred = new QHBoxLayout(holder);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addWidget(m_content, 0, Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setWidget(holder);
    m_scroll->setWidgetResizable(true);
    TouchScrolling::enable(m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);
    // Sets a first width before any resize event arrives.
    fitContent();
}

void SupportPage::launchContact(ContactType type, const QString& value)
{
    const std::optional<QUrl> link = contactLink(type, value, m_info);
    if (!link) {
        qInfo().noquote() << "Nothing to do";
        return;
    }
    // A link that no application takes is not reported.
    m_launcher->launch(*link);
}

void SupportPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitContent();
}

void SupportPage::fitContent()
{
    // The window's width decides, not the page's own. At 730 the column takes all 730; at 1000 it
    // takes 600. The integer division rounds down, so 731 gives 438.
    const int windowWidth = window()->width();
    const int width = windowWidth > kMediumUpper ? windowWidth * 6 / 10 : windowWidth;
    m_content->setFixedWidth(width);
}
