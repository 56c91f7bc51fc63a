#pragma once

#include "model/catalog/article.h"

#include <QByteArray>
#include <QList>

#include <optional>

// A list of articles in the form the local store keeps it, encoded once:
// straight from an article search's answer, no Article built, when the
// answer has the usual shape; or from articles read otherwise. The store
// writes these bytes as they are, and builds the articles when first read.
class ArticleList {
public:
    // No articles.
    ArticleList();
    explicit ArticleList(const QList<Article>& articles);
    // The elements of the answer's "data" as articles of the restaurant;
    // nothing when the answer is not of the usual shape (a missing or wrongly
    // typed key, a number as a text that is not a plain decimal, not JSON):
    // the caller then reads the articles the usual way, which gives the same
    // values or the error.
    static std::optional<ArticleList> fromAnswer(const QByteArray& answer, qint64 restaurantId);

    qsizetype size() const { return m_count; }
    // The list as the store encodes it with its typed records.
    const QByteArray& encoded() const { return m_encoded; }

    bool operator==(const ArticleList&) const = default;

private:
    ArticleList(QByteArray encoded, qsizetype count) : m_encoded(std::move(encoded)), m_count(count) {}

    QByteArray m_encoded;
    qsizetype m_count = 0;
};
