#pragma once

#include <QString>

#include <optional>
#include <utility>

// A typed form field: its value, whether the operator ever edited it, and
// the kind's validator (Self::validate). Inputs are immutable: an edit makes
// a new input, with the kind's settings carried over. Equality compares the
// value and the pristine flag only, never the settings.
template <typename Self, typename V, typename E>
class FormInput {
public:
    using Value = V;
    using Error = E;

    const V& value() const { return m_value; }
    bool isPristine() const { return m_pristine; }

    std::optional<E> error() const { return self().validate(); }
    bool isValid() const { return !error().has_value(); }
    // What the screen shows: nothing until the field was edited.
    std::optional<E> shownError() const { return m_pristine ? std::nullopt : error(); }

    // The message under the field, once it was edited (kinds with messages).
    template <typename S = Self>
    std::optional<QString> shownMessage() const
    {
        if (const auto e = shownError())
            return static_cast<const S&>(*this).message(*e);
        return std::nullopt;
    }

    Self edited(V value) const
    {
        Self copy = self();
        copy.m_value = std::move(value);
        copy.m_pristine = false;
        return copy;
    }

    friend bool operator==(const Self& a, const Self& b)
    {
        return a.m_value == b.m_value && a.m_pristine == b.m_pristine;
    }

protected:
    FormInput(V value, bool pristine) : m_value(std::move(value)), m_pristine(pristine) {}

private:
    const Self& self() const { return static_cast<const Self&>(*this); }

    V m_value;
    bool m_pristine;
};

// A form may be submitted when every input is valid, touched or not.
template <typename... Inputs>
bool allInputsValid(const Inputs&... inputs)
{
    return (inputs.isValid() && ...);
}
