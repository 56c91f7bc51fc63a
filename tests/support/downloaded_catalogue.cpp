/*
 * Decodes the catalogue's encoded bytes with the typed record adapters, and ends the test process
 * with qFatal when the value is not a list of articles.
 */
#include "support/downloaded_catalogue.h"

#include "model/box/box_adapters.h"
#include "model/box/box_frames.h"
#include "model/records/typed_records.h"

QList<Article> builtArticles(const ArticleList& catalogue)
{
    const QByteArray& bytes = catalogue.encoded();
    const BoxValue value = BoxFrames::buildValue(bytes.constData(), bytes.size(), typedRecordAdapters());
    const std::optional<QList<Article>> articles = storedEntities<ArticleModel>(value);
    if (!articles)
        qFatal("the encoded catalogue is not a list of articles");
    return *articles;
}
