#pragma once

#include "model/records/stored_record.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// The digests of the lists that only the download writes, kept in the
// store under a key of their own, so that a download of unchanged data
// writes none of them again. A digest is that of the value as the box
// encodes it, every field included. The download drops a key's digest
// before it writes the key's value and adds the new one once the value is
// on disk: a digest that is present always belongs to the value stored. A
// digest whose key is no longer in the store counts for nothing.
class DownloadDigests {
public:
    static inline const QString kKey = QStringLiteral("downloadDigests");
    using Map = QHash<QString, QByteArray>;

    // BLAKE2b-256 of the value as the box encodes it. Callable on any thread.
    static QByteArray of(const BoxValue& value);
    // The digest of a value's bytes as the store encodes them.
    static QByteArray ofEncoded(const QByteArray& encoded);

    // The stored map; anything else reads as no digests at all.
    static Map fromValue(const BoxValue& stored);
    static BoxValue toValue(const Map& digests);
};
