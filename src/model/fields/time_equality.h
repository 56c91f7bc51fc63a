#pragma once

#include <QDateTime>

#include <optional>

// Times are equal when they name the same instant and both or neither are
// in UTC; the zone of a time that is not in UTC does not count.

// In UTC: Qt's UTC, a fixed offset of zero, or the UTC time zone.
bool isUtcTime(const QDateTime& time);

bool sameTime(const QDateTime& a, const QDateTime& b);
bool sameTime(const std::optional<QDateTime>& a, const std::optional<QDateTime>& b);
