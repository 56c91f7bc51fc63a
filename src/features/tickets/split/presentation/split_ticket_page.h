#pragma once

#include <QWidget>

class SplitTicketView;

// The page of "/split-ticket" over its editor view; the keyboard's back
// asks before leaving, as the back arrow does.
class SplitTicketPage : public QWidget {
    Q_OBJECT
public:
    explicit SplitTicketPage(SplitTicketView* view, QWidget* parent = nullptr);

    SplitTicketView* view() const { return m_view; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    SplitTicketView* m_view;
};
