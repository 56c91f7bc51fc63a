#pragma once

#include "contract/route_form.h"
#include "contract/value_form.h"

#include <QStringList>

// The rules that the route forms share.
namespace contract::rules {

// An integer id of a row of the table ("names no employee").
Rule refersTo(const QString& table, const QString& what);
// The same, where 0 stands for none.
Rule refersToOrZero(const QString& table, const QString& what);
// A text that is the "name" of a row of the table.
Rule namesRowOf(const QString& table, const QString& what);
// An option id of the modifier group named by the holder's "modifierId".
Rule optionOfGroup();
// A text among these.
Rule oneOfTexts(const QStringList& allowed);
// A number among these.
Rule oneOfNumbers(const QList<double>& allowed);
// The same text as the holder's key.
Rule sameAs(const QString& key);
// A number greater than 0.
Rule positive();
// A number not below 0.
Rule notNegative();
// The same id as the path's {name}.
Rule samesAsPathId(const QString& name);
// Sold by the unit, a quantity is a whole number of units.
Rule wholeWhenSoldByUnit();

// A non-empty list, a non-empty text, an id other than 0: values worth
// sending for keys that appear only with one.
bool nonEmptyList(const QJsonValue& value);
bool nonEmptyText(const QJsonValue& value);
bool nonZero(const QJsonValue& value);

// A query value that is a positive integer, that is exactly this text, or
// the id of a row of the table.
QueryParameter positiveQueryNumber(const QString& name);
QueryParameter exactQueryText(const QString& name, const QString& value);
QueryParameter queryRowId(const QString& name, const QString& table, const QString& what);

} // namespace contract::rules
