#include "model/staff/restaurant.h"

#include "model/json/json_reader.h"
#include "model/json/json_value.h"

#include <QRegularExpression>

#include <tuple>

namespace {

// A logo is sent as Base64, usually behind a data-URL header such as
// "data:image/jpeg;base64,". Any image type is accepted, and a logo that
// cannot be decoded is dropped rather than failing the whole restaurant:
// receipts simply print without it.
std::optional<QByteArray> readLogo(const JsonReader& r, const QString& key)
{
    const auto text = r.optionalText(key);
    if (!text)
        return std::nullopt;
    static const QRegularExpression header(QStringLiteral("data:[^,;]*;base64,"));
    QString base64 = *text;
    base64.remove(header);
    auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

// A percentage, sent as a text and sometimes as a number.
qint64 readSuggestedTip(const JsonReader& r)
{
    const QString key = QStringLiteral("suggestedTip");
    return r.has(key) ? JsonReader::inRange(key, r.requiredIntFromText(key), 0, 100) : 10;
}

} // namespace

Restaurant Restaurant::fromJson(const QJsonObject& json)
{
    const JsonReader r(json);
    Restaurant x;
    x.image = readLogo(r, QStringLiteral("image"));
    x.imageBlack = readLogo(r, QStringLiteral("imageBlack"));
    x.id = r.requiredId(QStringLiteral("id"));
    x.name = r.requiredText(QStringLiteral("name"));
    x.phone = r.requiredText(QStringLiteral("phoneNumber"));
    x.address = r.requiredText(QStringLiteral("address"));
    x.city = r.requiredText(QStringLiteral("city"));
    x.postalCode = r.requiredText(QStringLiteral("postalCode"));
    x.state = r.requiredText(QStringLiteral("state"));
    x.description = r.requiredText(QStringLiteral("description"));
    x.headerText = r.optionalText(QStringLiteral("headerText"));
    x.footerText = r.optionalText(QStringLiteral("footerText"));
    x.showCustomerInfo = r.requiredBool(QStringLiteral("showCustomerInfo"));
    x.showComments = r.requiredBool(QStringLiteral("showComments"));
    x.suggestedTip = readSuggestedTip(r);
    return x;
}

QJsonObject Restaurant::toJson() const
{
    return fieldsToJson(*this);
}

bool Restaurant::operator==(const Restaurant& o) const
{
    const auto compared = [](const Restaurant& x) {
        return std::tie(x.id, x.name, x.phone, x.address, x.postalCode, x.state, x.description, x.image,
                        x.imageBlack, x.headerText, x.footerText, x.showCustomerInfo, x.showComments,
                        x.suggestedTip);
    };
    return compared(*this) == compared(o);
}
