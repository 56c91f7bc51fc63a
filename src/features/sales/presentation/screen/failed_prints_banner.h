#pragma once

#include <QFrame>
#include <QPointer>

class FailedPrints;
class QLabel;

// A strip over the sale screen while documents or kitchen messages wait on
// the failed-print page: how many, and the way there. Hidden while none
// waits.
class FailedPrintsBanner : public QFrame {
    Q_OBJECT
public:
    static inline const QString kText = QStringLiteral("Documentos sin imprimir o sin entregar: %1");
    static inline const QString kOpen = QStringLiteral("VER");

    explicit FailedPrintsBanner(FailedPrints* prints, QWidget* parent = nullptr);

private:
    void refresh();

    QPointer<FailedPrints> m_prints;
    QLabel* m_text;
};
