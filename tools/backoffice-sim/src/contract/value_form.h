#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class BackOfficeData;
struct SimRequest;

// The form a request must have, declared as a table of fields: which keys,
// of which JSON type, present always, optionally or only when a condition
// holds, with nested objects and lists, and rules on the values (references
// to records that exist, the values a key may take).
namespace contract {

// What a rule may consult besides the value: the back office's records,
// the request (its path's {names}), the object that holds the value.
struct Scope {
    const BackOfficeData& data;
    const SimRequest& request;
    const QJsonObject& parent;
};

// A condition on a present value; its text says what it demands ("names
// no employee" is the text of a reference that is not found: the text is
// what is wrong).
struct Rule {
    QString broken;
    std::function<bool(const QJsonValue& value, const Scope& scope)> holds;
};

enum class Type { Integer, Number, Text, Flag, Object, List };

struct Field;
using ObjectForm = std::vector<Field>;

// One key of an object (or, without a key, the elements of a list).
struct Field {
    enum class Presence { Required, Optional, OnlyWhen };

    QString key;
    Type type = Type::Text;
    Presence presence = Presence::Required;
    // For OnlyWhen: the key is present exactly when `due` holds of the
    // object that would hold it; `when` says so in words.
    std::function<bool(const QJsonObject& parent, const BackOfficeData& data)> due;
    QString when;
    std::shared_ptr<const ObjectForm> members; // Type::Object
    std::shared_ptr<const Field> elements;     // Type::List
    std::vector<Rule> rules;

    Field optional() const;
    Field onlyWhen(QString when, std::function<bool(const QJsonObject&, const BackOfficeData&)> due) const;
    Field rule(Rule rule) const;
    // A rule whose text is `when` and holds of values that are `present`:
    // for keys that appear only with a value worth sending ("present only
    // when a modifier group is chosen" for an empty list).
    Field presentOnlyWhen(QString when, std::function<bool(const QJsonValue&)> worthSending) const;
};

Field integer(QString key);
Field number(QString key);
Field text(QString key);
Field flag(QString key);
Field object(QString key, ObjectForm members);
Field list(QString key, Field elements);
// The element of a list.
Field integerElement();
Field objectElement(ObjectForm members);

// The first departure of the object from the form, as "where: what"
// ("body.items[0].price: required"); none when it fits.
std::optional<QString> departure(const QJsonObject& object, const ObjectForm& form, const QString& where,
                                 const BackOfficeData& data, const SimRequest& request);

} // namespace contract
