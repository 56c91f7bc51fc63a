#include "features/settings/presentation/settings_screen/title_bar.h"

#include "ui/router/app_router.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

QWidget* buildTitleBar(const QString& title, QWidget* page)
{
    auto* appBar = new QWidget(page);
    appBar->setObjectName(QStringLiteral("appBar"));
    auto* back = new QToolButton(appBar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setArrowType(Qt::LeftArrow);
    back->setAutoRaise(true);
    auto* label = new QLabel(title, appBar);
    label->setObjectName(QStringLiteral("appBarTitle"));
    QFont titleFont = label->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    label->setFont(titleFont);
    auto* layout = new QHBoxLayout(appBar);
    layout->addWidget(back);
    layout->addWidget(label, 1);
    QObject::connect(back, &QToolButton::clicked, appBar, [page = QPointer<QWidget>(page)] {
        if (AppRouter* router = page ? AppRouter::of(page) : nullptr)
            router->pop();
    });
    return appBar;
}
