/*
 * Lays out a back button, a stretching title and appended actions in one row. A press on back
 * emits backRequested first; only then is m_popsRoute read, so a listener can still change it
 * before the route is popped.
 */
#include "ui/widgets/app_bar.h"

#include "ui/router/app_router.h"
#include "ui/widgets/back_button.h"
#include "ui/widgets/elided_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

AppBar::AppBar(const QString& title, QWidget* parent)
    : QWidget(parent), m_back(new BackButton(this)), m_title(new ElidedLabel(title, this)), m_row(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("appBar"));
    m_back->setObjectName(QStringLiteral("backButton"));
    m_title->setObjectName(QStringLiteral("appBarTitle"));
    QFont font = m_title->font();
    font.setPointSizeF(font.pointSizeF() * 1.3);
    m_title->setFont(font);
    m_row->setContentsMargins(4, 4, 8, 4);
    m_row->addWidget(m_back);
    m_row->addWidget(m_title, 1);
    connect(m_back, &BackButton::clicked, this, [this] {
        // A listener may delete the bar during the signal; this pointer then turns null and no
        // member is read.
        const QPointer<AppBar> alive(this);
        Q_EMIT backRequested();
        if (alive && m_popsRoute) {
            if (AppRouter* router = AppRouter::of(this))
                router->pop();
        }
    });
}

void AppBar::setTitle(const QString& title)
{
    m_title->setFullText(title);
}

void AppBar::addAction(QWidget* action)
{
    m_row->addWidget(action);
}
