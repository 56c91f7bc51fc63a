#include "features/session/sync/data/download_digests.h"

#include "model/records/typed_records.h"

#include <QCryptographicHash>

#include <algorithm>

QByteArray DownloadDigests::of(const BoxValue& value)
{
    return ofEncoded(encodedTypedValue(value));
}

QByteArray DownloadDigests::ofEncoded(const QByteArray& encoded)
{
    return QCryptographicHash::hash(encoded, QCryptographicHash::Blake2b_256);
}

DownloadDigests::Map DownloadDigests::fromValue(const BoxValue& stored)
{
    Map digests;
    for (const auto& [key, digest] : stored.toMap()) {
        if (key.kind() == BoxValue::Kind::Text && digest.kind() == BoxValue::Kind::Bytes)
            digests.insert(key.toText(), digest.toBytes());
    }
    return digests;
}

BoxValue DownloadDigests::toValue(const Map& digests)
{
    QStringList keys = digests.keys();
    std::sort(keys.begin(), keys.end());
    BoxValue::Map entries;
    for (const QString& key : keys)
        entries.append({BoxValue::text(key), BoxValue::bytes(digests.value(key))});
    return BoxValue::map(std::move(entries));
}
