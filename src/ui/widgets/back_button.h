#pragma once

#include <QToolButton>

// The back arrow of every page and sheet: one look, a finger's size.
class BackButton : public QToolButton {
    Q_OBJECT
public:
    explicit BackButton(QWidget* parent = nullptr);
};
