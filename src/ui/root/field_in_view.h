#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Keeps the field being typed into in sight inside the lists and forms that
// scroll around it while the on-screen keyboard is up: a form shortened to
// make room for the keyboard scrolls the field (and its label) into view,
// and so does a form that grows under it (a refusal shown under a field).
class FieldInView : public QObject {
    Q_OBJECT
public:
    explicit FieldInView(QObject* parent = nullptr);

    // Scrolls every area that holds `field` so that the field shows, its
    // label too when both fit; the innermost area first.
    // Returns the areas it scrolled.
    static QList<QWidget*> reveal(QWidget* field);

Q_SIGNALS:
    // What a list or form shows moved inside it: it scrolled to the field.
    void scrolled(QWidget* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    void revealLater();
    void watch(QWidget* field);

    QPointer<QWidget> m_field;
    QList<QPointer<QWidget>> m_watched;
    bool m_revealQueued = false;
};
