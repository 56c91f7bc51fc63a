/*
 * Turns stored rows into the records the back office sends, and checks the shape of request
 * bodies. Each view works on a copy of the row, so expanding references never alters what is
 * stored. The views nest: a printer's groups go through printingGroups, which passes each one to
 * printingGroup to have its categories expanded as well.
 */
#include "routes/views.h"

#include "back_office_data.h"

namespace views {

namespace {

QJsonArray openShiftRefs(const BackOfficeData& data, qint64 tpvId)
{
    QJsonArray refs;
    for (const QJsonValue& value : data.rows(QStringLiteral("shifts"))) {
        const QJsonObject shift = value.toObject();
        // Any status but CLOSED counts as open, including a missing one. The view gets only the
        // ids of these shifts.
        if (shift.value(QStringLiteral("tpvId")).toInteger() == tpvId
            && shift.value(QStringLiteral("status")).toString() != QStringLiteral("CLOSED"))
            refs.append(QJsonObject{{QStringLiteral("id"), shift.value(QStringLiteral("id"))}});
    }
    return refs;
}

} // namespace

QJsonObject restaurant(const QJsonObject& row, bool withImages)
{
    QJsonObject view = row;
    if (!withImages) {
        view.remove(QStringLiteral("image"));
        view.remove(QStringLiteral("imageBlack"));
    }
    return view;
}

QJsonObject tpv(const BackOfficeData& data, const QJsonObject& row)
{
    QJsonObject view = row;
    view.insert(QStringLiteral("shifts"), openShiftRefs(data, row.value(QStringLiteral("id")).toInteger()));
    return view;
}

QJsonObject printingGroup(const BackOfficeData& data, const QJsonObject& row)
{
    QJsonObject view = row;
    view.insert(QStringLiteral("categories"),
                data.expandAll(QStringLiteral("categories"), row.value(QStringLiteral("categories")).toArray()));
    return view;
}

QJsonArray printingGroups(const BackOfficeData& data, const QJsonArray& references)
{
    QJsonArray groups;
    // Two steps are needed: expandAll turns the references into group rows, whose own categories
    // are still references until printingGroup expands them.
    for (const QJsonValue& group : data.expandAll(QStringLiteral("printingGroups"), references))
        groups.append(printingGroup(data, group.toObject()));
    return groups;
}

QJsonObject withPrintingGroups(const BackOfficeData& data, const QJsonObject& row)
{
    QJsonObject view = row;
    view.insert(QStringLiteral("printingGroups"),
                printingGroups(data, row.value(QStringLiteral("printingGroups")).toArray()));
    return view;
}

QJsonObject article(const BackOfficeData& data, const QJsonObject& row)
{
    QJsonObject view = row;
    view.insert(QStringLiteral("category"),
                data.expand(QStringLiteral("categories"), row.value(QStringLiteral("category"))));
    QJsonArray modifiers;
    for (const QJsonValue& entry : row.value(QStringLiteral("articleModifiers")).toArray()) {
        // Each entry wraps a modifier reference; only that key is replaced, so whatever else the
        // entry holds is kept.
        QJsonObject wrapped = entry.toObject();
        wrapped.insert(QStringLiteral("modifier"),
                       data.expand(QStringLiteral("modifiers"), wrapped.value(QStringLiteral("modifier"))));
        modifiers.append(wrapped);
    }
    // A row without the key stays without it, rather than gaining an empty list.
    if (row.contains(QStringLiteral("articleModifiers")))
        view.insert(QStringLiteral("articleModifiers"), modifiers);
    return view;
}

QString invalidBody(const std::optional<QJsonObject>& body,
                    std::initializer_list<std::pair<QString, QJsonValue::Type>> keys)
{
    // Tested first, so a caller that gets an empty text back may dereference the body.
    if (!body)
        return QStringLiteral("Cuerpo inválido");
    for (const auto& [key, type] : keys) {
        // An absent key reads as Undefined and so fails like a wrong type: "restaurantId": "3" is
        // a String, not a Double, and is refused. The first failing key in the caller's order is
        // the one reported.
        if (body->value(key).type() != type)
            return QStringLiteral("El campo %1 es requerido").arg(key);
    }
    return {};
}

} // namespace views
