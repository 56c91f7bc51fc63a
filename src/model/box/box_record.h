#pragma once

#include <memory>
#include <typeindex>

// One typed record held by a box value: any copyable, equality-comparable
// C++ type, kept behind a shared, immutable pointer.
class BoxRecord {
public:
    template <typename T>
    static BoxRecord of(T value)
    {
        return held(std::make_shared<const T>(std::move(value)));
    }
    // A record already made where the box keeps it.
    template <typename T>
    static BoxRecord held(std::shared_ptr<const T> value)
    {
        return BoxRecord(typeid(T), std::move(value),
            [](const void* a, const void* b) { return *static_cast<const T*>(a) == *static_cast<const T*>(b); });
    }

    std::type_index type() const { return m_type; }

    template <typename T>
    bool is() const { return m_type == typeid(T); }

    // The record as T, or nullptr when it holds another type.
    template <typename T>
    const T* as() const { return is<T>() ? static_cast<const T*>(m_data.get()) : nullptr; }

    bool operator==(const BoxRecord& other) const
    {
        return m_type == other.m_type && (m_data == other.m_data || m_equals(m_data.get(), other.m_data.get()));
    }

private:
    using Equals = bool (*)(const void*, const void*);
    BoxRecord(std::type_index type, std::shared_ptr<const void> data, Equals equals)
        : m_type(type), m_data(std::move(data)), m_equals(equals) {}

    std::type_index m_type;
    std::shared_ptr<const void> m_data;
    Equals m_equals;
};
