#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

// The terminal as start-up builds it, over the demo back office, walked
// through every screen an operator reaches in a day: sign-in, terminal
// choice, download, PIN, the sale screen empty, the PIN after locking, the
// sale screen with lines, the product detail, a pad, the save dialog, open
// tickets, split, customers, a split payment, the shift with its sheets and
// cash flows, receipts, settings, printers, kitchen screens and failed
// prints, in the light or the dark colour scheme. The visitor is called once
// per screen while it is shown.
class ScreenWalk {
public:
    using Visitor = std::function<void(const QString& name)>;

    explicit ScreenWalk(QSize size, bool lightTheme = true);
    ~ScreenWalk();

    // False, with error() saying where, when a screen could not be reached.
    bool run(const Visitor& visit);
    QString error() const { return m_error; }
    // The names visited so far, in order.
    const QStringList& visited() const { return m_visited; }

    // The window as shown now, with the dialogs and menus over it.
    QImage picture() const;
    // The window and every dialog or menu shown over it.
    QList<QWidget*> shownWindows() const;

    // A customer's name 10,000 characters long, which the demo back office
    // holds for the walk: no list may grow wider than the window for it.
    static QString longCustomerName();
    // The comment of the cash flow the walk records.
    static QString longComment();

private:
    struct Parts;
    bool walk();
    bool chooseScheme();
    bool reach(const QString& what, const std::function<bool()>& done, int timeoutMs = 15000);
    void show(const QString& name);
    void settle();

    std::unique_ptr<Parts> m_parts;
    QSize m_size;
    bool m_lightTheme = true;
    Visitor m_visit;
    QStringList m_visited;
    QString m_error;
};
