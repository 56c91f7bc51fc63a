#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class FailedPrints;
class QDialog;
class QWidget;

// Asks before the window closes while documents or kitchen messages are
// still on their way or failed: the operator may wait (the window stays)
// or leave. Whatever is left stays in the local store and is listed again
// on the next start. When the desktop session ends, nothing is asked: no
// one may be there to answer.
class CloseGuard : public QObject {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Impresiones pendientes");
    static inline const QString kPending =
        QStringLiteral("Documentos que aún se están enviando a las impresoras o pantallas de cocina: %1.");
    static inline const QString kFailed =
        QStringLiteral("Documentos que no llegaron a su impresora o pantalla de cocina: %1.");
    static inline const QString kKept =
        QStringLiteral("Si sale ahora se guardan y se mostrarán de nuevo al volver a abrir el programa.");

    // prints: what is on its way or failed; null while nothing was printed.
    CloseGuard(QWidget* window, std::function<FailedPrints*()> prints);

    // The question for this much work left; empty when nothing is left.
    static QString question(int pending, int failed);

    // From now on the window closes without asking (the session ends).
    void letGo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ask(const QString& text);
    void leave();

    QWidget* m_window;
    std::function<FailedPrints*()> m_prints;
    QPointer<QDialog> m_asking;
    bool m_leaving = false;
};
