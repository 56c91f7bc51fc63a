#pragma once

#include <QWidget>

class BackButton;
class QHBoxLayout;
class ElidedLabel;

// The bar at the top of a page: the back button, the title and, at the
// end, the page's own actions. By default the back button pops the route;
// a page that must decide first turns that off and listens to backRequested.
class AppBar : public QWidget {
    Q_OBJECT
public:
    explicit AppBar(const QString& title, QWidget* parent = nullptr);

    BackButton* backButton() const { return m_back; }
    ElidedLabel* titleLabel() const { return m_title; }
    void setTitle(const QString& title);
    // Adds a widget after the title, at the bar's end.
    void addAction(QWidget* action);
    void setPopsRoute(bool pops) { m_popsRoute = pops; }

Q_SIGNALS:
    void backRequested();

private:
    BackButton* m_back;
    ElidedLabel* m_title;
    QHBoxLayout* m_row;
    bool m_popsRoute = true;
};
