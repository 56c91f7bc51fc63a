#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

#include <optional>

// One request as the simulator received it. The path is relative to the
// API base ("/tpv/3"), without the query.
struct SimRequest {
    QString method;
    QString path;
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers; // names as sent
    QByteArray body;
    QHash<QString, QString> params; // values of the route's {name} segments

    // The value of a header, its name compared without case; empty when absent.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;

    // The {name} segment as an integer, or none when it is not one.
    std::optional<qint64> idParam(const QString& name = QStringLiteral("id")) const;

    // The body as a JSON object, or none when it is not one.
    std::optional<QJsonObject> jsonObject() const;
};
