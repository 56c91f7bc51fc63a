/*
 * Turns each table rule into a JsonReader call, with the member's type choosing the overload and
 * the rule choosing between calls where a type has two.
 */
#include "model/catalog/tree_fields.h"

using ArticleFields::Field;
using ArticleFields::Rule;

namespace {

QString fieldKey(const Field& field)
{
    return QString::fromLatin1(field.key);
}

} // namespace

void TreeFields::operator()(Field field, qint64& member) const
{
    member = field.rule == Rule::Id ? m_reader.requiredId(fieldKey(field)) : m_reader.requiredInt(fieldKey(field));
}

void TreeFields::operator()(Field field, QString& member) const
{
    member = field.rule == Rule::Text ? m_reader.requiredText(fieldKey(field))
                                      : m_reader.textOr(fieldKey(field), QString::fromLatin1(field.fallback));
}

void TreeFields::operator()(Field field, bool& member) const
{
    // The member's current value is the fallback, so whatever the caller put there beforehand
    // survives an absent key.
    member = m_reader.boolOr(fieldKey(field), member);
}

void TreeFields::operator()(Field field, double& member) const
{
    member = m_reader.numberOr(fieldKey(field), member);
}

void TreeFields::operator()(Field field, std::optional<double>& member) const
{
    // Unlike the bool and double overloads, this one overwrites the member, so an earlier value
    // does not survive an absent key.
    member = field.rule == Rule::OptionalAmount ? m_reader.optionalAmount(fieldKey(field))
                                                : m_reader.optionalNumber(fieldKey(field));
}
