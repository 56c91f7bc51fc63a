#pragma once

#include "model/article_encoding/record_layout.h"

#include <QByteArray>

#include <optional>

#include <simdjson.h>

class EncodedSink;

// An articles' list as the store encodes it, and how many articles it holds.
struct EncodedArticles {
    QByteArray bytes;
    qsizetype count = 0;
};

// The article search's answer written straight into the bytes the store
// keeps for the articles' list: the bytes the box gives for
// storedList<ArticleModel> of the articles Article::fromJson reads from the
// same elements, without building them, by the same table of keys and rules
// (ArticleFields). It takes only well-formed elements of the usual shape and
// declines anything else (a missing or wrongly typed key, a null where a
// value is needed, a number as a text that is not a plain decimal, an answer
// SimdJsonDocument refuses): the caller then reads the articles the usual
// way, which gives the same values or the error.
class ArticleTranscoder {
public:
    // The layouts come from the adapters' schemas; throws std::logic_error
    // when they disagree with what the transcoder writes.
    explicit ArticleTranscoder(const BoxAdapters& adapters);
    // Over the store's typed records.
    static const ArticleTranscoder& typedRecords();

    // The elements of "data" of a whole answer body, in parts on the cores
    // the program may use; nothing when declined.
    std::optional<EncodedArticles> transcode(const QByteArray& body, qint64 restaurantId) const;
    // One element appended as an article record; false when declined, the
    // sink then holding part of it.
    bool append(EncodedSink& sink, simdjson::dom::element element, qint64 restaurantId) const;

private:
    struct Article;
    bool readArticle(simdjson::dom::element element, Article& article) const;
    bool appendCategory(EncodedSink& sink, const Article& article) const;
    bool appendVariants(EncodedSink& sink, const Article& article, qint64 restaurantId) const;
    bool appendModifiers(EncodedSink& sink, const Article& article) const;
    bool appendOptions(EncodedSink& sink, const simdjson::dom::array& options) const;

    RecordLayout m_article;
    RecordLayout m_category;
    RecordLayout m_variant;
    RecordLayout m_modifier;
    RecordLayout m_option;
};
