#pragma once

#include <QLineEdit>
#include <QMargins>

#include <functional>
#include <optional>

// A one-line search box with the hint "Buscar" and a magnifying glass at
// its start; when filled it takes the scheme's surface colour.
class SearchField : public QLineEdit {
    Q_OBJECT
public:
    SearchField(std::function<void(const QString&)> onChanged, bool filled = false,
                std::optional<QMargins> contentPadding = std::nullopt, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void paintIcon();

    QAction* m_glass = nullptr;
};
