#pragma once

#include <QStringList>

// Each entity lists its fields once, in declared order, in
//
//   template <class Self, class Visit>
//   static void fields(Self& self, Visit&& visit)
//   {
//       visit("id", self.id);
//       visit("name", self.name);
//   }
//
// Self is the entity or a const entity, so one list serves both reading a
// value out (JSON writers, record writers) and assigning into it (record
// readers). The name is the field's name, which is also its JSON key
// wherever a writer uses the field's own name.

// Accepts any field; only used to detect the list.
struct AnyFieldVisitor {
    template <class T>
    void operator()(const char*, T&) const {}
};

template <class T>
concept Described = requires(T& value, const T& constValue) {
    T::fields(value, AnyFieldVisitor{});
    T::fields(constValue, AnyFieldVisitor{});
};

// The names of an entity's fields, in declared order.
template <Described T>
QStringList fieldNames()
{
    QStringList names;
    T value{};
    T::fields(value, [&names](const char* name, auto&) { names.append(QString::fromLatin1(name)); });
    return names;
}
