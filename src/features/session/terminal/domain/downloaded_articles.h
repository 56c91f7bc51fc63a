#pragma once

#include "model/catalog/article.h"

#include <QByteArray>
#include <QList>

#include <optional>

// A catalogue as the store keeps its list of articles, encoded once, and
// how many articles the list holds.
struct EncodedArticles {
    QByteArray bytes;
    qsizetype count = 0;

    bool operator==(const EncodedArticles&) const = default;
};

// The catalogue a download got: encoded straight from the answer as the
// store keeps it, no article built; or, for an answer that could not be
// taken that way, the articles read from it.
class DownloadedArticles {
public:
    DownloadedArticles() = default;
    explicit DownloadedArticles(EncodedArticles encoded) : m_encoded(std::move(encoded)) {}
    explicit DownloadedArticles(QList<Article> articles) : m_articles(std::move(articles)) {}

    qsizetype size() const { return m_encoded ? m_encoded->count : m_articles.size(); }
    // Nothing when the articles were built.
    const std::optional<EncodedArticles>& encoded() const { return m_encoded; }
    // Empty when the catalogue came encoded.
    const QList<Article>& articles() const { return m_articles; }

    bool operator==(const DownloadedArticles&) const = default;

private:
    std::optional<EncodedArticles> m_encoded;
    QList<Article> m_articles;
};
