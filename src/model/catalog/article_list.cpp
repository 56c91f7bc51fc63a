/*
 * Holds articles as encoded bytes with their count, made either by encoding a list of articles or
 * by transcoding a search answer directly.
 */
#include "model/catalog/article_list.h"

#include "model/article_encoding/article_transcoder.h"
#include "model/records/typed_records.h"

// Goes through the encoder so that an empty list holds a valid encoding, not an empty byte array.
ArticleList::ArticleList() : ArticleList(QList<Article>()) {}

ArticleList::ArticleList(const QList<Article>& articles)
    : m_encoded(encodedTypedValue(storedList<ArticleModel>(articles))), m_count(articles.size())
{
}

std::optional<ArticleList> ArticleList::fromAnswer(const QByteArray& answer, qint64 restaurantId)
{
    std::optional<EncodedArticles> encoded = ArticleTranscoder::typedRecords().transcode(answer, restaurantId);
    if (!encoded)
        return std::nullopt;
    return ArticleList(std::move(encoded->bytes), encoded->count);
}
