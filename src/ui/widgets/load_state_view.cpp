/*
 * Stacks a progress ring and a failure block in one column and lets present() pick which of them
 * is visible. The constructor ends by calling present() with both flags false, so the view starts
 * hidden. A click on the button only emits retryRequested; nothing changes on screen until
 * present() is called again.
 */
#include "ui/widgets/load_state_view.h"

#include "ui/widgets/progress_indicator.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LoadStateView::LoadStateView(const Names& names, QWidget* parent)
    : QWidget(parent), m_progress(new ProgressIndicator()), m_failure(new QWidget(this)), m_message(new QLabel(m_failure))
{
    m_progress->setObjectName(names.progress);
    m_progressHolder = ProgressIndicator::centred(m_progress, this);
    m_message->setObjectName(names.message);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    auto* retry = new QPushButton(QStringLiteral("Reintentar"), m_failure);
    retry->setObjectName(names.retry);
    retry->setProperty("posRole", QStringLiteral("outlinedButton"));
    auto* failure = new QVBoxLayout(m_failure);
    failure->addWidget(m_message);
    failure->addWidget(retry, 0, Qt::AlignHCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 24, 0, 24);
    layout->addWidget(m_progressHolder);
    layout->addWidget(m_failure);
    connect(retry, &QPushButton::clicked, this, &LoadStateView::retryRequested);
    present(false, false, QString());
}

void LoadStateView::present(bool loading, bool failed, const QString& message)
{
    m_progressHolder->setVisible(loading);
    // Loading wins over failure: with both flags true, only the ring shows.
    m_failure->setVisible(!loading && failed);
    m_message->setText(message);
    setVisible(loading || failed);
}
