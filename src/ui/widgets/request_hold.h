#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QProgressBar;
class QWidget;

// Holds a page still while one of its requests runs: the widgets that could
// change what the request carries or send it again are disabled, and the busy
// indicators show. When the last request ends, or the hold goes with its page,
// every widget gets back the state the page last asked for.
//
// A page guards widgets (single controls or whole areas) and holds either from
// its state (`setHeld`, the page's own request) or with a token per request
// (`begin`, released when the token goes, so several may overlap).
//
// While held, the page keeps setting the states it wants: through
// `setEnabledAfter`, or directly (an enabling `setEnabled` is noted and undone
// until the hold ends).
class RequestHold : public QObject {
    Q_OBJECT
public:
    // Keeps the hold up while it lives; moving it hands the request over.
    class Token {
    public:
        Token() = default;
        explicit Token(RequestHold* hold);
        Token(Token&& other) noexcept;
        Token& operator=(Token&& other) noexcept;
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;
        ~Token();

        bool isActive() const { return !m_hold.isNull(); }
        void release();

    private:
        QPointer<RequestHold> m_hold;
    };

    explicit RequestHold(QWidget* page);
    ~RequestHold() override;

    // Disabled while held. Guarding a widget twice changes nothing.
    void guard(QWidget* widget);
    void guard(std::initializer_list<QWidget*> widgets);
    // Shown only while held (hidden now if the hold is down).
    void addIndicator(QWidget* indicator);
    // An indeterminate bar made for `parent` and shown only while held.
    QProgressBar* makeIndicator(QWidget* parent, const QString& objectName);

    // The state a guarded widget should have: now when not held, else when the
    // hold ends. For any other widget it is simply applied.
    void setEnabledAfter(QWidget* widget, bool enabled);

    // The page's own request, driven from its state; tokens add to it.
    void setHeld(bool held);
    [[nodiscard]] Token begin();

    bool isHeld() const { return m_stateHeld || m_tokens > 0; }

Q_SIGNALS:
    void heldChanged(bool held);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Guarded {
        QPointer<QWidget> widget;
        bool wanted = true; // the state the page asked for
    };

    void endToken();
    void update(bool wasHeld);
    void apply(bool held);
    void disable(QWidget* widget);
    Guarded* find(const QWidget* widget);

    std::vector<Guarded> m_guarded;
    std::vector<QPointer<QWidget>> m_indicators;
    QPointer<QWidget> m_focus; // the guarded input that had the focus when the hold began
    int m_tokens = 0;
    bool m_stateHeld = false;
    bool m_applied = false;
    bool m_disabling = false;
};
