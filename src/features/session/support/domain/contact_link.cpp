/*
 * Builds the URL that opens a support contact, with the scheme chosen by contact type. Only the
 * Facebook and Instagram links use info, for their hosts.
 */
#include "features/session/support/domain/contact_link.h"

namespace {

// Works on its own copy; only dashes go, so "55-1234" becomes "551234" while spaces or a plus sign
// stay.
QString withoutDashes(QString value)
{
    return value.remove(u'-');
}

} // namespace

std::optional<QUrl> contactLink(ContactType type, const QString& value, const SupportInfo& info)
{
    switch (type) {
    case ContactType::email: {
        QUrl url;
        url.setScheme(QStringLiteral("mailto"));
        url.setPath(value);
        return url;
    }
    case ContactType::facebook:
        return QUrl(QStringLiteral("fb://facewebmodal/f?href=https://%1/").arg(info.facebookHost) + value);
    case ContactType::website:
        return QUrl::fromUserInput(value);
    case ContactType::instagram:
        // A handle such as "@tpv" ends up as the path "tpv".
        return QUrl(QStringLiteral("https://%1/").arg(info.instagramHost) + QString(value).remove(u'@'));
    case ContactType::whatsapp:
        return QUrl(QStringLiteral("whatsapp://send?phone=") + withoutDashes(value));
    case ContactType::phone:
        return QUrl(QStringLiteral("tel:") + withoutDashes(value));
    case ContactType::twitter:
        break;
    }
    return std::nullopt;
}
