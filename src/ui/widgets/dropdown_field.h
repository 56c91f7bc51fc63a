/*
 * Maps combo box rows to typed values and back. Items and rows are filled together in the same
 * order, so a row's index is also the index of its value. A user's choice arrives through the base
 * class's chosen signal and leaves as a typed value through the callback.
 */
#pragma once

#include "ui/widgets/dropdown_box.h"

#include <QComboBox>

#include <functional>
#include <optional>
#include <vector>

// A labelled drop-down over items of type T. The value shown as chosen is
// found among the items by value equality.
template <typename T>
class DropdownField : public DropdownBox {
public:
    struct Item {
        T value;
        QString text;
    };

    DropdownField(const QString& objectName, std::vector<Item> items, std::optional<T> value,
                  std::function<void(const T&)> onChanged, const QString& label = {},
                  const QString& hint = {}, QWidget* parent = nullptr)
        : DropdownBox(objectName, label, hint, parent), m_onChanged(std::move(onChanged))
    {
        setItems(std::move(items), std::move(value));
        QObject::connect(this, &DropdownBox::chosen, this, [this](int index) {
            if (index >= 0 && index < int(m_items.size()) && m_onChanged)
                m_onChanged(m_items[size_t(index)].value);
        });
    }

    void setItems(std::vector<Item> items, std::optional<T> value)
    {
        m_items = std::move(items);
        QComboBox* combo = comboBox();
        // Listeners on the combo box hear neither the emptying and refilling nor the selection
        // that setValue makes below.
        const QSignalBlocker block(combo);
        combo->clear();
        for (const Item& item : m_items)
            combo->addItem(item.text);
        // Filling an empty combo box can select its first row by itself, so the selection is set
        // last.
        setValue(value);
    }

    void setValue(const std::optional<T>& value)
    {
        // No value, or one not among the items, leaves -1 and thus no selection. Of equal items
        // the first wins.
        int index = -1;
        for (size_t i = 0; value && i < m_items.size(); ++i) {
            if (m_items[i].value == *value) {
                index = int(i);
                break;
            }
        }
        comboBox()->setCurrentIndex(index);
    }

    std::optional<T> value() const
    {
        const int index = comboBox()->currentIndex();
        if (index < 0 || index >= int(m_items.size()))
            return std::nullopt;
        return m_items[size_t(index)].value;
    }

private:
    // Row i of the combo box shows m_items[i]; change them only together, through setItems.
    std::vector<Item> m_items;
    std::function<void(const T&)> m_onChanged;
};
