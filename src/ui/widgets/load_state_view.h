#pragma once

#include <QWidget>

class ProgressIndicator;
class QLabel;
class QPushButton;

// The body a page shows while its data loads (a centred progress ring) or
// after the load failed (the message and "Reintentar"); hidden otherwise.
class LoadStateView : public QWidget {
    Q_OBJECT
public:
    // The names its parts take, for tests and for the page's own look-ups.
    struct Names {
        QString progress;
        QString message;
        QString retry;
    };
    explicit LoadStateView(const Names& names, QWidget* parent = nullptr);

    void present(bool loading, bool failed, const QString& message);

Q_SIGNALS:
    void retryRequested();

private:
    ProgressIndicator* m_progress;
    QWidget* m_progressHolder;
    QWidget* m_failure;
    QLabel* m_message;
};
