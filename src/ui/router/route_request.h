#pragma once

#include "ui/router/route_pattern.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>
#include <stdexcept>

// What a page builder is given: the location, its path parameters and the
// navigation's argument. The readers answer nothing for a value of the wrong
// type, so that a builder can refuse it (the router then shows its not-found
// page) instead of crashing.
struct RouteRequest {
    QString location;
    QString pattern;
    RouteParams params;
    QVariant argument;

    bool hasArgument() const { return argument.isValid(); }

    QString param(const QString& name) const { return params.value(name); }
    // A decimal path parameter; nothing when absent or not a number.
    std::optional<double> decimalParam(const QString& name) const;
    // An integer path parameter; `absent` when empty, nothing when not an integer.
    std::optional<qint64> integerParam(const QString& name, qint64 absent) const;

    // The argument when it holds exactly a T.
    template <typename T>
    std::optional<T> argumentAs() const { return valueAs<T>(argument); }

    template <typename T>
    static std::optional<T> valueAs(const QVariant& value)
    {
        if (value.metaType() != QMetaType::fromType<T>())
            return std::nullopt;
        return value.value<T>();
    }

    // A list of integers given as QList<qint64>, QList<int> or a QVariantList of integers.
    static std::optional<QList<qint64>> integerList(const QVariant& value);
};

// Thrown by a page builder that cannot use its request; the router shows
// its not-found page.
class RouteArgumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
