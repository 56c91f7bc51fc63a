#pragma once

#include "model/catalog/article.h"

#include <QCoreApplication>
#include <QFuture>
#include <QString>

// The name the terminal gives its box.
inline const QString kBenchBoxName = QStringLiteral("AppLocalData");

// Waits for a box's future with the event loop running, as the terminal does.
template <typename T>
void finish(const QFuture<T>& future)
{
    while (!future.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// An article as the download stores it, with some text and two variants.
Article sampleArticle(int id);
