#pragma once

#include <QWidget>

// Shown for a location without a route, or whose page cannot be built from
// its argument. Its one control leads to the sale screen.
class NotFoundPage : public QWidget {
    Q_OBJECT
public:
    explicit NotFoundPage(const QString& location, QWidget* parent = nullptr);

Q_SIGNALS:
    void homeRequested();
};
