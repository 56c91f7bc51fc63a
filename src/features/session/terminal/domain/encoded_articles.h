#pragma once

#include <QByteArray>

// A catalogue as the store keeps its list of articles, encoded once, and
// how many articles the list holds.
struct EncodedArticles {
    QByteArray bytes;
    qsizetype count = 0;

    bool operator==(const EncodedArticles&) const = default;
};
