#pragma once

#include <QWidget>

// What the products browser shows when there is no article to show.
class NoProductsView : public QWidget {
    Q_OBJECT
public:
    static inline const QString kText = QStringLiteral("No se encontraron productos con esta categoría.");

    explicit NoProductsView(QWidget* parent = nullptr);
};
